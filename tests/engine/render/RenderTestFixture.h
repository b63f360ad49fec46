/*
 * Builds a small rendered scene before each test and gives helpers to fill it, run a frame and
 * read its pixels back. A test places sprites with Square or creates its own objects, calls Frame
 * to render and capture, then asks At, LitInRow or LitInColumn about that capture. After changing
 * the scene a test calls Frame again to see the result.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>
#include <engine/render/SortingLayer.h>
#include <engine/render/SpriteRenderer.h>

namespace engine::testing {

// A 100 x 100 software screen seen by a camera of size 5 at (0, 0, -10): one world unit is 10 pixels
// and the world origin is the centre pixel. Sprites are plain white squares of one world unit, tinted.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        SortingLayer::Reset();
        Screen::SetVirtualSize(100, 100);
        ASSERT_TRUE(Graphics::CreateSoftwareDevice(100, 100));
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::black;
        auto tex = std::make_shared<Texture2D>(8, 8);
        tex->Fill(Color32{255, 255, 255, 255});
        tex->filterMode = FilterMode::Point;
        // Eight texels at 8 texels per world unit make the sprite one unit wide, which is 10
        // pixels on this screen.
        white = Sprite::Create(tex, 8.0f);
    }
    void TearDown() override {
        Graphics::DestroyDevice();
        Runtime::Reset();
        SortingLayer::Reset();
        Screen::Reset();
    }

    SpriteRenderer& Square(const char* name, Vector3 position, Color color, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // Set after parenting and in world space, so a test that wants an offset relative to the
        // parent sets the local position itself afterwards.
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(white);
        r->color = color;
        return *r;
    }

    std::shared_ptr<Texture2D> Frame() {
        Runtime::RunFrames(1);
        auto shot = Graphics::CaptureScreen();
        // An EXPECT does not end the test, so a failed capture still goes back to the caller as
        // null.
        EXPECT_TRUE(shot);
        return shot;
    }

    static Color32 At(const std::shared_ptr<Texture2D>& shot, int x, int y) {
        // A null capture reads as a colour equal to none of kRed, kBlue and kBlack, so comparing
        // with them fails instead of crashing.
        return shot ? shot->GetPixel32(x, y) : Color32{1, 2, 3, 4};
    }

    // Lit pixels (any channel above half) along a row or a column through the centre.
    static int LitInRow(const std::shared_ptr<Texture2D>& shot, int y) {
        int n = 0;
        for (int x = 0; x < shot->width(); ++x) n += Lit(shot->GetPixel32(x, y));
        return n;
    }
    static int LitInColumn(const std::shared_ptr<Texture2D>& shot, int x) {
        int n = 0;
        for (int y = 0; y < shot->height(); ++y) n += Lit(shot->GetPixel32(x, y));
        return n;
    }
    static bool Lit(Color32 c) { return c.r > 127 || c.g > 127 || c.b > 127; }

    Camera* camera = nullptr;
    std::shared_ptr<Sprite> white;
};

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

}  // namespace engine::testing
