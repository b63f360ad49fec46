#pragma once

// The colliders particles can hit this frame, bucketed in a uniform grid; private to
// engine/particles.

#include <array>
#include <cstdint>
#include <vector>

#include <engine/core/Object.h>
#include <engine/physics/Shape2D.h>

namespace engine {
class Collider2D;
}

namespace engine::detail {

class ParticleCollisionGrid {
public:
    struct Item {
        Shape2D shape;
        Vector2 min, max;
        Vector2 boundCenter;  // a circle around the whole piece, for a test without roots
        float boundRadius;
        uint32_t layerBit;
        bool dynamic;  // on a dynamic or kinematic body
        Collider2D* collider;
    };
    struct Contact {
        const Item* item = nullptr;
        Vector2 point;    // on the outline
        Vector2 normal;   // out of the collider
        Vector2 center;   // where the particle was when it touched
        float along = 2;  // fraction of the move at which it touched
    };

    // Takes every solid collider in the physics world, as placed by its transform now. `reach` is
    // how far a typical particle reaches from the middle of its move in one step (half its move
    // plus its radius): such moves are settled by one look at one cell.
    void Build(float reach);
    void Clear();
    bool empty() const { return items_.empty(); }
    const std::vector<Item>& items() const { return items_; }

    // Marks in `candidates` (as indices) the particles whose move from (fromX, fromY) to (toX, toY)
    // with its radius may reach a collider on `mask`; the rest cannot touch anything this step.
    // One pass without calls over the arrays: most bullets are far from every collider.
    void Candidates(const float* fromX, const float* fromY, const float* toX, const float* toY,
                    const float* radius, size_t count, uint32_t mask,
                    std::vector<uint32_t>& candidates) const;

    // The first contact of a circle of `radius` moving from `from` to `to` with a collider whose
    // layer bit is in `mask`; false when it touches nothing.
    bool SweepCircle(Vector2 from, Vector2 to, float radius, uint32_t mask, bool includeDynamic,
                     Contact& out);

private:
    void BuildCells(float reach);

    std::vector<Item> items_;
    std::vector<Shape2D> scratch_;
    Vector2 origin_;
    float cellSize_ = 1;
    float inverseCell_ = 1;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint32_t> cellStart_;  // columns_ * rows_ + 1 offsets into cellItems_
    std::vector<uint32_t> cellMask_;   // union of the layer bits listed in each cell
    // cellMask_ squeezed to a byte a cell while the colliders use at most eight layers (the usual
    // case): a quarter of the memory, so the bullets' random looks stay in the fastest cache.
    std::vector<uint8_t> cellSlots_;
    std::array<uint8_t, 32> slotOfLayer_{};
    bool useSlots_ = false;
    float reach_ = 0;
    std::vector<uint32_t> cellItems_;
    std::vector<uint32_t> cellOfEntry_, itemOfEntry_;  // scratch of the counting sort
    mutable std::vector<uint8_t> flags_;
    std::vector<uint32_t> visited_;  // per item: the query stamp that last tested it
    uint32_t stamp_ = 0;
};

}  // namespace engine::detail
