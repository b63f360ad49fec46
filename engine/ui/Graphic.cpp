#include <engine/ui/Graphic.h>

#include <engine/core/GameObject.h>
#include <engine/render/Material.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>

namespace engine {

UIMesh::Part& UIMesh::Current() {
    if (parts_.empty()) parts_.emplace_back();
    return parts_.back();
}

void UIMesh::UseTexture(const Texture* texture) {
    if (!parts_.empty() && parts_.back().texture == texture) return;
    if (!parts_.empty() && parts_.back().indices.empty()) {
        parts_.back().texture = texture;
        return;
    }
    parts_.emplace_back().texture = texture;
}

void UIMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
    Part& p = Current();
    const int base = static_cast<int>(p.positions.size());
    for (int i = 0; i < 4; ++i) {
        p.positions.push_back({corners[i].x, corners[i].y, 0.0f});
        p.uvs.push_back(uvs[i]);
        p.colors.push_back(color);
    }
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

RectTransform& Graphic::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

Material& Graphic::materialForWrite() {
    if (!material_ || !ownMaterial_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("UI/Default");
        ownMaterial_ = true;
    }
    return *material_;
}

Color Graphic::DrawColor() const {
    Color c = color * tint_;
    if (material_ && material_->HasProperty("_Color")) c = c * material_->color();
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera);
}

}  // namespace engine
