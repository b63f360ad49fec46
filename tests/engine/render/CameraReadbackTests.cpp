/*
 * Renders a camera into a texture and reads the pixels back, checking alpha, the part asked for
 * and the camera's target afterwards. A camera without a target must have none again after the
 * call, and one with its own must keep it.
 */
#include <engine/render/CameraReadback.h>

#include "engine/render/RenderTestFixture.h"

namespace engine::testing {
namespace {

class CameraReadbackTest : public RenderTest {};

TEST_F(CameraReadbackTest, ACameraRenderReadsBackItsPixelsWithTheirAlpha) {
    camera->backgroundColor = Color(0, 0, 0, 0);
    Square("glass", {0, 0, 0}, Color(0, 0, 1, 0.5f)).transform().SetLocalScale({2, 2, 1});
    Square("solid", {3, 0, 0}, Color::red).transform().SetLocalScale({2, 2, 1});
    std::shared_ptr<Texture2D> shot = RenderCameraToTexture(*camera, Rect{0, 0, 100, 100});
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 100);
    const Color32 glass = shot->GetPixel32(50, 50);
    EXPECT_NEAR(glass.b, 128, 2);
    // Half-transparent blue over a fully clear background keeps its alpha of about 128.
    // Multiplying alpha by itself in the blend would give about 64.
    EXPECT_NEAR(glass.a, 128, 2);
    // World x 3 shows at pixel 80, the centre being 50.
    EXPECT_EQ(shot->GetPixel32(80, 50), kRed);
    EXPECT_EQ(shot->GetPixel32(5, 5), (Color32{0, 0, 0, 0}));  // the clear colour's alpha stays
    EXPECT_EQ(camera->targetTexture, nullptr);                 // the camera draws to the screen again

    // A part of the target, bottom-left origin.
    std::shared_ptr<Texture2D> part = RenderCameraToTexture(*camera, Rect{70, 40, 20, 20});
    EXPECT_EQ(part->width(), 20);
    // Pixel (10, 10) of the part is (70 + 10, 40 + 10) = (80, 50) of the whole, inside the red
    // square.
    EXPECT_EQ(part->GetPixel32(10, 10), kRed);
}

TEST_F(CameraReadbackTest, ACameraWithItsOwnTargetKeepsIt) {
    auto own = std::make_shared<RenderTexture>(40, 40);
    camera->targetTexture = own;
    Square("solid", {0, 0, 0}, Color::red).transform().SetLocalScale({4, 4, 1});
    std::shared_ptr<Texture2D> shot = RenderCameraToTexture(*camera, Rect{0, 0, 40, 40});
    EXPECT_EQ(shot->GetPixel32(20, 20), kRed);
    // Compares the pointers: the very same texture must still be attached.
    EXPECT_EQ(camera->targetTexture, own);
}

}  // namespace
}  // namespace engine::testing
