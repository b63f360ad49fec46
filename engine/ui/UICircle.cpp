/*
 * Builds a disc or ring from slices laid around the centre of the rect. PopulateMesh splits the
 * filled part of the turn into equal angles and asks RimFactor how far the rim stands at each one.
 * Game time is read once per mesh, so neighbouring slices compute the same point for the edge they
 * share and no gap opens between them.
 */
#include <engine/ui/UICircle.h>

#include <algorithm>
#include <cmath>

#include <engine/core/Mathf.h>
#include <engine/core/Time.h>
#include <engine/render/Material.h>
#include <engine/ui/RectTransform.h>

namespace engine {

float UICircle::RimFactor(float angle, float time) const {
    const Material* m = material().get();
    if (!m) return 1.0f;
    float factor = 1.0f;
    // The strength is a percentage: with 10 the factor swings between 0.9 and 1.1. With a wave
    // amount of 0 the angle drops out of the sine, so all rim points move together.
    const float waves = m->GetFloat("_WaveAmount");
    const float strength = m->GetFloat("_WaveStrength");
    // With no waves the whole rim breathes in and out.
    if (strength != 0.0f)
        factor += strength / 100.0f * std::sin(angle * waves + time * m->GetFloat("_WaveSpeed"));
    const float distort = m->GetFloat("_DistortAmount");
    // A cheap, smooth shake: two incommensurate sines per rim point, so it never repeats visibly.
    if (distort != 0.0f)
        factor +=
            distort / 100.0f * std::sin(angle * 7.0f + time * 13.0f) * std::cos(angle * 3.0f - time * 9.0f);
    // A negative factor would put the rim on the far side of the centre.
    return std::max(factor, 0.0f);
}

void UICircle::PopulateMesh(UIMesh& mesh) {
    const Rect area = rectTransform().rect();
    // Fewer than three slices cannot enclose an area over a full turn.
    const int steps = std::max(segments, 3);
    const float fill = Mathf::Clamp01(fillPercent / 100.0f);
    if (fill <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return;
    const Material* m = material().get();
    const float time = Time::time();
    const float scroll = m ? m->GetFloat("_TextureScrollYSpeed") * time : 0.0f;
    const Vector2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    const Vector2 radius{area.width * 0.5f, area.height * 0.5f};
    const float ring = thickness > 0.0f ? thickness : 0.0f;
    const Color32 c = DrawColor();
    mesh.UseTexture(nullptr);
    auto pointAt = [&](float angle, float inset) {
        const float f = RimFactor(angle, time);
        // A ring thicker than the radius stops at the centre instead of turning inside out.
        const float rx = std::max(radius.x * f - inset, 0.0f);
        const float ry = std::max(radius.y * f - inset, 0.0f);
        // Sine for x and cosine for y put angle 0 at the top and make it grow clockwise.
        return Vector2{centre.x + std::sin(angle) * rx, centre.y + std::cos(angle) * ry};
    };
    auto uvOf = [&](Vector2 p) {
        return Vector2{(p.x - area.x) / area.width, (p.y - area.y) / area.height + scroll};
    };
    const float turn = 2.0f * Mathf::PI * fill;
    // Rounded up so a small fill still gets a slice: 48 segments at 30 percent give ceil(14.4) =
    // 15. Those 15 share the 108 degrees evenly, 7.2 each, so the last one ends exactly at the
    // fill.
    const int count = std::max(1, static_cast<int>(std::ceil(static_cast<float>(steps) * fill)));
    for (int i = 0; i < count; ++i) {
        const float a0 = turn * static_cast<float>(i) / static_cast<float>(count);
        const float a1 = turn * static_cast<float>(i + 1) / static_cast<float>(count);
        const Vector2 o0 = pointAt(a0, 0.0f);
        const Vector2 o1 = pointAt(a1, 0.0f);
        if (ring <= 0.0f) {
            const Vector2 corners[3] = {centre, o0, o1};
            const Vector2 uvs[3] = {uvOf(centre), uvOf(o0), uvOf(o1)};
            mesh.AddTriangle(corners, uvs, c);
            continue;
        }
        const Vector2 i0 = pointAt(a0, ring);
        const Vector2 i1 = pointAt(a1, ring);
        const Vector2 corners[4] = {i0, o0, o1, i1};
        const Vector2 uvs[4] = {uvOf(i0), uvOf(o0), uvOf(o1), uvOf(i1)};
        mesh.AddQuad(corners, uvs, c);
    }
}

}  // namespace engine
