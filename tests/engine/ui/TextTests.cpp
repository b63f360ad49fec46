// Where a text's quad lands in its rect for each alignment, and what an empty text draws.
#include <cmath>

#include "engine/ui/UITestScene.h"

#include <engine/render/Texture.h>
#include <engine/ui/Text.h>

using namespace engine;

namespace {

class TextPlacement : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        canvas = MakeCanvas("canvas");
        RectTransform* rt = MakeRect("label", canvas->transform(), {0, 0}, {400, 200}, false);
        text = rt->gameObject().AddComponent<Text>();
        text->SetFontSize(20);
        text->wrapping = false;
        text->SetText("Hi");
    }
    Rect QuadOf() {
        UIMesh mesh;
        text->PopulateMesh(mesh);
        EXPECT_FALSE(mesh.parts().empty());
        if (mesh.parts().empty()) return {};
        const auto& p = mesh.parts().front().positions;
        return Rect::MinMaxRect(p[0].x, p[0].y, p[2].x, p[2].y);
    }
    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

TEST_F(TextPlacement, AlignmentPlacesTheLinesInTheRect) {
    const Vector2 size = text->preferredSize();
    ASSERT_GT(size.x, 0.0f);
    struct Case {
        TextAnchor anchor;
        float top;  // of the text block, in the rect's local space (rect: y -100 .. 100)
        float lineLeftFromRectLeft;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100.0f, 0.0f},
        {TextAnchor::UpperRight, 100.0f, 400.0f - size.x},
        {TextAnchor::MiddleCenter, size.y / 2, (400.0f - size.x) / 2},
        {TextAnchor::LowerLeft, -100.0f + size.y, 0.0f},
        {TextAnchor::LowerCenter, -100.0f + size.y, (400.0f - size.x) / 2},
    };
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        const Rect quad = QuadOf();
        // The texture spans the rect's width; the line sits inside it by the alignment.
        EXPECT_NEAR(quad.yMax(), c.top, 1.0f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(quad.width, 400.0f, 1.0f) << static_cast<int>(c.anchor);
        // The first inked column of the texture: where the line starts (plus the glyph's side bearing).
        UIMesh mesh;
        text->PopulateMesh(mesh);
        // The text's texels are the block of its texture (a shared page) that the quad's uvs span.
        const auto* tex = dynamic_cast<const Texture2D*>(mesh.parts().front().texture);
        ASSERT_NE(tex, nullptr);
        const auto& uvs = mesh.parts().front().uvs;
        const int x0 = static_cast<int>(std::lround(uvs[0].x * static_cast<float>(tex->width())));
        const int x1 = static_cast<int>(std::lround(uvs[2].x * static_cast<float>(tex->width())));
        const int y0 = static_cast<int>(std::lround(uvs[0].y * static_cast<float>(tex->height())));
        const int y1 = static_cast<int>(std::lround(uvs[2].y * static_cast<float>(tex->height())));
        int firstInk = -1;
        for (int x = x0; x < x1 && firstInk < 0; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (tex->GetPixel32(x, y).a > 0) {
                    firstInk = x - x0;
                    break;
                }
            }
        }
        EXPECT_GE(static_cast<float>(firstInk), c.lineLeftFromRectLeft - 1.0f) << static_cast<int>(c.anchor);
        EXPECT_LE(static_cast<float>(firstInk), c.lineLeftFromRectLeft + 4.0f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextPlacement, AnEmptyTextDrawsNothingAndAFadeKeepsTheTexture) {
    text->SetText("");
    UIMesh mesh;
    text->PopulateMesh(mesh);
    EXPECT_TRUE(mesh.parts().empty());

    text->SetText("Fading");
    text->PopulateMesh(mesh);
    ASSERT_EQ(mesh.parts().size(), 1u);
    const Texture* before = mesh.parts()[0].texture;
    const uint64_t version = before->version();
    text->color.a = 0.25f;
    mesh.Clear();
    text->PopulateMesh(mesh);
    EXPECT_EQ(mesh.parts()[0].texture->version(), version);  // not drawn again
    EXPECT_EQ(mesh.parts()[0].colors[0].a, 64);
    // A new colour does draw it again.
    text->color = Color::red;
    mesh.Clear();
    text->PopulateMesh(mesh);
    EXPECT_GT(mesh.parts()[0].texture->version(), version);
}

}  // namespace
