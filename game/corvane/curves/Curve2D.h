#pragma once

#include <functional>
#include <span>
#include <vector>

#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

#include "corvane/curves/ICurve2D.h"

namespace Corvane {

enum class CurveSegmentKind { First = 0, Last = 1, Single = 2, Middle = 3 };

// One cubic Hermite piece of a cardinal spline. It runs from P1 (t = 0) to P2 (t = 1); P0 and P3 only
// shape its tangents.
class CurveSegment {
public:
    engine::Vector2 P0, P1, P2, P3;
    float tension = 0.5f;  // 0.5 is a Catmull-Rom spline
    CurveSegmentKind kind = CurveSegmentKind::Single;

    CurveSegment() = default;
    CurveSegment(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                 CurveSegmentKind kind_)
        : P0(p0), P1(p1), P2(p2), P3(p3), kind(kind_) {}

    engine::Vector2 PointAt(float t) const;
};

// A cardinal spline through authored points: one segment between each pair of neighbours, the ends
// mirrored so the path leaves its first point and arrives at its last one without a kink. Curve waves
// fly their enemies along one.
class Curve2D : public ICurve2D {
public:
    // Fewer than two points give no segments; a single point still answers PointAt with that point,
    // so a path that cannot bend degrades to standing still instead of reading garbage.
    explicit Curve2D(std::span<const engine::Vector2> points);

    // Empty when fewer than two points were given.
    std::vector<CurveSegment> segments;

    void SetTension(float v);

    // Every segment takes an equal share of t whatever its length.
    engine::Vector2 PointAt(float t) const override;
    float Length(int samples) const override;
    void DrawGizmo(float step, float z) const override;
    void DrawGizmo(float step) const override { DrawGizmo(step, 0.0f); }

    // Where the debug drawing goes; unset in the game, so DrawGizmo costs nothing there.
    static inline std::function<void(engine::Vector3 from, engine::Vector3 to)> GizmoLine;

private:
    engine::Vector2 fallbackPoint_;  // the only point of a curve without segments
};

}  // namespace Corvane
