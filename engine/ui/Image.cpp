/*
 * Turns sprites and textures into quads, or into a fan of triangles for radial fills. Image takes
 * its rect and the sprite's uvs, may shrink the rect to the sprite's aspect, picks the texture and
 * then draws the whole area or the filled part of it. Each cut is made by the same fractions in
 * rect and uv, so a partial fill uncovers the picture instead of squeezing it. RawImage puts its
 * whole texture region on one quad.
 */
#include <engine/ui/Image.h>

#include <algorithm>
#include <cmath>

#include <engine/core/Mathf.h>
#include <engine/render/Sprite.h>
#include <engine/ui/RectTransform.h>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

namespace {
// The largest centred rect with the sprite's aspect. A square sprite in a 200 by 100 area becomes
// 100 wide and moves right by 50. Empty sizes return the area unchanged, which also avoids
// dividing by zero.
Rect FitAspect(const Rect& area, const Sprite& sprite) {
    const Vector2 size = sprite.worldSize();
    if (size.x <= 0.0f || size.y <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return area;
    const float spriteAspect = size.x / size.y;
    const float areaAspect = area.width / area.height;
    Rect r = area;
    if (spriteAspect > areaAspect) {
        r.height = area.width / spriteAspect;
        r.y = area.y + (area.height - r.height) * 0.5f;
    } else {
        r.width = area.height * spriteAspect;
        r.x = area.x + (area.width - r.width) * 0.5f;
    }
    return r;
}

// Maps a point in 0..1 fractions into a rect. AddRadial uses it on the area and the uv with the
// same fractions.
Vector2 Along(const Rect& r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}
}  // namespace

void Image::PopulateMesh(UIMesh& mesh) {
    Rect area = rectTransform().rect();
    const Rect uv = sprite ? sprite->uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (sprite && preserveAspect) area = FitAspect(area, *sprite);
    // The texture has to be chosen before any geometry is added, or the triangles would join the
    // previous part.
    mesh.UseTexture(sprite ? sprite->texture().get() : nullptr);
    const Color32 c = DrawColor();
    if (type == Type::Simple) {
        mesh.AddQuadGrid(area, uv, c);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, area, uv, c);
        return;
    }
    // Linear fills cut the quad at the fill line, in rect and uv alike.
    float t0 = 0.0f;
    float t1 = fillAmount_;
    // From the far side the filled range is mirrored: an amount of 0.25 covers 0.75 to 1.
    if (fillOrigin == 1) {
        t0 = 1.0f - fillAmount_;
        t1 = 1.0f;
    }
    Rect a = area;
    Rect u = uv;
    if (fillMethod == FillMethod::Horizontal) {
        a = Rect::MinMaxRect(area.x + area.width * t0, area.yMin(), area.x + area.width * t1, area.yMax());
        u = Rect::MinMaxRect(uv.x + uv.width * t0, uv.yMin(), uv.x + uv.width * t1, uv.yMax());
    } else {
        a = Rect::MinMaxRect(area.xMin(), area.y + area.height * t0, area.xMax(), area.y + area.height * t1);
        u = Rect::MinMaxRect(uv.xMin(), uv.y + uv.height * t0, uv.xMax(), uv.y + uv.height * t1);
    }
    mesh.AddQuadGrid(a, u, c);
}

void Image::AddRadial(UIMesh& mesh, const Rect& area, const Rect& uv, Color32 color) const {
    // A fan of triangles from the centre, walking the rect's outline from the origin side; each step
    // covers at most an eighth of the turn so the outline points stay on the rect's edges.
    const float startAngle[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left (degrees)
    const float start = startAngle[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill walks them downwards.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * fillAmount_;
    // Dividing by the larger component pushes the direction out to the edge of the unit square: 0
    // degrees gives (1, 0.5) and 45 degrees the corner (1, 1). The divisor is at least about 0.7,
    // so it is never zero.
    auto outline = [](float degrees) {
        const float rad = degrees * Mathf::Deg2Rad;
        const float dx = std::cos(rad);
        const float dy = std::sin(rad);
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        return Vector2{0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
    };
    const Vector2 centre{0.5f, 0.5f};
    // Origins sit on edge midpoints, so 45-degree steps land exactly on the corners.
    for (int step = 0; 45.0f * static_cast<float>(step) < sweep; ++step) {
        const float from = 45.0f * static_cast<float>(step);
        // The last step is cut at the sweep: an amount of 0.3 sweeps 108 degrees in steps of 45,
        // 45 and 18.
        const float to = std::min(from + 45.0f, sweep);
        const Vector2 p0 = outline(start + dir * from);
        const Vector2 p1 = outline(start + dir * to);
        const Vector2 corners[3] = {Along(area, centre), Along(area, p0), Along(area, p1)};
        const Vector2 uvs[3] = {Along(uv, centre), Along(uv, p0), Along(uv, p1)};
        mesh.AddTriangle(corners, uvs, color);
    }
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    mesh.UseTexture(texture.get());
    mesh.AddQuad(rectTransform().rect(), uvRect, DrawColor());
}

}  // namespace engine
