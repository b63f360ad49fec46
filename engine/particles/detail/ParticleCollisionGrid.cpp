#include <engine/particles/detail/ParticleCollisionGrid.h>

#include <algorithm>
#include <bit>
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

void ParticleCollisionGrid::Build(float reach) {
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
            Item item{s, {}, {}, {}, 0, 1u << layer, dynamic, c};
            s.Bounds(item.min, item.max);
            // A collider thrown to infinity (or NaN) by its transform cannot be placed in cells.
            if (!std::isfinite(item.min.x) || !std::isfinite(item.min.y) || !std::isfinite(item.max.x) ||
                !std::isfinite(item.max.y)) {
                continue;
            }
            item.boundCenter = (item.min + item.max) * 0.5f;
            item.boundRadius = (item.max - item.min).magnitude() * 0.5f;
            items_.push_back(item);
        }
    }
    BuildCells(reach);
}

void ParticleCollisionGrid::BuildCells(float reach) {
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
    // Cells half the size of a typical collider: most of the field stays empty, so most bullets
    // are done after one look at their cell.
    cellSize_ = std::max(kMinCell, 0.5f * extent / static_cast<float>(items_.size()));
    // Room around every collider for half a move and a radius, so Candidates needs one look.
    float w = hi.x - lo.x;
    float h = hi.y - lo.y;
    const float margin = 2 * std::max(reach, 0.0f);
    while ((std::floor((w + margin) / cellSize_) + 1) * (std::floor((h + margin) / cellSize_) + 1) >
           kMaxCells) {
        cellSize_ *= 1.5f;
    }
    reach_ = std::clamp(reach, kMinSampleStep, 4 * cellSize_);
    lo = {lo.x - reach_, lo.y - reach_};
    hi = {hi.x + reach_, hi.y + reach_};
    w = hi.x - lo.x;
    h = hi.y - lo.y;
    inverseCell_ = 1.0f / cellSize_;
    origin_ = lo;
    columns_ = static_cast<int>(w * inverseCell_) + 1;
    rows_ = static_cast<int>(h * inverseCell_) + 1;
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);

    cellStart_.assign(cells + 1, 0);
    cellMask_.assign(cells, 0);
    // Each item is listed in every cell that has a point within reach_ of it: of its box, and for
    // round pieces of its circle, which leaves the corners of the box out. A short move (all it
    // touches within reach_ of its middle) then finds everything it can touch in one cell.
    const float grow = reach_;
    auto boxOf = [&](const Item& it, int& x0, int& y0, int& x1, int& y1) {
        x0 = std::clamp(static_cast<int>((it.min.x - grow - origin_.x) * inverseCell_), 0, columns_ - 1);
        y0 = std::clamp(static_cast<int>((it.min.y - grow - origin_.y) * inverseCell_), 0, rows_ - 1);
        x1 = std::clamp(static_cast<int>((it.max.x + grow - origin_.x) * inverseCell_), 0, columns_ - 1);
        y1 = std::clamp(static_cast<int>((it.max.y + grow - origin_.y) * inverseCell_), 0, rows_ - 1);
    };
    // Counting sort of the items into their cells (the cells of each item worked out once). A dense
    // formation lists every ship in a dozen cells or more, so the entries go through plain pointers into
    // lists sized for every cell of every box.
    size_t bound = 0;
    for (const Item& it : items_) {
        int x0, y0, x1, y1;
        boxOf(it, x0, y0, x1, y1);
        bound += static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
    }
    cellOfEntry_.resize(bound);
    itemOfEntry_.resize(bound);
    uint32_t* cellOut = cellOfEntry_.data();
    uint32_t* itemOut = itemOfEntry_.data();
    uint32_t* counts = cellStart_.data() + 1;
    uint32_t* masks = cellMask_.data();
    const auto columns = static_cast<size_t>(columns_);
    size_t entries = 0;
    for (uint32_t index = 0; index < items_.size(); ++index) {
        const Item& it = items_[index];
        int x0, y0, x1, y1;
        boxOf(it, x0, y0, x1, y1);
        const bool round = it.shape.kind == Shape2D::Kind::Circle;
        const Vector2 centre = it.shape.center;
        const float limit = it.shape.radius + grow;
        const float limitSquared = limit * limit;
        const uint32_t bit = it.layerBit;
        for (int y = y0; y <= y1; ++y) {
            // The nearest point of a cell to the centre: its row fixes the y part for the whole row.
            float ddySquared = 0;
            if (round) {
                const float cy0 = origin_.y + static_cast<float>(y) * cellSize_;
                const float ddy = std::clamp(centre.y, cy0, cy0 + cellSize_) - centre.y;
                ddySquared = ddy * ddy;
            }
            const size_t row = static_cast<size_t>(y) * columns;
            for (int x = x0; x <= x1; ++x) {
                if (round) {
                    const float cx0 = origin_.x + static_cast<float>(x) * cellSize_;
                    const float ddx = std::clamp(centre.x, cx0, cx0 + cellSize_) - centre.x;
                    if (ddx * ddx + ddySquared > limitSquared) continue;
                }
                const size_t cell = row + static_cast<size_t>(x);
                ++counts[cell];
                masks[cell] |= bit;
                cellOut[entries] = static_cast<uint32_t>(cell);
                itemOut[entries] = index;
                ++entries;
            }
        }
    }
    for (size_t i = 0; i < cells; ++i) cellStart_[i + 1] += cellStart_[i];
    cellItems_.resize(cellStart_[cells]);
    std::vector<uint32_t>& fill = visited_;  // reused as the write cursors
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    uint32_t* cursors = fill.data();
    uint32_t* listed = cellItems_.data();
    for (size_t e = 0; e < entries; ++e) listed[cursors[cellOut[e]]++] = itemOut[e];

    uint32_t layers = 0;
    for (const Item& it : items_) layers |= it.layerBit;
    useSlots_ = std::popcount(layers) <= 8;
    if (useSlots_) {
        slotOfLayer_.fill(0);
        int slot = 0;
        for (int layer = 0; layer < 32; ++layer) {
            if (layers & (1u << layer)) {
                slotOfLayer_[static_cast<size_t>(layer)] = static_cast<uint8_t>(1u << slot++);
            }
        }
        cellSlots_.resize(cells);
        for (size_t i = 0; i < cells; ++i) {
            uint8_t bits = 0;
            for (uint32_t m = cellMask_[i]; m != 0; m &= m - 1) {
                bits |= slotOfLayer_[static_cast<size_t>(std::countr_zero(m))];
            }
            cellSlots_[i] = bits;
        }
    }
    visited_.assign(items_.size(), 0);
    stamp_ = 0;
}

void ParticleCollisionGrid::Candidates(const float* fromX, const float* fromY, const float* toX,
                                       const float* toY, const float* size, float radiusPerSize, size_t count,
                                       uint32_t mask, std::vector<uint32_t>& candidates) const {
    candidates.resize(count);
    if (columns_ == 0 || count == 0) {
        candidates.clear();
        return;
    }
    // Two passes: first a flag per particle (independent iterations, so the cell loads overlap),
    // then the flagged indices. Writing the indices directly would chain every iteration on the
    // previous one's cell load.
    flags_.resize(count);
    uint8_t* flags = flags_.data();
    const float ox = origin_.x;
    const float oy = origin_.y;
    const float inv = inverseCell_;
    const float reach = reach_;
    const auto cols = static_cast<uint32_t>(columns_);
    const auto rows = static_cast<uint32_t>(rows_);
    const float lastX = static_cast<float>(cols - 1);
    const float lastY = static_cast<float>(rows - 1);
    const float colsF = static_cast<float>(cols);
    const float rowsF = static_cast<float>(rows);
    auto scan = [&](const auto* cells, auto bits) {
        for (size_t i = 0; i < count; ++i) {
            // Every point the particle touches lies within half its move plus its radius of the
            // move's middle.
            const float mx = toX[i] - fromX[i];
            const float my = toY[i] - fromY[i];
            const float spare = reach - std::abs(size[i]) * radiusPerSize;
            const float gx = (0.5f * (fromX[i] + toX[i]) - ox) * inv;
            const float gy = (0.5f * (fromY[i] + toY[i]) - oy) * inv;
            // Branch-free: bullets are inside or outside at random, so branches would mispredict.
            // The cell index is clamped into the grid (NaN to 0) and the load always happens.
            float cgx = gx > 0 ? gx : 0;
            float cgy = gy > 0 ? gy : 0;
            cgx = cgx < lastX ? cgx : lastX;
            cgy = cgy < lastY ? cgy : lastY;
            const uint32_t cell = static_cast<uint32_t>(cgy) * cols + static_cast<uint32_t>(cgx);
            // Outside the grid means nothing within reach.
            const unsigned inside = static_cast<unsigned>(gx >= 0) & static_cast<unsigned>(gy >= 0) &
                                    static_cast<unsigned>(gx < colsF) & static_cast<unsigned>(gy < rowsF);
            const unsigned near = inside & static_cast<unsigned>((cells[cell] & bits) != 0);
            // A move reaching further than reach_ cannot be settled by one cell: the sweep decides.
            const unsigned far = static_cast<unsigned>(spare < 0) |
                                 static_cast<unsigned>(0.25f * (mx * mx + my * my) > spare * spare);
            flags[i] = static_cast<uint8_t>(near | far);
        }
    };
    if (useSlots_) {
        uint8_t bits = 0;
        for (uint32_t m = mask; m != 0; m &= m - 1) {
            bits |= slotOfLayer_[static_cast<size_t>(std::countr_zero(m))];
        }
        scan(cellSlots_.data(), bits);
    } else {
        scan(cellMask_.data(), mask);
    }
    uint32_t* out = candidates.data();
    size_t found = 0;
    for (size_t i = 0; i < count; ++i) {
        out[found] = static_cast<uint32_t>(i);
        found += flags[i];
    }
    candidates.resize(found);
}

bool ParticleCollisionGrid::SweepCircle(Vector2 from, Vector2 to, float radius, uint32_t mask,
                                        bool includeDynamic, Contact& out) {
    if (columns_ == 0) return false;
    out.along = 2;
    const Vector2 move = to - from;
    const Vector2 middle = from + move * 0.5f;
    const float halfX = 0.5f * std::abs(move.x) + radius;
    const float halfY = 0.5f * std::abs(move.y) + radius;
    const float minX = middle.x - halfX;
    const float minY = middle.y - halfY;
    const float maxX = middle.x + halfX;
    const float maxY = middle.y + halfY;
    int x0, y0, x1, y1;
    const float spare = reach_ - radius;
    if (spare >= 0 && 0.25f * move.sqrMagnitude() <= spare * spare) {
        // A short move: the cell under its middle lists everything within reach.
        const float gx = (middle.x - origin_.x) * inverseCell_;
        const float gy = (middle.y - origin_.y) * inverseCell_;
        if (!(gx >= 0 && gy >= 0 && gx < static_cast<float>(columns_) && gy < static_cast<float>(rows_)))
            return false;
        x0 = x1 = static_cast<int>(gx);
        y0 = y1 = static_cast<int>(gy);
    } else {
        // Every cell the move's box covers; items listed in several of them are tested once.
        const float gx0 = (minX - origin_.x) * inverseCell_;
        const float gy0 = (minY - origin_.y) * inverseCell_;
        const float gx1 = (maxX - origin_.x) * inverseCell_;
        const float gy1 = (maxY - origin_.y) * inverseCell_;
        if (!(gx1 >= 0 && gy1 >= 0 && gx0 < static_cast<float>(columns_) &&
              gy0 < static_cast<float>(rows_))) {
            return false;
        }
        x0 = std::max(0, static_cast<int>(gx0));
        y0 = std::max(0, static_cast<int>(gy0));
        x1 = std::min(columns_ - 1, static_cast<int>(gx1));
        y1 = std::min(rows_ - 1, static_cast<int>(gy1));
    }
    const bool single = x0 == x1 && y0 == y1;
    bool stamped = single;  // one cell lists each item once
    bool found = false;
    int samples = 0;  // worked out at the first collider close enough to need them
    const float halfLength = move.magnitude() * 0.5f;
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
                if (!single) {
                    if (visited_[index] == stamp_) continue;
                    visited_[index] = stamp_;
                }
                const Item& it = items_[index];
                if ((it.layerBit & mask) == 0 || (!includeDynamic && it.dynamic)) continue;
                if (it.max.x < minX || it.min.x > maxX || it.max.y < minY || it.min.y > maxY) continue;
                // Every point of the move lies within halfLength of its middle.
                const float reach = it.boundRadius + radius + halfLength;
                if ((middle - it.boundCenter).sqrMagnitude() > reach * reach) continue;
                if (it.shape.kind == Shape2D::Kind::Circle) {
                    // Exact for circles: the first t with |from + t move - centre| = R + r.
                    const Vector2 f = from - it.shape.center;
                    const float rr = it.shape.radius + radius;
                    const float a = move.sqrMagnitude();
                    const float b = f.x * move.x + f.y * move.y;
                    const float c = f.sqrMagnitude() - rr * rr;
                    float t = 0;
                    if (c > 0) {                         // starts outside
                        if (a <= 0 || b >= 0) continue;  // not moving, or moving away
                        const float disc = b * b - a * c;
                        if (disc < 0) continue;
                        t = (-b - std::sqrt(disc)) / a;
                        if (t > 1) continue;
                    }
                    if (t >= out.along) continue;
                    const Vector2 p = from + move * t;
                    Vector2 closest, normal;
                    it.shape.Distance(p, closest, normal);
                    out = {&it, closest, normal, p, t};
                    found = true;
                    continue;
                }
                Vector2 closest, normal;
                if (it.shape.Distance(middle, closest, normal) > radius + halfLength) continue;
                if (samples == 0) {
                    samples = std::clamp(
                        static_cast<int>(std::ceil(2 * halfLength / std::max(radius, kMinSampleStep))), 1,
                        kMaxSamples);
                }
                for (int s = 0; s <= samples; ++s) {
                    const float t = static_cast<float>(s) / static_cast<float>(samples);
                    if (t >= out.along) break;
                    const Vector2 p = from + move * t;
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
