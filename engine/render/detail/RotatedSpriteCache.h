#pragma once

// Turned sprites drawn by the software device: each is filtered once, at the angle it is drawn at
// rounded to a step too small to see, into an image of its own, which is then copied texel for pixel
// at the sprite's whole-pixel place. A copy costs what an upright sprite costs, and the turned edges come
// out smooth, as a GPU's filtered read draws them, where nearest texels would leave them in steps.
// Private to engine/render.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <engine/render/detail/ScaledSpriteCache.h>
#include <engine/render/detail/SoftwareRasterizer.h>

namespace engine {
class Texture;
}

namespace engine::detail {

// A turned rectangle of a texture, on the steps it is filtered at: where its image goes and what it
// shows.
struct TurnedQuad {
    int step = 0;    // the angle of its first side, in steps of a turn
    int steps = 1;   // steps to a whole turn
    int width8 = 0;  // the lengths of its sides, in eighths of a pixel
    int height8 = 0;
    bool mirrored = false;                 // its second side runs clockwise from the first
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;  // texture coordinates at corners 0 and 1, 0 and 3
    int x = 0;                             // the image's top-left pixel on screen
    int y = 0;
    int imageWidth = 0;
    int imageHeight = 0;
};

// The quad v[0..3] (as SoftwareRasterizer::IsQuad took it) when it is a turned rectangle (not upright,
// not sheared, its texture along its sides) whose image is no larger than one worth keeping; false
// otherwise.
bool FindTurnedQuad(const DrawVertex* v, TurnedQuad& out);

class RotatedSpriteCache {
public:
    // The quad v[0..3] as a copy from a filtered image, when it is a turned rectangle of a smoothed
    // texture; false when it is to be drawn as it is. `texture` and its version tell when an image is
    // stale.
    bool Find(const DrawVertex* v, const TexelImage& texels, const Texture* texture,
              ScaledSpriteCache::Blit& out);

    // Before a frame's first Find: a full cache starts over.
    void BeginFrame();
    size_t size() const { return count_; }

private:
    struct Key {
        uint64_t texture = 0;  // the texture's serial
        const uint32_t* pixels = nullptr;
        int step = 0, steps = 0, width8 = 0, height8 = 0;
        bool mirrored = false;
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        bool used = false;
        Key key;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        size_t offset = 0;  // of the image in `pixels_`, and of its rows' spans in `spans_`
        size_t spanOffset = 0;
    };
    static size_t Hash(const Key& k);

    // Sprites turn through many angles, and a sprite meets new ones for a while; the storage is made
    // once, at the first turned sprite, so that frames after it allocate nothing. At most half the slots
    // are used, so that a look-up finds its slot in a probe or two; 16 MB of pixels hold about as many
    // images of a 32-pixel ship.
    static constexpr size_t kSlots = 4096;
    static constexpr size_t kMaxEntries = kSlots / 2;
    static constexpr size_t kMaxPixels = size_t{4} << 20;
    static constexpr size_t kMaxSpans = kMaxEntries * 2 * 160;  // two a row of the tallest image
    std::vector<Slot> slots_;
    std::vector<uint32_t> pixels_;
    std::vector<uint16_t> spans_;
    size_t count_ = 0;
    bool full_ = false;
};

}  // namespace engine::detail
