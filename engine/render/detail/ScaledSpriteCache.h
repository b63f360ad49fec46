#pragma once

// Magnified, upright sprites drawn by the software device: the bilinear filtering of each of their pixels
// is most of a frame with thousands of bullets, yet they all show the same few sprites at the same few
// sizes. Each sprite is filtered once into an image of its drawn size, which is then copied texel for
// pixel at the sprite's whole-pixel place. Private to engine/render.

#include <cstdint>
#include <vector>

#include <engine/render/detail/SoftwareRasterizer.h>

namespace engine {
class Texture;
}

namespace engine::detail {

// Where a magnified upright quad goes on whole pixels and what part of its texture it shows.
struct MagnifiedQuad {
    int x = 0;  // the top-left pixel whose centre is first inside the quad
    int y = 0;
    int width = 0;  // the quad's size rounded to whole pixels
    int height = 0;
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;  // the texture coordinates at the screen edges
};

// The quad v[0..3] (as SoftwareRasterizer::IsQuad took it) when it is upright, clearly magnified from a
// textureWidth x textureHeight texture and no larger than an image worth keeping; false otherwise.
bool FindMagnifiedQuad(const DrawVertex* v, int textureWidth, int textureHeight, MagnifiedQuad& out);

class ScaledSpriteCache {
public:
    // A quad to copy from a filtered image: where its top-left pixel goes (relative to the viewport) and
    // the image, the size of the quad on screen.
    struct Blit {
        int x = 0;
        int y = 0;
        TexelImage image;
    };

    // The quad v[0..3] (as SoftwareRasterizer::IsQuad took it) as a copy from a filtered image, when it is
    // upright, magnified and smoothed; false when it is to be drawn as it is. `texture` and its version
    // tell when the image is stale.
    bool Find(const DrawVertex* v, const TexelImage& texels, const Texture* texture, Blit& out);

    // Before a frame's first Find: a full cache starts over.
    void BeginFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t texture = 0;  // the texture's serial
        uint64_t version = 0;
        const uint32_t* pixels = nullptr;
        float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;  // the texture coordinates at the screen corners
        int width = 0;
        int height = 0;
        std::vector<uint32_t> image;
    };
    // Few sprites are magnified at once; past this the images are filtered anew from the next frame on.
    static constexpr size_t kMaxEntries = 64;
    std::vector<Entry> entries_;
};

}  // namespace engine::detail
