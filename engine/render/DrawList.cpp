#include <engine/render/DrawList.h>

#include <algorithm>
#include <cmath>

#include <engine/core/Mathf.h>

namespace engine {

void DrawList::Reset(const CameraProjection& projection) {
    projection_ = projection;
    vertices_.clear();
    indices_.clear();
    sortedIndices_.clear();
    batches_.clear();
    runs_.clear();
    open_ = false;
    sequence_ = 0;
}

void DrawList::Begin(const Texture* texture, BlendMode blend, const SortKey& key) {
    CloseBatch();
    Batch b;
    b.key = key;
    b.texture = texture;
    b.blend = blend;
    b.sequence = sequence_++;
    b.firstIndex = static_cast<int>(indices_.size());
    batches_.push_back(b);
    open_ = true;
}

void DrawList::CloseBatch() {
    if (!open_) return;
    Batch& b = batches_.back();
    b.indexCount = static_cast<int>(indices_.size()) - b.firstIndex;
    if (b.indexCount == 0) batches_.pop_back();
    open_ = false;
}

void DrawList::AddQuad(const Vector3 (&corners)[4], const Rect& uv, Color32 color) {
    if (!open_) return;
    const int base = static_cast<int>(vertices_.size());
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    // Texture v runs up from the bottom row; the device samples from the top row.
    const float tu[4] = {u0, u1, u1, u0};
    const float tv[4] = {1.0f - v0, 1.0f - v0, 1.0f - v1, 1.0f - v1};
    for (int i = 0; i < 4; ++i) {
        const Vector3 d = projection_.ToDevice(corners[i]);
        vertices_.push_back({d.x, d.y, color, tu[i], tv[i]});
    }
    // Split along 1-3: SDL's software renderer turns a quad split along 0-2 into a scaled copy, which here
    // is three times slower and drops the last texel column (and any mirroring).
    indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
}

void DrawList::AddQuad(Vector3 center, Vector2 size, float rotationDeg, const Rect& uv, Color32 color) {
    if (!open_) return;
    const Vector3 c = projection_.ToDevice(center);
    const float ppu = projection_.PixelsPerUnit();
    const float hw = size.x * 0.5f * ppu;
    const float hh = size.y * 0.5f * ppu;
    const float rad = rotationDeg * Mathf::Deg2Rad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // Local corners (y up) turned counter-clockwise, then flipped into device y (down).
    const float lx[4] = {-hw, hw, hw, -hw};
    const float ly[4] = {-hh, -hh, hh, hh};
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const float tu[4] = {u0, u1, u1, u0};
    const float tv[4] = {1.0f - v0, 1.0f - v0, 1.0f - v1, 1.0f - v1};
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        const float rx = lx[i] * cs - ly[i] * sn;
        const float ry = lx[i] * sn + ly[i] * cs;
        vertices_.push_back({c.x + rx, c.y - ry, color, tu[i], tv[i]});
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
}

void DrawList::AddTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices) {
    if (!open_) return;
    const int base = static_cast<int>(vertices_.size());
    const int count = static_cast<int>(vertices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) {
        if (i >= 0 && i < count) indices_.push_back(base + i);
    }
    // A triangle list needs whole triangles; drop a dangling tail from bad indices.
    const int open = static_cast<int>(indices_.size()) - batches_.back().firstIndex;
    indices_.resize(indices_.size() - open % 3);
}

void DrawList::AddWorldTriangles(std::span<const Vector3> positions, std::span<const Color32> colors,
                                 std::span<const Vector2> uvs, std::span<const int> indices) {
    if (!open_) return;
    const int base = static_cast<int>(vertices_.size());
    const int count = static_cast<int>(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 d = projection_.ToDevice(positions[i]);
        const Color32 c = i < colors.size() ? colors[i] : Color32{255, 255, 255, 255};
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{0, 0};
        vertices_.push_back({d.x, d.y, c, uv.x, 1.0f - uv.y});
    }
    for (int i : indices) {
        if (i >= 0 && i < count) indices_.push_back(base + i);
    }
    const int open = static_cast<int>(indices_.size()) - batches_.back().firstIndex;
    indices_.resize(indices_.size() - open % 3);
}

namespace {
bool SameKey(const SortKey& a, const SortKey& b) {
    return a.layerValue == b.layerValue && a.order == b.order && a.queue == b.queue && a.depth == b.depth;
}

// How many batches before one are compared with it; those further back are drawn before it whatever
// they hold, which keeps the grouping linear in long lists of one key.
constexpr size_t kGroupingWindow = 64;
// Screen bounds count as overlapping this close (in pixels): sprites drawn from prepared images are
// placed on whole pixels, so they may cover up to a pixel beyond their exact corners.
constexpr float kMargin = 2.0f;
}  // namespace

void DrawList::GroupByState(size_t first, size_t last) {
    const size_t n = last - first;
    const Batch& head = batches_[first];
    const bool oneState =
        std::all_of(batches_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                    batches_.begin() + static_cast<std::ptrdiff_t>(last),
                    [&](const Batch& b) { return b.texture == head.texture && b.blend == head.blend; });
    if (oneState) return;
    placed_.clear();
    // The distinct states in order of first use: the order of states within a level.
    states_.clear();
    outside_.clear();
    for (size_t i = 0; i < n; ++i) {
        const Batch& b = batches_[first + i];
        Placed p{0, 0, 0, 0, 0, static_cast<int>(states_.size())};
        bool any = false;
        for (int k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
            const DrawVertex& v = vertices_[static_cast<size_t>(indices_[static_cast<size_t>(k)])];
            if (!any) {
                p.minX = p.maxX = v.x;
                p.minY = p.maxY = v.y;
                any = true;
            }
            p.minX = std::min(p.minX, v.x);
            p.maxX = std::max(p.maxX, v.x);
            p.minY = std::min(p.minY, v.y);
            p.maxY = std::max(p.maxY, v.y);
        }
        const auto known = std::find_if(states_.begin(), states_.end(), [&](const auto& s) {
            return s.first == b.texture && s.second == b.blend;
        });
        if (known != states_.end()) {
            p.state = static_cast<int>(known - states_.begin());
        } else {
            // So many textures that hardly any two draws could merge: the order stays as it is.
            if (states_.size() == kGroupingWindow) return;
            states_.emplace_back(b.texture, b.blend);
            outside_.push_back(Placed{0, 0, 0, 0, -1, p.state});
        }
        if (i >= kGroupingWindow) {
            // Out of the window, a batch is only remembered in its state's box and highest level.
            const Placed& gone = placed_[i - kGroupingWindow];
            Placed& box = outside_[static_cast<size_t>(gone.state)];
            if (box.level < 0) {
                box = gone;
            } else {
                box.minX = std::min(box.minX, gone.minX);
                box.minY = std::min(box.minY, gone.minY);
                box.maxX = std::max(box.maxX, gone.maxX);
                box.maxY = std::max(box.maxY, gone.maxY);
                box.level = std::max(box.level, gone.level);
            }
        }
        // After everything it overlaps: at the same level when that is of its own state (the two keep
        // their order there), one level up otherwise.
        auto after = [&p](const Placed& o) {
            const bool overlaps = p.minX - kMargin < o.maxX && o.minX - kMargin < p.maxX &&
                                  p.minY - kMargin < o.maxY && o.minY - kMargin < p.maxY;
            if (overlaps) p.level = std::max(p.level, o.level + (o.state == p.state ? 0 : 1));
        };
        p.level = 0;
        for (const Placed& box : outside_) {
            if (box.level >= 0) after(box);
        }
        for (size_t j = i > kGroupingWindow ? i - kGroupingWindow : 0; j < i; ++j) after(placed_[j]);
        placed_.push_back(p);
    }
    if (states_.size() < 2) return;
    const auto out = batches_.begin() + static_cast<std::ptrdiff_t>(first);
    grouped_.assign(out, out + static_cast<std::ptrdiff_t>(n));
    // Sorted by level, then state, then submission: each pair that overlaps keeps its order.
    std::vector<size_t>& order = groupOrder_;
    order.resize(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (placed_[a].level != placed_[b].level) return placed_[a].level < placed_[b].level;
        if (placed_[a].state != placed_[b].state) return placed_[a].state < placed_[b].state;
        return a < b;
    });
    for (size_t i = 0; i < n; ++i) out[static_cast<std::ptrdiff_t>(i)] = grouped_[order[i]];
}

void DrawList::Finish() {
    CloseBatch();
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        if (a.key.layerValue != b.key.layerValue) return a.key.layerValue < b.key.layerValue;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.key.queue != b.key.queue) return a.key.queue < b.key.queue;
        if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;  // farther first
        return a.sequence < b.sequence;
    });
    for (size_t first = 0; first < batches_.size();) {
        size_t last = first + 1;
        while (last < batches_.size() && SameKey(batches_[last].key, batches_[first].key)) ++last;
        if (last - first > 1) GroupByState(first, last);
        first = last;
    }
    sortedIndices_.clear();
    runs_.clear();
    for (const Batch& b : batches_) {
        const int first = static_cast<int>(sortedIndices_.size());
        sortedIndices_.insert(sortedIndices_.end(), indices_.begin() + b.firstIndex,
                              indices_.begin() + b.firstIndex + b.indexCount);
        if (!runs_.empty() && runs_.back().texture == b.texture && runs_.back().blend == b.blend) {
            runs_.back().indexCount += b.indexCount;
        } else {
            runs_.push_back({b.texture, b.blend, first, b.indexCount});
        }
    }
}

}  // namespace engine
