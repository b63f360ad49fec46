#pragma once

#include <functional>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Vector3.h>
#include <engine/render/Renderer.h>

namespace engine {

// Width along a line: t runs from 0 at the first point to 1 at the last.
using WidthCurve = std::function<float(float t)>;

// A strip through a list of points, facing the camera: beams, aim lines, paths. The width is
// widthCurve(t) x widthMultiplier when a curve is set, else a blend of startWidth and endWidth; the
// colour blends from startColor to endColor. A material "_MainTex" is stretched along the strip.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;  // false: points are in the object's local space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    WidthCurve widthCurve;
    Color startColor = Color::white;
    Color endColor = Color::white;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);               // new points are at the origin
    Vector3 GetPosition(int index) const;           // the origin for an index out of range
    void SetPosition(int index, Vector3 position);  // ignored out of range
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float WidthAt(float t) const;
    Bounds bounds() const override;
    void Draw(DrawList& list) override;

protected:
    // Draws a strip through world points with a width and colour per point.
    void DrawStrip(DrawList& list, const std::vector<Vector3>& world, const std::vector<float>& widths,
                   const std::vector<Color32>& colors, bool closed);

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> worldScratch_;
    std::vector<float> widthScratch_;
    std::vector<Color32> colorScratch_;
    std::vector<DrawVertex> vertexScratch_;
    std::vector<int> indexScratch_;
    friend class TrailRenderer;
};

// A strip behind a moving object: the object's position is recorded every frame (once it moved at
// least minVertexDistance) and each point lives `time` seconds. t = 0 is the newest point at the object.
class TrailRenderer : public LineRenderer {
public:
    float time = 0.5f;
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    // The recorded points, oldest first.
    std::vector<Vector3> TrailPositions() const;

    void LateUpdate() override;
    void Draw(DrawList& list) override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_;
};

}  // namespace engine
