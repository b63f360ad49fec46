// Canvases drawn through the render layer's draw list on the software device: what lands on screen.
#include <cstdlib>

#include "engine/ui/UITestScene.h"

#include <engine/render/Camera.h>
#include <engine/render/Graphics.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/render/Texture.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Text.h>

using namespace engine;

namespace {

class UIDrawing : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        ASSERT_TRUE(Graphics::CreateSoftwareDevice(720, 1280));
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform().SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->backgroundColor = {0, 0, 0.5f, 1};
        canvas = MakeCanvas("canvas");
    }
    void TearDown() override {
        Graphics::DestroyDevice();
        UIScene::TearDown();
    }
    // Renders a frame and, when STARWAKE_UI_SCREENSHOT names a file, saves it there to look at.
    std::shared_ptr<Texture2D> Shot() {
        Runtime::RunFrames(1);
        if (const char* path = std::getenv("STARWAKE_UI_SCREENSHOT")) Graphics::SaveScreenshot(path);
        return Graphics::CaptureScreen();
    }
    Image* Block(const std::string& name, Vector2 pos, Vector2 size, Color c) {
        RectTransform* rt = MakeRect(name, canvas->transform(), pos, size);
        auto* img = rt->gameObject().GetComponent<Image>();
        img->color = c;
        return img;
    }
    Canvas* canvas = nullptr;
};

bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(UIDrawing, OverlayImagesDrawOverTheCameraInHierarchyOrder) {
    Block("red", {-100, 0}, {300, 300}, Color::red);
    Block("green", {100, 0}, {300, 300}, Color::green);
    auto shot = Shot();
    ASSERT_TRUE(shot);
    // Pixel rows count from the bottom, as screen points do.
    EXPECT_TRUE(Near(shot->GetPixel32(160, 640), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(shot->GetPixel32(360, 640), Color32(0, 255, 0, 255)));  // later sibling on top
    EXPECT_TRUE(Near(shot->GetPixel32(20, 20), Color32(0, 0, 128, 255)));    // the camera's background
}

TEST_F(UIDrawing, AHigherSortingOrderDrawsOnTop) {
    Canvas* top = MakeCanvas("top", 5);
    RectTransform* rt = MakeRect("blue", top->transform(), {0, 0}, {200, 200});
    rt->gameObject().GetComponent<Image>()->color = Color::blue;
    Block("red", {0, 0}, {300, 300}, Color::red);  // created later, but on the lower canvas
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->GetPixel32(360, 640), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(shot->GetPixel32(360 + 120, 640), Color32(255, 0, 0, 255)));
}

TEST_F(UIDrawing, GroupAlphaAndFillAmountChangeWhatIsDrawn) {
    Image* bar = Block("bar", {0, 200}, {400, 40}, Color::white);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);  // x 160 .. 260 of 160 .. 560
    Image* hidden = Block("hidden", {0, -200}, {200, 200}, Color::red);
    hidden->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    Image* half = Block("half", {0, 0}, {200, 200}, Color::white);
    half->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->GetPixel32(200, 840), Color32(255, 255, 255, 255)));
    EXPECT_TRUE(Near(shot->GetPixel32(300, 840), Color32(0, 0, 128, 255)));
    EXPECT_TRUE(Near(shot->GetPixel32(360, 440), Color32(0, 0, 128, 255)));
    // Half white over the dark blue background.
    EXPECT_TRUE(Near(shot->GetPixel32(360, 640), Color32(128, 128, 191, 255), 4));
}

TEST_F(UIDrawing, RichTextDrawsItsColouredWords) {
    RectTransform* rt = MakeRect("label", canvas->transform(), {0, 0}, {600, 100}, false);
    auto* text = rt->gameObject().AddComponent<Text>();
    text->SetFontSize(48);
    text->alignment = TextAnchor::MiddleCenter;
    text->SetText("<color=#FF0000>RED</color> <color=#00FF00>GREEN</color>");
    auto shot = Shot();
    int red = 0;
    int green = 0;
    int redRight = 0;
    for (int y = 590; y < 690; ++y) {
        for (int x = 60; x < 660; ++x) {
            const Color32 p = shot->GetPixel32(x, y);
            if (p.r > 200 && p.g < 60) {
                ++red;
                if (x > 360) ++redRight;
            }
            if (p.g > 200 && p.r < 60) ++green;
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 200);
    // The red word comes first, left of the middle.
    EXPECT_EQ(redRight, 0);
}

}  // namespace

namespace {

class CameraCanvasDrawing : public UIDrawing {};

TEST_F(CameraCanvasDrawing, ACameraCanvasIsDrawnOnceWhereItsCameraShowsIt) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->backgroundColor = Color::black;
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5;
    // Half-transparent white: drawn twice it would come out brighter.
    Image* img = Block("half", {-200, 300}, {100, 100}, {1, 1, 1, 0.5f});
    (void)img;
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->GetPixel32(160, 940), Color32(128, 128, 128, 255), 4));
    EXPECT_TRUE(Near(shot->GetPixel32(360, 640), Color32(0, 0, 0, 255)));
}

}  // namespace

namespace {

TEST_F(UIDrawing, ARawImageShowsACamerasRenderTexture) {
    GameObject* previewGo = GameObject::Create("Preview Camera");
    previewGo->transform().SetPosition({100, 0, -10});
    auto* preview = previewGo->AddComponent<Camera>();
    preview->backgroundColor = {1, 0.5f, 0, 1};
    preview->targetTexture = std::make_shared<RenderTexture>(64, 64);
    RectTransform* rt = MakeRect("shipPreview", canvas->transform(), {0, 0}, {200, 200}, false);
    rt->gameObject().AddComponent<RawImage>()->texture = preview->targetTexture;
    auto shot = Shot();
    EXPECT_TRUE(Near(shot->GetPixel32(360, 640), Color32(255, 128, 0, 255), 4));
    EXPECT_TRUE(Near(shot->GetPixel32(360, 900), Color32(0, 0, 128, 255)));
}

}  // namespace

namespace {

TEST_F(UIDrawing, TheOverlayPassDrawsNoWorldSprites) {
    // A 4-unit white square at the world origin, which the main camera (orthographic size 5) shows big.
    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->Fill(Color32{255, 255, 255, 255});
    tex->Apply();
    GameObject* go = GameObject::Create("square");
    go->transform().SetPosition(
        {20, 40, 0});  // far off the main camera's view, but near the overlay's origin
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(tex, 1.0f));
    Block("hud", {0, 500}, {100, 40}, Color::red);
    auto shot = Shot();
    // The overlay camera maps world (20, 40) to pixel (20, 40): nothing may appear there.
    EXPECT_TRUE(Near(shot->GetPixel32(20, 40), Color32(0, 0, 128, 255)));
    EXPECT_TRUE(Near(shot->GetPixel32(360, 1140), Color32(255, 0, 0, 255)));
}

}  // namespace

namespace {

// A texture that changes size after it was first drawn (a text whose string grew) is drawn at its new
// size, not read row by row at the old stride.
TEST_F(UIDrawing, ARowOfIconsAndBlocksOnAPanelIsDrawnInTwoDrawsWithEveryPieceInPlace) {
    auto icon = std::make_shared<Texture2D>(2, 2);
    icon->filterMode = FilterMode::Point;
    icon->Fill(Color32{255, 0, 0, 255});
    icon->Apply();
    Block("panel", {0, 0}, {700, 300}, Color{0.2f, 0.2f, 0.2f, 1});
    // Icon, block, icon, block ... side by side: two textures alternating in the hierarchy.
    for (int i = 0; i < 6; ++i) {
        const Vector2 at{-250.0f + 100.0f * static_cast<float>(i), 0};
        if (i % 2 == 0) {
            RectTransform* rt = MakeRect("icon", canvas->transform(), at, {80, 80}, false);
            rt->gameObject().AddComponent<RawImage>()->texture = icon;
        } else {
            Block("block", at, {80, 80}, Color::green);
        }
    }
    auto shot = Shot();
    EXPECT_EQ(Graphics::lastDrawCalls(), 2);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int x = 360 - 250 + 100 * i;
        EXPECT_TRUE(
            Near(shot->GetPixel32(x, 640), i % 2 == 0 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255)));
        EXPECT_TRUE(Near(shot->GetPixel32(x + 50, 640), Color32(51, 51, 51, 255)));  // the panel between
    }
}

TEST_F(UIDrawing, ATextureResizedAfterItWasDrawnShowsItsNewPixels) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->Fill(Color32{255, 255, 255, 255});
    texture->Apply();
    RectTransform* rt = MakeRect("picture", canvas->transform(), {0, 0}, {400, 200}, false);
    rt->gameObject().AddComponent<RawImage>()->texture = texture;
    Shot();

    // Left half red, right half green, at a width the first copy did not have.
    texture->Resize(6, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) texture->SetPixel(x, y, x < 3 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    texture->Apply();
    auto shot = Shot();
    // Along every row through the picture: one red run, then one green run, each about half. Read at
    // the old stride the rows would come out as stripes of both.
    for (int y = 560; y < 720; y += 16) {
        int red = 0;
        int green = 0;
        int changes = 0;
        char last = 0;
        for (int x = 0; x < 720; ++x) {
            const Color32 p = shot->GetPixel32(x, y);
            const char kind = Near(p, Color32{255, 0, 0, 255}, 8)   ? 'r'
                              : Near(p, Color32{0, 255, 0, 255}, 8) ? 'g'
                                                                    : 0;
            if (!kind) continue;
            if (kind == 'r') ++red;
            if (kind == 'g') ++green;
            if (last && kind != last) ++changes;
            EXPECT_FALSE(last == 'g' && kind == 'r') << "red right of green at " << x << "," << y;
            last = kind;
        }
        EXPECT_EQ(changes, 1) << "row " << y;
        EXPECT_NEAR(red + green, 400, 2) << "row " << y;
        EXPECT_GT(red, 120) << "row " << y;
        EXPECT_GT(green, 120) << "row " << y;
    }
}

// Blocks applied one by one between two draws all reach the device copy, each at its own place, and
// the rest of the copy stays as it was.
TEST_F(UIDrawing, BlocksAppliedSinceTheLastDrawAllShow) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    texture->filterMode = FilterMode::Point;
    texture->Fill(Color32{255, 255, 255, 255});
    texture->Apply();
    // 100 pixels a texel: texel (i, j) is centred on (210 + 100 i, 490 + 100 j).
    RectTransform* rt = MakeRect("picture", canvas->transform(), {0, 0}, {400, 400}, false);
    rt->gameObject().AddComponent<RawImage>()->texture = texture;
    Shot();

    texture->SetPixel(0, 0, Color(1, 0, 0, 1));
    texture->ApplyRegion(0, 0, 1, 1);
    texture->SetPixel(3, 2, Color(0, 1, 0, 1));
    texture->ApplyRegion(3, 2, 1, 1);
    auto shot = Shot();
    const auto at = [&](int i, int j) { return shot->GetPixel32(210 + 100 * i, 490 + 100 * j); };
    EXPECT_TRUE(Near(at(0, 0), Color32{255, 0, 0, 255})) << "changed first";
    EXPECT_TRUE(Near(at(3, 2), Color32{0, 255, 0, 255})) << "changed second";
    EXPECT_TRUE(Near(at(1, 1), Color32{255, 255, 255, 255})) << "between the blocks";
    EXPECT_TRUE(Near(at(0, 3), Color32{255, 255, 255, 255})) << "outside both";

    // Then one block more, drawn on its own.
    texture->SetPixel(1, 3, Color(0, 0, 1, 1));
    texture->ApplyRegion(1, 3, 1, 1);
    shot = Shot();
    EXPECT_TRUE(Near(at(1, 3), Color32{0, 0, 255, 255}));
    EXPECT_TRUE(Near(at(0, 0), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(at(3, 2), Color32{0, 255, 0, 255}));
}

}  // namespace
