/*
 * Evaluates a smooth path through a list of points by cutting it into cubic pieces. The
 * constructor gives each piece its two end points and their outer neighbours, and PointAt maps the
 * global parameter to a piece and a local parameter. Length and DrawGizmo walk the pieces
 * directly, so a curve without pieces has length 0 and draws nothing.
 */
#include "corvane/curves/Curve2D.h"

#include <cmath>

#include "corvane/helpers/Math2D.h"

namespace Corvane {

using engine::Vector2;

Vector2 CurveSegment::PointAt(float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    const float s = tension;
    // The tangent at P1 comes from its neighbours P0 and P2, and the one at P2 from P1 and P3, so
    // adjoining pieces of equal tension meet with the same tangent.
    return h00 * P1 + h10 * s * (P2 - P0) + h01 * P2 + h11 * s * (P3 - P1);
}

Curve2D::Curve2D(std::span<const Vector2> points) {
    const size_t n = points.size();
    if (n == 1) fallbackPoint_ = points[0];
    if (n < 2) return;
    const auto& p = points;
    if (n == 2) {
        // Mirrored outer points: for 0 and 2 on an axis they are -2 and 4, which makes the piece a
        // straight line.
        segments.emplace_back(2.0f * p[0] - p[1], p[0], p[1], 2.0f * p[1] - p[0], CurveSegmentKind::Single);
        return;
    }
    segments.reserve(n - 1);
    segments.emplace_back(2.0f * p[0] - p[1], p[0], p[1], p[2], CurveSegmentKind::First);
    // Five points give two middle pieces, at i = 1 and 2; three points give none.
    for (size_t i = 1; i + 2 < n; ++i) {
        segments.emplace_back(p[i - 1], p[i], p[i + 1], p[i + 2], CurveSegmentKind::Middle);
    }
    segments.emplace_back(p[n - 3], p[n - 2], p[n - 1], 2.0f * p[n - 1] - p[n - 2], CurveSegmentKind::Last);
}

void Curve2D::SetTension(float v) {
    for (CurveSegment& s : segments) s.tension = v;
}

Vector2 Curve2D::PointAt(float t) const {
    if (segments.empty()) return fallbackPoint_;
    if (t >= 1.0f) return segments.back().P2;
    if (t <= 0.0f) return segments.front().P1;
    const int m = static_cast<int>(segments.size());
    // A t just below 1 can round m * t up to m; the last segment owns the end.
    int k = static_cast<int>(std::floor(static_cast<float>(m) * t));
    if (k >= m) k = m - 1;
    // With 4 pieces, t = 0.6 falls in piece 2, which covers 0.5 to 0.75, so u is 0.4.
    const float u = Math2D::InverseLerp(t, static_cast<float>(k) / static_cast<float>(m),
                                        static_cast<float>(k + 1) / static_cast<float>(m));
    return segments[static_cast<size_t>(k)].PointAt(u);
}

float Curve2D::Length(int samples) const {
    if (samples <= 0) return 0.0f;
    float length = 0.0f;
    const float n = static_cast<float>(samples);
    for (const CurveSegment& s : segments) {
        Vector2 previous = s.PointAt(0.0f);
        for (int i = 0; i < samples; ++i) {
            const Vector2 next = s.PointAt(static_cast<float>(i + 1) / n);
            // Chords cut corners, so the sum falls short in bends; more samples bring it closer.
            length += Vector2::Distance(previous, next);
            previous = next;
        }
    }
    return length;
}

void Curve2D::DrawGizmo(float step, float z) const {
    if (!GizmoLine || step <= 0.0f) return;
    const int count = static_cast<int>(1.0f / step);
    for (const CurveSegment& s : segments) {
        for (int i = 0; i < count; ++i) {
            const Vector2 a = s.PointAt(static_cast<float>(i) * step);
            const Vector2 b = s.PointAt(static_cast<float>(i + 1) * step);
            GizmoLine({a.x, a.y, z}, {b.x, b.y, z});
        }
    }
}

}  // namespace Corvane
