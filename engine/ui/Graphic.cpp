/*
 * Collects the triangles of UI graphics and works out each graphic's rect, canvas, material and
 * final colour. A mesh is a row of parts with one texture each: a graphic names its texture first,
 * and the quads and triangles that follow go into the last part in use. Parts past the used count
 * are emptied spares that Append hands out again, so refilling a mesh reuses their storage.
 * Materials are shared until a graphic asks to write to its own.
 */
#include <engine/ui/Graphic.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/render/Material.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>

namespace engine {

// Spare parts beyond used_ were emptied when they were last released, so only the used ones need
// it. Dropping the texture matters too: a part taken by Current keeps whatever texture it holds.
void UIMesh::Clear() {
    for (size_t i = 0; i < used_; ++i) {
        Part& p = parts_[i];
        p.texture = nullptr;
        p.positions.clear();
        p.uvs.clear();
        p.colors.clear();
        p.indices.clear();
    }
    used_ = 0;
}

// The reference holds only until the next Append, since growing the vector may move the parts.
UIMesh::Part& UIMesh::Append() {
    if (used_ == parts_.size()) parts_.emplace_back();
    return parts_[used_++];
}

// Geometry added before any UseTexture lands in a new, untextured part.
UIMesh::Part& UIMesh::Current() {
    if (used_ == 0) return Append();
    return parts_[used_ - 1];
}

void UIMesh::UseTexture(const Texture* texture) {
    if (used_ > 0 && parts_[used_ - 1].texture == texture) return;
    // A part without triangles is given the new texture instead of being left behind empty.
    if (used_ > 0 && parts_[used_ - 1].indices.empty()) {
        parts_[used_ - 1].texture = texture;
        return;
    }
    Append().texture = texture;
}

void UIMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
    Part& p = Current();
    // Indices count from the start of the part, not of the mesh.
    const int base = static_cast<int>(p.positions.size());
    for (int i = 0; i < 4; ++i) {
        p.positions.push_back({corners[i].x, corners[i].y, 0.0f});
        p.uvs.push_back(uvs[i]);
        p.colors.push_back(color);
    }
    // Two triangles share the diagonal from the first corner to the third. A second quad in the
    // same part has base 4 and adds 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) p.indices.push_back(base + i);
}

void UIMesh::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
    const Vector2 corners[4] = {{area.xMin(), area.yMin()},
                                {area.xMax(), area.yMin()},
                                {area.xMax(), area.yMax()},
                                {area.xMin(), area.yMax()}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    AddQuad(corners, uvs, color);
}

void UIMesh::AddQuadGrid(const Rect& area, const Rect& uv, Color32 color) {
    // Large quads go in as a grid of smaller ones: the software renderer maps textures in fixed point,
    // and across a triangle hundreds of pixels wide on a large atlas page its texture steps overflow
    // (the wrong part of the page is drawn, or memory outside it is read).
    const int columns = std::max(1, static_cast<int>(std::ceil(area.width / kMaxQuadSide)));
    // An area 300 wide and 100 high becomes 3 columns of 100 and 1 row. The lower bound of 1 keeps
    // one cell for an empty area.
    const int rows = std::max(1, static_cast<int>(std::ceil(area.height / kMaxQuadSide)));
    for (int r = 0; r < rows; ++r) {
        // Neighbouring cells compute their shared edge from the same fraction, so no gap opens
        // between them.
        const float t0 = static_cast<float>(r) / static_cast<float>(rows);
        const float t1 = static_cast<float>(r + 1) / static_cast<float>(rows);
        for (int c = 0; c < columns; ++c) {
            const float s0 = static_cast<float>(c) / static_cast<float>(columns);
            const float s1 = static_cast<float>(c + 1) / static_cast<float>(columns);
            const float x0 = area.x + area.width * s0, x1 = area.x + area.width * s1;
            const float y0 = area.y + area.height * t0, y1 = area.y + area.height * t1;
            const float u0 = uv.x + uv.width * s0, u1 = uv.x + uv.width * s1;
            const float v0 = uv.y + uv.height * t0, v1 = uv.y + uv.height * t1;
            const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            AddQuad(corners, uvs, color);
        }
    }
}

// Triangles share no vertices, so a fan repeats its centre in each one.
void UIMesh::AddTriangle(const Vector2 (&corners)[3], const Vector2 (&uvs)[3], Color32 color) {
    Part& p = Current();
    const int base = static_cast<int>(p.positions.size());
    for (int i = 0; i < 3; ++i) {
        p.positions.push_back({corners[i].x, corners[i].y, 0.0f});
        p.uvs.push_back(uvs[i]);
        p.colors.push_back(color);
        p.indices.push_back(base + i);
    }
}

void Graphic::Awake() {
    // Every graphic is placed by a rect.
    if (!dynamic_cast<RectTransform*>(&transform())) gameObject().AddComponent<RectTransform>();
}

// Although const, this adds a RectTransform when the object has none, so callers need not wait for
// Awake.
RectTransform& Graphic::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

// SetMaterial clears ownMaterial_, so the first write after it copies again and leaves the shared
// material untouched.
Material& Graphic::materialForWrite() {
    if (!material_ || !ownMaterial_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("UI/Default");
        ownMaterial_ = true;
    }
    return *material_;
}

// The factors multiply: a colour alpha of 0.8 under a group alpha of 0.5 draws at 0.4, with white
// tint and no material colour.
Color Graphic::DrawColor() const {
    Color c = color * tint_;
    if (material_ && material_->HasProperty("_Color")) c = c * material_->color();
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

// The whole rect counts as hit, including places where the graphic draws nothing.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera);
}

}  // namespace engine
