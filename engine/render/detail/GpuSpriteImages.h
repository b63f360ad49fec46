#pragma once

// Magnified upright sprites drawn through SDL's renderers: Mesa's software GL filters every pixel of a
// magnified sprite again each frame, which is most of a frame with thousands of bullets on screen. As the
// engine's own rasteriser does, each sprite is filtered once into a device image of its drawn size, shown
// texel for pixel at the sprite's whole-pixel place. Private to engine/render.

#include <cstdint>
#include <vector>

#include <engine/render/DrawList.h>
#include <engine/render/detail/ScaledSpriteCache.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Texture2D;
}

namespace engine::detail {

// Fills `out` (quad.width x quad.height ARGB words, rows top first) with what the device's bilinear
// filter shows of `texture` at each pixel centre of the quad laid on whole pixels.
void FilterAsTheDevice(const MagnifiedQuad& quad, const Texture2D& texture, std::vector<uint32_t>& out);

class GpuSpriteImages {
public:
    GpuSpriteImages() = default;
    GpuSpriteImages(const GpuSpriteImages&) = delete;
    GpuSpriteImages& operator=(const GpuSpriteImages&) = delete;
    ~GpuSpriteImages() = default;  // images outliving this go with their renderer

    // The device image showing the quad v[0..3] of `texture` and the quad to draw it on (`onImage`, on
    // whole pixels, texture coordinates across the image); none when the quad is drawn as it is.
    SDL_Texture* Find(const DrawVertex* v, const Texture2D& texture, DrawVertex (&onImage)[4]);
    // Before a frame's first Find: a full store starts over.
    void BeginFrame();
    // The renderer images are made on; changing it (to none before the old one is destroyed) frees the
    // images made on the old one.
    void SetRenderer(SDL_Renderer* renderer);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t texture = 0;  // the texture's serial
        uint64_t version = 0;
        MagnifiedQuad quad;
        SDL_Texture* image = nullptr;
    };
    // Few sprites are magnified at once; past this the images are made anew from the next frame on.
    static constexpr size_t kMaxEntries = 64;
    static constexpr int kMaxSide = 64;
    bool Make(Entry& entry, const Texture2D& texture);
    void Release();

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Entry> entries_;
    size_t last_ = 0;  // bullets come in long runs of the same sprite
    std::vector<uint32_t> pixels_;
};

}  // namespace engine::detail
