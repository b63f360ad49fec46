/*
 * Turns lists of points into flat ribbons of triangles for a camera's draw list. Both Draw methods
 * fill the world, width and colour scratch buffers with one entry per point and hand them to
 * DrawStrip, which projects the points to device space and widens them there. A line takes its
 * points from positions_, a trail from what LateUpdate recorded plus the object's current
 * position. The scratch buffers are members, so their memory is reused from one draw to the next.
 */
#include <engine/render/LineRenderer.h>

#include <algorithm>
#include <cmath>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3{0, 0, 0};
    return positions_[index];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[index] = position;
}

float LineRenderer::WidthAt(float t) const {
    // t isn't clamped. With startWidth 0.2, endWidth 0, widthMultiplier 2 and no curve, t = 0.25
    // gives (0.2 - 0.05) x 2 = 0.3.
    if (widthCurve) return widthCurve(t) * widthMultiplier;
    return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform().position(), Vector3{0, 0, 0});
    const Transform& t = transform();
    Vector3 first = useWorldSpace ? positions_[0] : t.TransformPoint(positions_[0]);
    Bounds b(first, Vector3{0, 0, 0});
    for (const Vector3& p : positions_) b.Encapsulate(useWorldSpace ? p : t.TransformPoint(p));
    return b;
}

// The three lists need equal lengths, as one index reads them all. Callers pass this object's own
// scratch buffers, so just vertexScratch_ and indexScratch_ may be cleared here.
void LineRenderer::DrawStrip(DrawList& list, const std::vector<Vector3>& world,
                             const std::vector<float>& widths, const std::vector<Color32>& colors,
                             bool closed) {
    const size_t n = world.size();
    if (n < 2) return;
    const CameraProjection& proj = list.projection();
    const float ppu = proj.PixelsPerUnit();
    vertexScratch_.clear();
    indexScratch_.clear();
    // A closed strip visits point 0 twice, as its end needs u = 1 where its start has u = 0: 3
    // points give 4 vertex pairs at u = 0, 1/3, 2/3, 1.
    const size_t count = closed ? n + 1 : n;
    auto at = [&](size_t i) { return proj.ToDevice(world[i % n]); };
    for (size_t i = 0; i < count; ++i) {
        const Vector3 d = at(i);
        // The direction at a point runs between its neighbours, so the segments meeting there
        // share one vertex pair. An open end stands in for its own missing neighbour.
        const Vector3 prev = (i == 0) ? (closed ? at(n - 1) : d) : at(i - 1);
        const Vector3 next = (i + 1 >= count) ? (closed ? at(1) : d) : at(i + 1);
        float tx = next.x - prev.x;
        float ty = next.y - prev.y;
        const float len = std::sqrt(tx * tx + ty * ty);
        // Coinciding neighbours give no direction and would divide by zero, so the x axis is used.
        if (len > 1e-6f) {
            tx /= len;
            ty /= len;
        } else {
            tx = 1;
            ty = 0;
        }
        // Half the world width in device pixels: 0.1 at 100 pixels per unit gives 5 on each side.
        const float hw = widths[i % n] * 0.5f * ppu;
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        const Color32 c = colors[i % n];
        vertexScratch_.push_back({d.x - ty * hw, d.y + tx * hw, c, u, 1.0f});
        vertexScratch_.push_back({d.x + ty * hw, d.y - tx * hw, c, u, 0.0f});
        if (i > 0) {
            // Pair i - 1 starts at vertex b, pair i at b + 2. For i = 2 the triangles are 2, 3, 5
            // and 2, 5, 4.
            const int b = static_cast<int>(2 * (i - 1));
            indexScratch_.insert(indexScratch_.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    const Texture* texture = ResolveTexture(nullptr);
    list.Begin(texture, blendMode(), MakeSortKey(list));
    list.AddTriangles(vertexScratch_, indexScratch_);
}

void LineRenderer::Draw(DrawList& list) {
    const size_t n = positions_.size();
    if (n < 2) return;
    const Transform& t = transform();
    const Color tint = materialColor();
    worldScratch_.resize(n);
    widthScratch_.resize(n);
    colorScratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        worldScratch_[i] = useWorldSpace ? positions_[i] : t.TransformPoint(positions_[i]);
        widthScratch_[i] = WidthAt(f);
        colorScratch_[i] = static_cast<Color32>(Color::Lerp(startColor, endColor, f) * tint);
    }
    DrawStrip(list, worldScratch_, widthScratch_, colorScratch_, loop);
}

std::vector<Vector3> TrailRenderer::TrailPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size());
    for (const Point& p : points_) out.push_back(p.position);
    return out;
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Runs before the emitting check, so a trail that stopped emitting still fades away. Erasing
    // keeps the order, oldest first.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

void TrailRenderer::Draw(DrawList& list) {
    // The newest end follows the object between recorded points.
    worldScratch_.clear();
    for (const Point& p : points_) worldScratch_.push_back(p.position);
    const Vector3 here = transform().position();
    // Skipping an equal position avoids a zero-length last segment, whose end would lose its
    // direction.
    if (emitting && (worldScratch_.empty() || worldScratch_.back() != here)) worldScratch_.push_back(here);
    const size_t n = worldScratch_.size();
    if (n < 2) return;
    const Color tint = materialColor();
    widthScratch_.resize(n);
    colorScratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // t = 0 at the object (newest), 1 at the oldest point.
        const float f = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        widthScratch_[i] = WidthAt(f);
        colorScratch_[i] = static_cast<Color32>(Color::Lerp(startColor, endColor, f) * tint);
    }
    // u still counts from the oldest point, so a texture runs opposite to t.
    DrawStrip(list, worldScratch_, widthScratch_, colorScratch_, false);
}

}  // namespace engine
