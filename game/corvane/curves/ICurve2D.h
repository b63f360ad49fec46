#pragma once

#include <engine/core/Vector2.h>

namespace Corvane {

// A 2D path that waves and movers can sample by a parameter t in [0, 1].
class ICurve2D {
public:
    virtual ~ICurve2D() = default;
    // Debug lines of the path at depth z; draws only where a debug line sink is installed.
    virtual void DrawGizmo(float step, float z) const = 0;
    // Arc length approximated by `samples` straight chords per segment.
    virtual float Length(int samples) const = 0;
    virtual engine::Vector2 PointAt(float t) const = 0;
    virtual void DrawGizmo(float step) const = 0;
};

}  // namespace Corvane
