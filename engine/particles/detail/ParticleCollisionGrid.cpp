#include <engine/particles/detail/ParticleCollisionGrid.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/Rigidbody2D.h>

namespace engine::detail {
namespace {

// Enough cells that a few bullets share one, few enough that clearing them stays cheap.
constexpr int kMaxCells = 128 * 128;
constexpr float kMinCell = 0.25f;
// A sweep never samples more finely than this, nor more often than kMaxSamples times.
constexpr float kMinSampleStep = 0.05f;
constexpr int kMaxSamples = 32;

}  // namespace

void ParticleCollisionGrid::Clear() {
    items_.clear();
    columns_ = rows_ = 0;
}

void ParticleCollisionGrid::Build() {
    items_.clear();
    for (Collider2D* c : Physics2D::AllColliders()) {
        if (c->isTrigger()) continue;
        const int layer = c->gameObject().layer();
        if (layer < 0 || layer >= 32) continue;
        const Rigidbody2D* rb = c->attachedRigidbody();
        const bool dynamic = rb && rb->bodyType() != RigidbodyType2D::Static;
        scratch_.clear();
        c->GetWorldShapes(scratch_);
        for (const Shape2D& s : scratch_) {
            Item item{s, {}, {}, 1u << layer, dynamic, c};
            s.Bounds(item.min, item.max);
            items_.push_back(item);
        }
    }
    BuildCells();
}

void ParticleCollisionGrid::BuildCells() {
    columns_ = rows_ = 0;
    if (items_.empty()) return;
    Vector2 lo = items_[0].min;
    Vector2 hi = items_[0].max;
    float extent = 0;
    for (const Item& it : items_) {
        lo = {std::min(lo.x, it.min.x), std::min(lo.y, it.min.y)};
        hi = {std::max(hi.x, it.max.x), std::max(hi.y, it.max.y)};
        extent += std::max(it.max.x - it.min.x, it.max.y - it.min.y);
    }
    // Cells about twice the size of a typical collider: most colliders fall into one to four cells.
    cellSize_ = std::max(kMinCell, 2.0f * extent / static_cast<float>(items_.size()));
    const float w = hi.x - lo.x;
    const float h = hi.y - lo.y;
    while ((std::floor(w / cellSize_) + 1) * (std::floor(h / cellSize_) + 1) > kMaxCells) cellSize_ *= 1.5f;
    inverseCell_ = 1.0f / cellSize_;
    origin_ = lo;
    columns_ = static_cast<int>(w * inverseCell_) + 1;
    rows_ = static_cast<int>(h * inverseCell_) + 1;
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);

    cellStart_.assign(cells + 1, 0);
    cellMask_.assign(cells, 0);
    auto range = [this](const Item& it, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::clamp(static_cast<int>((it.min.x - origin_.x) * inverseCell_), 0, columns_ - 1);
        y0 = std::clamp(static_cast<int>((it.min.y - origin_.y) * inverseCell_), 0, rows_ - 1);
        x1 = std::clamp(static_cast<int>((it.max.x - origin_.x) * inverseCell_), 0, columns_ - 1);
        y1 = std::clamp(static_cast<int>((it.max.y - origin_.y) * inverseCell_), 0, rows_ - 1);
    };
    // Counting sort of the items into their cells.
    for (const Item& it : items_) {
        int x0, y0, x1, y1;
        range(it, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const size_t cell = static_cast<size_t>(y) * columns_ + x;
                ++cellStart_[cell + 1];
                cellMask_[cell] |= it.layerBit;
            }
        }
    }
    for (size_t i = 0; i < cells; ++i) cellStart_[i + 1] += cellStart_[i];
    cellItems_.resize(cellStart_[cells]);
    std::vector<uint32_t>& fill = visited_;  // reused as the write cursors
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t index = 0; index < items_.size(); ++index) {
        int x0, y0, x1, y1;
        range(items_[index], x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) cellItems_[fill[static_cast<size_t>(y) * columns_ + x]++] = index;
        }
    }
    visited_.assign(items_.size(), 0);
    stamp_ = 0;
}

bool ParticleCollisionGrid::SweepCircle(Vector2 from, Vector2 to, float radius, uint32_t mask,
                                        bool includeDynamic, Contact& out) {
    if (columns_ == 0) return false;
    const float minX = std::min(from.x, to.x) - radius;
    const float minY = std::min(from.y, to.y) - radius;
    const float maxX = std::max(from.x, to.x) + radius;
    const float maxY = std::max(from.y, to.y) + radius;
    const float gx0 = (minX - origin_.x) * inverseCell_;
    const float gy0 = (minY - origin_.y) * inverseCell_;
    const float gx1 = (maxX - origin_.x) * inverseCell_;
    const float gy1 = (maxY - origin_.y) * inverseCell_;
    if (gx1 < 0 || gy1 < 0 || gx0 >= static_cast<float>(columns_) || gy0 >= static_cast<float>(rows_))
        return false;
    const int x0 = std::max(0, static_cast<int>(gx0));
    const int y0 = std::max(0, static_cast<int>(gy0));
    const int x1 = std::min(columns_ - 1, static_cast<int>(gx1));
    const int y1 = std::min(rows_ - 1, static_cast<int>(gy1));

    bool stamped = false;
    bool found = false;
    out.along = 2;
    const Vector2 move = to - from;
    const float length = move.magnitude();
    const int samples =
        std::clamp(static_cast<int>(std::ceil(length / std::max(radius, kMinSampleStep))), 1, kMaxSamples);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(y) * columns_ + x;
            if ((cellMask_[cell] & mask) == 0) continue;
            if (!stamped) {
                // A new stamp per query: an item spanning several cells is tested once.
                if (++stamp_ == 0) {
                    std::fill(visited_.begin(), visited_.end(), 0);
                    stamp_ = 1;
                }
                stamped = true;
            }
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const uint32_t index = cellItems_[k];
                if (visited_[index] == stamp_) continue;
                visited_[index] = stamp_;
                const Item& it = items_[index];
                if ((it.layerBit & mask) == 0 || (!includeDynamic && it.dynamic)) continue;
                if (it.max.x < minX || it.min.x > maxX || it.max.y < minY || it.min.y > maxY) continue;
                for (int s = 0; s <= samples; ++s) {
                    const float t = static_cast<float>(s) / static_cast<float>(samples);
                    if (t >= out.along) break;
                    const Vector2 p = from + move * t;
                    Vector2 closest, normal;
                    if (it.shape.Distance(p, closest, normal) <= radius) {
                        out = {&it, closest, normal, p, t};
                        found = true;
                        break;
                    }
                }
            }
        }
    }
    return found;
}

}  // namespace engine::detail
