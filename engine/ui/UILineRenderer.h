#pragma once

#include <utility>
#include <vector>

#include <engine/core/Vector2.h>
#include <engine/ui/Graphic.h>

namespace engine {

// Lines drawn on a canvas, in the rect's local space: the galaxy map's and the skill tree's connections.
// Fed either one point list (a strip through all points, or with `lineList` separate two-point lines)
// or a list of segments, each a strip of its own. `lineWidth` is in canvas units; the colour is the
// graphic's. Lines do not take pointer hits unless `raycastTarget` is turned on.
class UILineRenderer : public Graphic {
public:
    float lineWidth = 2.0f;
    // Points 0-1, 2-3, ... are separate lines instead of one strip.
    bool lineList = false;

    UILineRenderer() { raycastTarget = false; }

    const std::vector<Vector2>& points() const { return points_; }
    // Replaces the segments.
    void SetPoints(std::vector<Vector2> points);
    const std::vector<std::vector<Vector2>>& segments() const { return segments_; }
    // Replaces the points.
    void SetSegments(std::vector<std::vector<Vector2>> segments);

    // Every straight piece that is drawn, in order.
    std::vector<std::pair<Vector2, Vector2>> DrawnLines() const;

    void PopulateMesh(UIMesh& mesh) override;

private:
    std::vector<Vector2> points_;
    std::vector<std::vector<Vector2>> segments_;
};

}  // namespace engine
