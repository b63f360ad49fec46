/*
 * Draw turns the local-space mesh into world positions and tinted colours held in scratch vectors,
 * then submits them as one batch; bounds() boxes the same vertices in world space.
 */
#include <engine/render/GeometryRenderer.h>

#include <engine/core/Transform.h>

namespace engine {

void GeometryRenderer::SetQuad(Vector2 size) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    colors.assign(4, Color::white);
    // Both triangles share the diagonal 1-3 and wind counter-clockwise.
    triangles = {0, 1, 3, 1, 2, 3};
}

Bounds GeometryRenderer::bounds() const {
    const Transform& t = transform();
    if (vertices.empty()) return Bounds(t.position(), Vector3{0, 0, 0});
    // Starts at the first vertex, since an empty box at the origin would stretch the result to
    // there.
    Bounds b(t.TransformPoint(vertices[0]), Vector3{0, 0, 0});
    for (const Vector3& v : vertices) b.Encapsulate(t.TransformPoint(v));
    return b;
}

void GeometryRenderer::Draw(DrawList& list) {
    if (vertices.empty() || triangles.size() < 3) return;
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Color tint = materialColor();
    worldScratch_.resize(vertices.size());
    colorScratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Scale, rotate, then move: (1, 0, 0) at scale 2, turned 90° about z, at (5, 0, 0) gives
        // (5, 2, 0).
        worldScratch_[i] = p + q * Vector3::Scale(vertices[i], s);
        colorScratch_[i] = static_cast<Color32>((i < colors.size() ? colors[i] : Color::white) * tint);
    }
    list.Begin(ResolveTexture(nullptr), blendMode(), MakeSortKey(list));
    list.AddWorldTriangles(worldScratch_, colorScratch_, uv, triangles);
}

}  // namespace engine
