// The geometry of simple and filled images, without drawing.
#include <cmath>

#include "engine/ui/UITestScene.h"

using namespace engine;

namespace {

// Sums the triangle areas from cross products, e.g. (0,0), (4,0), (0,3) gives 12 * 0.5 = 6. The
// absolute value makes the winding irrelevant. Overlapping triangles count twice, so a mesh that
// covers a spot more than once comes out too large.
float Area(const UIMesh& mesh) {
    float area = 0;
    for (const auto& part : mesh.parts()) {
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const Vector3 a = part.positions[static_cast<size_t>(part.indices[i])];
            const Vector3 b = part.positions[static_cast<size_t>(part.indices[i + 1])];
            const Vector3 c = part.positions[static_cast<size_t>(part.indices[i + 2])];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    return area;
}

// Bounds of the mesh in the rect's local space.
Rect Bounds(const UIMesh& mesh) {
    // The limits start inside out so that the first vertex replaces them all. A mesh without
    // vertices keeps them and yields a negative size, so bounds are only worth asking for when
    // something was generated.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& part : mesh.parts()) {
        for (const Vector3& p : part.positions) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

class ImageGeometry : public uitest::UIScene {};

TEST_F(ImageGeometry, FilledImagesCoverTheirFillAmount) {
    Canvas* canvas = MakeCanvas("canvas");
    Image* img = MakeRect("img", canvas->transform(), {0, 0}, {200, 100})->gameObject().GetComponent<Image>();
    struct Case {
        const char* label;
        Image::Type type;
        Image::FillMethod method;
        // What the origin means depends on the method: for horizontal 0 is left and 1 is right,
        // for vertical 0 is bottom and 1 is top.
        int origin;
        float amount;
        float
            area;  // below 0: more than half the rect but not all (a sweep's area is not linear in its angle)
        Rect bounds;  // empty width: not checked
    };
    // The rect runs from -100 to 100 and from -50 to 50, 20000 in all. A horizontal 0.3 is 60 wide
    // with area 6000, and from the right it begins at 100 - 60 = 40. A vertical 0.75 is 75 high
    // with area 15000, and from the top it begins at 50 - 75 = -25. A radial quarter is one
    // quadrant, 100 x 50 = 5000. The simple image ignores its amount.
    const Case cases[] = {
        {"simple", Image::Type::Simple, Image::FillMethod::Horizontal, 0, 0.3f, 20000, {-100, -50, 200, 100}},
        {"horizontal from the left",
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         0,
         0.3f,
         6000,
         {-100, -50, 60, 100}},
        {"horizontal from the right",
         Image::Type::Filled,
         Image::FillMethod::Horizontal,
         1,
         0.3f,
         6000,
         {40, -50, 60, 100}},
        {"vertical from the bottom",
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         0,
         0.75f,
         15000,
         {-100, -50, 200, 75}},
        {"vertical from the top",
         Image::Type::Filled,
         Image::FillMethod::Vertical,
         1,
         0.75f,
         15000,
         {-100, -25, 200, 75}},
        {"radial, a quarter", Image::Type::Filled, Image::FillMethod::Radial360, 0, 0.25f, 5000, {}},
        {"radial, 62 percent", Image::Type::Filled, Image::FillMethod::Radial360, 0, 0.62f, -1, {}},
        {"radial, full",
         Image::Type::Filled,
         Image::FillMethod::Radial360,
         2,
         1.0f,
         20000,
         {-100, -50, 200, 100}},
        {"empty", Image::Type::Filled, Image::FillMethod::Horizontal, 0, 0.0f, 0, {}},
    };
    for (const Case& c : cases) {
        img->type = c.type;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        // A new mesh for each case, so the measurements cover this case's triangles alone.
        UIMesh mesh;
        img->PopulateMesh(mesh);
        if (c.area < 0) {
            EXPECT_GT(Area(mesh), 10000.0f) << c.label;
            EXPECT_LT(Area(mesh), 20000.0f) << c.label;
        } else {
            EXPECT_NEAR(Area(mesh), c.area, 0.5f) << c.label;
        }
        if (c.bounds.width > 0) {
            const Rect b = Bounds(mesh);
            EXPECT_NEAR(b.x, c.bounds.x, 1e-3) << c.label;
            EXPECT_NEAR(b.y, c.bounds.y, 1e-3) << c.label;
            EXPECT_NEAR(b.width, c.bounds.width, 1e-3) << c.label;
            EXPECT_NEAR(b.height, c.bounds.height, 1e-3) << c.label;
        }
    }
}

// Amounts outside 0 to 1 are stored as the nearest limit, and reading the amount back gives the
// clamped value.
TEST_F(ImageGeometry, FillAmountIsClamped) {
    Canvas* canvas = MakeCanvas("canvas");
    Image* img = MakeRect("img", canvas->transform(), {0, 0}, {200, 100})->gameObject().GetComponent<Image>();
    img->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
}

}  // namespace

namespace {

TEST_F(ImageGeometry, GraphicsAndCanvasesBringTheirOwnRect) {
    GameObject* canvasGo = GameObject::Create("plainCanvas");
    canvasGo->AddComponent<Canvas>();
    GameObject* imageGo = GameObject::Create("plainImage", &canvasGo->transform());
    // The position is set while the object has no graphic yet. Adding the image must turn it into
    // the anchored position and keep the parent.
    imageGo->transform().SetLocalPosition({10, 20, 0});
    imageGo->AddComponent<Image>();
    // The transform is asked for again after the image was added, because it may be a different
    // object by then.
    auto* rt = dynamic_cast<RectTransform*>(&imageGo->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_NE(dynamic_cast<RectTransform*>(&canvasGo->transform()), nullptr);
    EXPECT_EQ(rt->parent(), &canvasGo->transform());
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
}

}  // namespace
