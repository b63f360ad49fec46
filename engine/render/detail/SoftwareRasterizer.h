#pragma once

// The software device's own way of putting sprites down: each quad of the draw list is filled straight
// into the screen's memory, turned, scaled or not, at the same cost a pixel, and so is every other
// triangle. SDL's software renderer splits one geometry call into a copy per quad and a triangle blit per
// tilted quad or triangle, each allocating temporary memory; this draws the same pixels without either.
// Private to engine/render.

#include <cstdint>
#include <span>

#include <engine/render/DrawList.h>

namespace engine::detail {

// 32-bit ARGB pixels, rows top to bottom.
struct PixelImage {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from one row to the next
    int width = 0;
    int height = 0;
};

struct TexelImage {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    bool smooth = false;  // bilinear where the quad is magnified
    // Bilinear at any scale (with `smooth`): a sprite turned once into an image of its own is filtered
    // as a GPU filters it, where nearest texels would leave its edges in steps.
    bool smoothAlways = false;
    // For a copy: per row, the first column and the one after the last that hold any alpha (two a
    // row); blended over or added, the clear texels around them leave the screen as it is.
    const uint16_t* rowSpans = nullptr;
};

struct ClipRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class SoftwareRasterizer {
public:
    // The quad that starts at `indices[0]` when the six indices are one quad of the draw list (two
    // triangles split along its 1-3 or its 0-2 diagonal) with one colour and parallel sides; false
    // otherwise.
    static bool IsQuad(std::span<const DrawVertex> vertices, std::span<const int> indices);

    // Fills the quad of vertices v[0..3] (as IsQuad accepted them), offset by the clip rectangle's corner
    // (the viewport) and cut to it, and to the target rows [firstRow, endRow). `texture` may have no
    // pixels for a plain coloured quad.
    static void DrawQuad(const PixelImage& target, const ClipRect& clip, const DrawVertex* v,
                         const TexelImage& texture, BlendMode blend, int firstRow = 0, int endRow = 1 << 30);

    // Fills the triangle a, b, c the same way (a pixel whose centre lies inside), with its corners'
    // colours blended across it when they differ.
    static void DrawTriangle(const PixelImage& target, const ClipRect& clip, const DrawVertex& a,
                             const DrawVertex& b, const DrawVertex& c, const TexelImage& texture,
                             BlendMode blend, int firstRow = 0, int endRow = 1 << 30);

    // Copies `image` texel for pixel with its top-left at (x, y) (relative to the clip rectangle's
    // corner), tinted by `tint`, cut to the clip rectangle and the target rows [firstRow, endRow).
    static void Blit(const PixelImage& target, const ClipRect& clip, int x, int y, const TexelImage& image,
                     Color32 tint, BlendMode blend, int firstRow = 0, int endRow = 1 << 30);
};

}  // namespace engine::detail
