#include <engine/render/detail/GpuSpriteImages.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <engine/render/Texture.h>

using engine::Color;
using engine::Color32;
using engine::DrawVertex;
using engine::Texture2D;
using namespace engine::detail;

namespace {

const Color32 kWhite{255, 255, 255, 255};

// An 8 x 8 texture whose texels all differ, with clear ones around a 4 x 4 sprite at (2, 2) as an
// atlas's padding is.
void MakeAtlas(Texture2D& texture) {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool sprite = x >= 2 && x < 6 && y >= 2 && y < 6;
            texture.SetPixel(x, y,
                             Color(x / 7.0f, y / 7.0f, 0.5f, sprite ? 0.4f + 0.1f * ((x + y) % 4) : 0.0f));
        }
    }
    texture.Apply();
}

// The sprite (texels 2..6 of 8 across and down) on a device quad from (x, y), w x h pixels, its corners
// bottom-left, bottom-right, top-right, top-left on screen.
void SpriteQuad(DrawVertex (&v)[4], float x, float y, float w, float h) {
    const float u0 = 0.25f, u1 = 0.75f;  // device v runs down; the sprite is square in the middle
    v[0] = {x, y + h, kWhite, u0, u1};
    v[1] = {x + w, y + h, kWhite, u1, u1};
    v[2] = {x + w, y, kWhite, u1, u0};
    v[3] = {x, y, kWhite, u0, u0};
}

// Each pixel of the image is what a bilinear read of the texture shows at that pixel's centre, the clear
// padding around the sprite fading its edges in, mirrored or not.
TEST(GpuSpriteImages, TheImageHoldsWhatTheDeviceFilterShowsAtEachPixelCentre) {
    Texture2D texture(8, 8);
    MakeAtlas(texture);
    struct Case {
        const char* name;
        MagnifiedQuad quad;
    };
    const Case cases[] = {
        {"upright", {0, 0, 20, 12, 0.25f, 0.75f, 0.25f, 0.75f}},
        {"mirrored", {0, 0, 13, 17, 0.75f, 0.25f, 0.75f, 0.25f}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> image;
        FilterAsTheDevice(c.quad, texture, image);
        ASSERT_EQ(image.size(), static_cast<size_t>(c.quad.width * c.quad.height)) << c.name;
        for (int py = 0; py < c.quad.height; ++py) {
            for (int px = 0; px < c.quad.width; ++px) {
                const float u = c.quad.uLeft + (c.quad.uRight - c.quad.uLeft) * (px + 0.5f) / c.quad.width;
                const float v = c.quad.vTop + (c.quad.vBottom - c.quad.vTop) * (py + 0.5f) / c.quad.height;
                // GetPixelBilinear counts v from the bottom row.
                const Color want = texture.GetPixelBilinear(u, 1.0f - v);
                const uint32_t got = image[static_cast<size_t>(py) * c.quad.width + px];
                const float channels[4][2] = {{want.a, static_cast<float>(got >> 24)},
                                              {want.r, static_cast<float>((got >> 16) & 0xFF)},
                                              {want.g, static_cast<float>((got >> 8) & 0xFF)},
                                              {want.b, static_cast<float>(got & 0xFF)}};
                for (const auto& ch : channels)
                    ASSERT_NEAR(ch[0] * 255.0f, ch[1], 1.01f) << c.name << " at " << px << "," << py;
            }
        }
    }
}

class GpuSpriteImagesWithRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        images.SetRenderer(renderer);
    }
    void TearDown() override {
        images.SetRenderer(nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The image's pixel (x, y) as the device copies it.
    uint32_t Shown(SDL_Texture* image, int x, int y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, image, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        int w = 0, h = 0;
        SDL_QueryTexture(image, nullptr, nullptr, &w, &h);
        // Copied onto the whole 64 x 64 surface: pixel (x, y) of the image covers the surface's block there.
        const int sx = (x * 64 + 32) / w, sy = (y * 64 + 32) / h;
        return static_cast<const uint32_t*>(surface->pixels)[sy * (surface->pitch / 4) + sx];
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    GpuSpriteImages images;
};

// Every quad of one sprite at one size shares an image, drawn on whole pixels at the quad's place;
// a new size gets its own; turned, shrunk or large quads and point-filtered textures are drawn as they
// are.
TEST_F(GpuSpriteImagesWithRenderer, SharesOneImageAmongQuadsOfTheSameSpriteAndSize) {
    Texture2D texture(8, 8);
    MakeAtlas(texture);
    DrawVertex a[4], b[4], other[4], onImage[4];
    SpriteQuad(a, 3.3f, 4.6f, 20, 20);
    SpriteQuad(b, 30.7f, 10.2f, 20, 20);
    SpriteQuad(other, 0, 0, 24, 20);
    SDL_Texture* first = images.Find(a, texture, onImage);
    ASSERT_NE(first, nullptr);
    // The pixel whose centre is first inside the quad, and the size in whole pixels.
    EXPECT_EQ(onImage[3].x, 3.0f);
    EXPECT_EQ(onImage[3].y, 5.0f);
    EXPECT_EQ(onImage[1].x, 23.0f);
    EXPECT_EQ(onImage[1].y, 25.0f);
    EXPECT_EQ(onImage[3].u, 0.0f);
    EXPECT_EQ(onImage[1].u, 1.0f);
    EXPECT_EQ(images.Find(b, texture, onImage), first);
    EXPECT_EQ(onImage[3].x, 31.0f);
    SDL_Texture* wider = images.Find(other, texture, onImage);
    EXPECT_NE(wider, nullptr);
    EXPECT_NE(wider, first);
    EXPECT_EQ(images.size(), 2u);

    DrawVertex turned[4];
    SpriteQuad(turned, 10, 10, 20, 20);
    turned[1].y += 3;  // no longer upright
    turned[2].y += 3;
    EXPECT_EQ(images.Find(turned, texture, onImage), nullptr);
    DrawVertex shrunk[4];
    SpriteQuad(shrunk, 10, 10, 3, 3);
    EXPECT_EQ(images.Find(shrunk, texture, onImage), nullptr);
    DrawVertex large[4];
    SpriteQuad(large, 0, 0, 80, 80);
    EXPECT_EQ(images.Find(large, texture, onImage), nullptr);
    texture.filterMode = engine::FilterMode::Point;
    EXPECT_EQ(images.Find(a, texture, onImage), nullptr);
}

// A texture changed after its image was made shows the change in the image.
TEST_F(GpuSpriteImagesWithRenderer, FiltersAgainWhenTheTextureChanges) {
    Texture2D texture(8, 8);
    MakeAtlas(texture);
    DrawVertex q[4], onImage[4];
    SpriteQuad(q, 0, 0, 16, 16);
    SDL_Texture* image = images.Find(q, texture, onImage);
    ASSERT_NE(image, nullptr);
    const uint32_t before = Shown(image, 8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) texture.SetPixel(x, y, Color(1, 0, 0, 1));
    }
    texture.Apply();
    ASSERT_EQ(images.Find(q, texture, onImage), image);
    EXPECT_NE(Shown(image, 8, 8), before);
    EXPECT_EQ(Shown(image, 8, 8), 0xFFFF0000u);
}

}  // namespace
