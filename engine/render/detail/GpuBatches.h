#pragma once

// What a GPU renderer is handed from a camera's draw list. Without a real GPU (Mesa's software GL) every
// pixel a quad covers costs a filtered texture read and a blend, whether the texel is seen or not, so the
// geometry that cannot put down a pixel is left out first: quads and triangles wholly off the screen,
// and the parts of a large textured quad whose texels are all fully transparent (a star layer the size of
// the screen shows texels on a few percent of it). Shapes that reach past the screen's edge are cut to it:
// one corner outside sends the whole draw through Mesa's clipping stage, which costs twice or more per
// triangle on the drawing thread. Private to engine/render.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <engine/core/Color.h>
#include <engine/render/DrawList.h>

struct SDL_Texture;

namespace engine::detail {

// Which square blocks of a texture could show anything when sampled: a block is marked when it, or the
// ring of one texel around it (what a filtered read at its edge reaches), holds a texel with any alpha.
// Rows run top to bottom, as the device's texture coordinates do.
class AlphaBlocks {
public:
    static constexpr int kBlock = 16;

    // From texels as Texture2D keeps them (rows bottom to top).
    void Build(const Color32* texels, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Block (bx, by) counted from the top-left; false outside the texture.
    bool Shows(int bx, int by) const;
    // Whether any block under the texel range [sLo, sHi) x [tLo, tHi) shows.
    bool ShowsAny(float sLo, float sHi, float tLo, float tHi) const;

private:
    int width_ = 0;
    int height_ = 0;
    int blocksX_ = 0;
    int blocksY_ = 0;
    std::vector<uint8_t> shows_;
};

class GpuBatches {
public:
    // One device draw: triangles of `indices()` from `firstIndex`, all of one texture (or, when `image` is
    // set, of that device image in its place) and blend. Its indices count from `firstVertex`, and its
    // vertices are the `vertexCount` from there: SDL looks at every vertex it is handed, on every draw.
    struct Run {
        const Texture* texture = nullptr;
        SDL_Texture* image = nullptr;
        BlendMode blend = BlendMode::Alpha;
        int firstIndex = 0;
        int indexCount = 0;
        int firstVertex = 0;
        int vertexCount = 0;
    };
    // The transparent blocks of a texture, or none when the texture cannot be looked into (then its quads
    // are drawn whole).
    using AlphaLookup = std::function<const AlphaBlocks*(const Texture*)>;
    // A device image to show a quad of `texture` with, and the quad to draw it on; none keeps the quad.
    using ImageLookup =
        std::function<SDL_Texture*(const Texture*, const DrawVertex* quad, DrawVertex (&onImage)[4])>;

    // Rebuilds the draws from a finished list for a viewport of the list's projection size; either lookup
    // may be empty. Storage is kept, so a steady frame allocates nothing.
    void Build(const DrawList& list, const AlphaLookup& alpha, const ImageLookup& image = {});

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    // True when none of the n corners' shape can cover a pixel centre of the viewport.
    bool OffScreen(const DrawVertex* v, int n) const;
    // True when all n corners lie inside the rectangle shapes are cut to.
    bool Inside(const DrawVertex* v, int n) const;
    // The index the next vertex gets in the open draw.
    int NextVertex() const { return static_cast<int>(vertices_.size()) - runs_.back().firstVertex; }
    // Continues the last draw, or opens one when the texture, image or blend differ.
    void Use(const Texture* texture, SDL_Texture* image, BlendMode blend);
    void AddQuad(const DrawVertex* v, std::span<const int> indices);
    void AddTriangle(const DrawVertex (&v)[3]);
    // The quad with corners v[0..3] in order, as two triangles split along its 1-3 diagonal.
    void AddCell(const DrawVertex* v);
    // The convex polygon of n corners cut to the screen, as a fan of triangles.
    void AddCut(const DrawVertex* v, int n);
    // False when the quad is no candidate for cutting (then it is added whole).
    bool AddVisibleCells(const DrawVertex* v, const AlphaBlocks& blocks);

    float width_ = 0;
    float height_ = 0;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Run> runs_;
    std::vector<float> edgesS_;
    std::vector<float> edgesT_;
};

}  // namespace engine::detail
