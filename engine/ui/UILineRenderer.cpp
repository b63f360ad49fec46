/*
 * Turns point lists into separate two-point lines and each line into a quad. The setters clear
 * each other's list, so one source is filled at a time, and DrawnLines reads it for PopulateMesh.
 */
#include <engine/ui/UILineRenderer.h>

#include <cmath>

namespace engine {

void UILineRenderer::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    segments_.clear();
}

void UILineRenderer::SetSegments(std::vector<std::vector<Vector2>> segments) {
    segments_ = std::move(segments);
    points_.clear();
}

std::vector<std::pair<Vector2, Vector2>> UILineRenderer::DrawnLines() const {
    std::vector<std::pair<Vector2, Vector2>> out;
    auto strip = [&](const std::vector<Vector2>& pts) {
        // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
        for (size_t i = 0; i + 1 < pts.size(); ++i) out.emplace_back(pts[i], pts[i + 1]);
    };
    // Segments are always strips; lineList matters only for the plain point list.
    if (!segments_.empty()) {
        for (const auto& s : segments_) strip(s);
    } else if (lineList) {
        // An odd last point has no partner and draws nothing.
        for (size_t i = 0; i + 1 < points_.size(); i += 2) out.emplace_back(points_[i], points_[i + 1]);
    } else {
        strip(points_);
    }
    return out;
}

void UILineRenderer::PopulateMesh(UIMesh& mesh) {
    mesh.UseTexture(nullptr);
    const Color32 c = DrawColor();
    const float half = lineWidth * 0.5f;
    const Vector2 noUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& [a, b] : DrawnLines()) {
        const Vector2 d = b - a;
        const float len = d.magnitude();
        // A zero-length line has no direction to widen along.
        if (len < 1e-6f || half <= 0.0f) continue;
        // The line's direction turned a quarter and scaled to half the width. From (0,0) to (10,0)
        // at width 2 it is (0,1), so the quad spans y from -1 to 1.
        const Vector2 n{-d.y / len * half, d.x / len * half};
        const Vector2 corners[4] = {a - n, b - n, b + n, a + n};
        mesh.AddQuad(corners, noUv, c);
    }
}

}  // namespace engine
