#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <engine/core/Rect.h>
#include <engine/render/Texture.h>

namespace engine {

// One texture of single glyphs rendered once at a raster size and kept, so that texts made of few
// distinct characters (damage numbers) draw as quads over one shared texture and never rasterise again.
// Glyphs are white with their coverage in alpha; the vertex colour tints them. When the page is full it
// starts over (every glyph is rendered again on demand). Main thread only; cleared by Runtime::Reset.
class GlyphAtlas {
public:
    struct Glyph {
        Rect uv;        // in the page, from the bottom-left
        int width = 0;  // bitmap size in raster pixels
        int height = 0;
        int advance = 0;  // pen advance in raster pixels
    };

    static constexpr int kPageSize = 512;

    // The shared atlas.
    static GlyphAtlas& Shared();

    // The glyph of one UTF-8 character (the first of `character`); none when the font is missing.
    const Glyph* Get(std::string_view character, int pixelSize, bool bold);
    // Distance between baselines at the raster size.
    int LineHeight(int pixelSize, bool bold);

    const Texture2D* page() const { return page_.get(); }
    // Glyphs rendered since the atlas was made or cleared (cache misses), for tests and benchmarks.
    uint64_t rasterisedCount() const { return rasterised_; }
    size_t size() const { return glyphs_.size(); }
    // Raised each time the page starts over; glyph places from before are stale then.
    uint64_t generation() const { return generation_; }
    void Clear();

private:
    static uint64_t Key(uint32_t codePoint, int pixelSize, bool bold) {
        return (static_cast<uint64_t>(codePoint) << 16) | (static_cast<uint64_t>(pixelSize & 0x7fff) << 1) |
               (bold ? 1u : 0u);
    }
    bool Place(int width, int height, int& x, int& y);

    std::shared_ptr<Texture2D> page_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint64_t rasterised_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
