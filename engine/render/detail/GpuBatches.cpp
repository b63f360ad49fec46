#include <engine/render/detail/GpuBatches.h>

#include <algorithm>
#include <cmath>

#include <engine/render/detail/SoftwareRasterizer.h>

namespace engine::detail {

namespace {

// Below this many pixels a quad is drawn whole: cutting it would cost more vertices than it saves pixels.
constexpr float kMinCutArea = 64.0f * 64.0f;

// Shapes are cut a quarter pixel inside the screen's edge: pixel centres sit half a pixel in, so no pixel
// changes, and a corner that rounding puts a hair past the cut line is still inside the viewport.
constexpr float kCutInset = 0.25f;
// A quad cut to the screen has at most eight corners, a triangle seven.
constexpr int kMaxCutCorners = 8;

// The point where the edge a-b crosses the line that is `da` from a and `db` from b (signed), computed
// from the end that sorts first, so that two shapes sharing the edge get the same point.
DrawVertex Crossing(const DrawVertex& a, const DrawVertex& b, float da, float db) {
    const bool aFirst = a.x < b.x || (a.x == b.x && a.y <= b.y);
    const DrawVertex& from = aFirst ? a : b;
    const DrawVertex& to = aFirst ? b : a;
    const float dFrom = aFirst ? da : db;
    const float dTo = aFirst ? db : da;
    const float t = dFrom / (dFrom - dTo);
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    auto mixByte = [t](uint8_t p, uint8_t q) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
    };
    const Color32 c{mixByte(from.color.r, to.color.r), mixByte(from.color.g, to.color.g),
                    mixByte(from.color.b, to.color.b), mixByte(from.color.a, to.color.a)};
    return DrawVertex{mix(from.x, to.x), mix(from.y, to.y), c, mix(from.u, to.u), mix(from.v, to.v)};
}

// Keeps the part of the polygon `in` (n corners) where distance(corner) >= 0; returns the corner count.
template <typename Distance>
int CutBy(const DrawVertex* in, int n, DrawVertex* out, Distance distance) {
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const DrawVertex& a = in[i];
        const DrawVertex& b = in[(i + 1) % n];
        const float da = distance(a), db = distance(b);
        if (da >= 0) out[count++] = a;
        if ((da >= 0) != (db >= 0)) out[count++] = Crossing(a, b, da, db);
    }
    return count;
}

// Sprites and particles split their quads along the 1-3 diagonal.
constexpr int kQuadSplitIndices[6] = {0, 1, 3, 1, 2, 3};
const std::span<const int> kQuadSplit(kQuadSplitIndices);

// Cells are at least this many pixels across on screen: smaller ones would cost more vertices than they
// save pixels (a shrunk picture packs many blocks into few pixels).
constexpr float kMinCellPixels = 16.0f;

// How many blocks one cell spans along an axis where `pixelsPerTexel` pixels show a texel.
int BlocksPerCell(float pixelsPerTexel) {
    const float cellPixels = static_cast<float>(AlphaBlocks::kBlock) * pixelsPerTexel;
    return cellPixels >= kMinCellPixels ? 1 : static_cast<int>(std::ceil(kMinCellPixels / cellPixels));
}

// The cell edges along one texture axis: the range's ends and every `step`-th block line between them.
void CellEdges(float lo, float hi, int step, std::vector<float>& out) {
    out.clear();
    out.push_back(lo);
    const auto cell = static_cast<float>(AlphaBlocks::kBlock * step);
    for (float line = (std::floor(lo / cell) + 1.0f) * cell; line < hi; line += cell) out.push_back(line);
    out.push_back(hi);
}

}  // namespace

void AlphaBlocks::Build(const Color32* texels, int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    blocksX_ = (width_ + kBlock - 1) / kBlock;
    blocksY_ = (height_ + kBlock - 1) / kBlock;
    shows_.assign(static_cast<size_t>(blocksX_) * static_cast<size_t>(blocksY_), 0);
    for (int row = 0; row < height_; ++row) {
        const Color32* in = texels + static_cast<size_t>(height_ - 1 - row) * static_cast<size_t>(width_);
        const int byLo = std::max(row - 1, 0) / kBlock;
        const int byHi = std::min(row + 1, height_ - 1) / kBlock;
        for (int x = 0; x < width_; ++x) {
            if (in[x].a == 0) continue;
            const int bxLo = std::max(x - 1, 0) / kBlock;
            const int bxHi = std::min(x + 1, width_ - 1) / kBlock;
            for (int by = byLo; by <= byHi; ++by) {
                for (int bx = bxLo; bx <= bxHi; ++bx) shows_[static_cast<size_t>(by) * blocksX_ + bx] = 1;
            }
        }
    }
}

bool AlphaBlocks::Shows(int bx, int by) const {
    if (bx < 0 || by < 0 || bx >= blocksX_ || by >= blocksY_) return false;
    return shows_[static_cast<size_t>(by) * blocksX_ + bx] != 0;
}

bool AlphaBlocks::ShowsAny(float sLo, float sHi, float tLo, float tHi) const {
    const int bx0 = static_cast<int>(std::floor(sLo / kBlock));
    const int bx1 = static_cast<int>(std::ceil(sHi / kBlock)) - 1;
    const int by0 = static_cast<int>(std::floor(tLo / kBlock));
    const int by1 = static_cast<int>(std::ceil(tHi / kBlock)) - 1;
    for (int by = by0; by <= by1; ++by) {
        for (int bx = bx0; bx <= bx1; ++bx) {
            if (Shows(bx, by)) return true;
        }
    }
    return false;
}

void GpuBatches::Build(const DrawList& list, const AlphaLookup& alpha, const ImageLookup& image) {
    width_ = list.projection().pixelWidth;
    height_ = list.projection().pixelHeight;
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    const auto vertexCount = static_cast<int>(vertices.size());
    for (const DrawList::Run& run : list.runs()) {
        // Alpha-blended or added, a fully transparent texel leaves the screen as it was; a multiplied or
        // opaque one does not.
        const bool cuttable =
            run.texture && (run.blend == BlendMode::Alpha || run.blend == BlendMode::Additive) && alpha;
        const AlphaBlocks* blocks = nullptr;
        bool looked = false;
        const int end = run.firstIndex + run.indexCount;
        for (int i = run.firstIndex; i + 2 < end;) {
            const std::span<const int> next(indices.data() + i, static_cast<size_t>(std::min(6, end - i)));
            if (SoftwareRasterizer::IsQuad(vertices, next)) {
                i += 6;
                const DrawVertex* q = &vertices[static_cast<size_t>(next[0])];
                if (OffScreen(q, 4)) continue;
                const float area =
                    std::abs((q[1].x - q[0].x) * (q[3].y - q[0].y) - (q[1].y - q[0].y) * (q[3].x - q[0].x));
                if (cuttable && area >= kMinCutArea && !looked) {
                    blocks = alpha(run.texture);
                    looked = true;
                }
                if (blocks && area >= kMinCutArea) {
                    Use(run.texture, nullptr, run.blend);
                    if (AddVisibleCells(q, *blocks)) continue;
                }
                DrawVertex onImage[4];
                if (SDL_Texture* shown = image && run.texture ? image(run.texture, q, onImage) : nullptr) {
                    Use(run.texture, shown, run.blend);
                    AddQuad(onImage, kQuadSplit);
                } else {
                    Use(run.texture, nullptr, run.blend);
                    AddQuad(q, next);
                }
                continue;
            }
            const int a = next[0], b = next[1], c = next[2];
            if (a >= 0 && b >= 0 && c >= 0 && a < vertexCount && b < vertexCount && c < vertexCount) {
                const DrawVertex tri[3] = {vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)],
                                           vertices[static_cast<size_t>(c)]};
                if (!OffScreen(tri, 3)) {
                    Use(run.texture, nullptr, run.blend);
                    AddTriangle(tri);
                }
            }
            i += 3;
        }
    }
    // A draw opened for a quad that then showed nothing.
    if (!runs_.empty() && runs_.back().indexCount == 0) runs_.pop_back();
    for (size_t r = 0; r < runs_.size(); ++r) {
        const int end = r + 1 < runs_.size() ? runs_[r + 1].firstVertex : static_cast<int>(vertices_.size());
        runs_[r].vertexCount = end - runs_[r].firstVertex;
    }
}

void GpuBatches::Use(const Texture* texture, SDL_Texture* image, BlendMode blend) {
    // An empty draw (opened for a quad with no visible cell) is not left behind.
    if (!runs_.empty() && runs_.back().indexCount == 0) runs_.pop_back();
    if (!runs_.empty()) {
        const Run& last = runs_.back();
        if (last.texture == texture && last.image == image && last.blend == blend) return;
    }
    runs_.push_back(
        {texture, image, blend, static_cast<int>(indices_.size()), 0, static_cast<int>(vertices_.size()), 0});
}

bool GpuBatches::OffScreen(const DrawVertex* v, int n) const {
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    // A pixel is filled when its centre is inside: a shape ending at the edge fills none beyond it.
    return maxX <= 0 || maxY <= 0 || minX >= width_ || minY >= height_;
}

bool GpuBatches::Inside(const DrawVertex* v, int n) const {
    for (int i = 0; i < n; ++i) {
        if (v[i].x < kCutInset || v[i].y < kCutInset || v[i].x > width_ - kCutInset ||
            v[i].y > height_ - kCutInset)
            return false;
    }
    return true;
}

void GpuBatches::AddCut(const DrawVertex* v, int n) {
    DrawVertex a[kMaxCutCorners], b[kMaxCutCorners];
    const float right = width_ - kCutInset, bottom = height_ - kCutInset;
    n = CutBy(v, n, a, [](const DrawVertex& p) { return p.x - kCutInset; });
    n = CutBy(a, n, b, [right](const DrawVertex& p) { return right - p.x; });
    n = CutBy(b, n, a, [](const DrawVertex& p) { return p.y - kCutInset; });
    n = CutBy(a, n, b, [bottom](const DrawVertex& p) { return bottom - p.y; });
    if (n < 3) return;
    const int base = NextVertex();
    vertices_.insert(vertices_.end(), b, b + n);
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    runs_.back().indexCount += 3 * (n - 2);
}

void GpuBatches::AddCell(const DrawVertex* v) {
    if (!Inside(v, 4)) return AddCut(v, 4);
    const int base = NextVertex();
    vertices_.insert(vertices_.end(), v, v + 4);
    indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    runs_.back().indexCount += 6;
}

void GpuBatches::AddQuad(const DrawVertex* v, std::span<const int> indices) {
    // Either split of a parallelogram covers the same pixels with the same texels, so a cut one is
    // fanned from its first corner.
    if (!Inside(v, 4)) return AddCut(v, 4);
    const int base = NextVertex();
    vertices_.insert(vertices_.end(), v, v + 4);
    // The quad's own split, so the device fills exactly the pixels it would have.
    for (int i : indices) indices_.push_back(base + i - indices[0]);
    runs_.back().indexCount += static_cast<int>(indices.size());
}

void GpuBatches::AddTriangle(const DrawVertex (&v)[3]) {
    if (!Inside(v, 3)) return AddCut(v, 3);
    const int base = NextVertex();
    vertices_.insert(vertices_.end(), v, v + 3);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    runs_.back().indexCount += 3;
}

bool GpuBatches::AddVisibleCells(const DrawVertex* v, const AlphaBlocks& blocks) {
    // The texture runs along the quad's sides: u from corner 0 to 1, v from corner 0 to 3.
    constexpr float kSame = 1e-6f;
    if (std::abs(v[1].v - v[0].v) > kSame || std::abs(v[3].u - v[0].u) > kSame) return false;
    const auto texW = static_cast<float>(blocks.width());
    const auto texH = static_cast<float>(blocks.height());
    const float s0 = v[0].u * texW, s1 = v[1].u * texW;
    const float t0 = v[0].v * texH, t1 = v[3].v * texH;
    if (s0 == s1 || t0 == t1) return false;
    const float sLo = std::min(s0, s1), sHi = std::max(s0, s1);
    const float tLo = std::min(t0, t1), tHi = std::max(t0, t1);
    // A repeating texture is drawn whole.
    if (sLo < 0 || tLo < 0 || sHi > texW || tHi > texH) return false;
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y;
    const float fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;
    CellEdges(sLo, sHi, BlocksPerCell(std::hypot(ex, ey) / (sHi - sLo)), edgesS_);
    CellEdges(tLo, tHi, BlocksPerCell(std::hypot(fx, fy) / (tHi - tLo)), edgesT_);
    if (edgesS_.size() < 3 && edgesT_.size() < 3) return false;

    const Color32 color = v[0].color;
    // Every cell corner comes from this one expression, so neighbouring cells meet without gaps.
    auto corner = [&](float s, float t) {
        const float a = (s - s0) / (s1 - s0);
        const float b = (t - t0) / (t1 - t0);
        return DrawVertex{v[0].x + a * ex + b * fx, v[0].y + a * ey + b * fy, color, s / texW, t / texH};
    };
    const size_t vertexMark = vertices_.size();
    const size_t indexMark = indices_.size();
    const int countMark = runs_.back().indexCount;
    size_t onScreen = 0, shown = 0;
    for (size_t j = 0; j + 1 < edgesT_.size(); ++j) {
        const float ta = edgesT_[j], tb = edgesT_[j + 1];
        for (size_t i = 0; i + 1 < edgesS_.size(); ++i) {
            const float sa = edgesS_[i], sb = edgesS_[i + 1];
            const DrawVertex cell[4] = {corner(sa, ta), corner(sb, ta), corner(sb, tb), corner(sa, tb)};
            if (OffScreen(cell, 4)) continue;
            ++onScreen;
            if (!blocks.ShowsAny(sa, sb, ta, tb)) continue;
            ++shown;
            AddCell(cell);
        }
    }
    // Cut only where much of what is on screen is clear: a mostly visible picture is cheaper whole.
    if (shown * 2 > onScreen) {
        vertices_.resize(vertexMark);
        indices_.resize(indexMark);
        runs_.back().indexCount = countMark;
        return false;
    }
    return true;
}

}  // namespace engine::detail
