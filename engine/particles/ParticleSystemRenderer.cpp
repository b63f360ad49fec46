/*
 * Turns the live particles of the ParticleSystem on the same object into quads for a draw list,
 * and reports a box around them. Draw makes one sort key for both batches and lets DrawTrails
 * finish before it begins the particle batch. Both loops read the system's parallel arrays by
 * index and refill one scratch Particle, which gives the current size and colour. Positions go
 * through the object's transform when the simulation space is Local and are used as they stand
 * when it is World.
 */
#include <engine/particles/ParticleSystemRenderer.h>

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>

namespace engine {

namespace {
// A square particle, turned any way, stays within half its diagonal of its centre.
constexpr float kHalfDiagonal = 0.70710678f;
}  // namespace

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    const Vector3 origin = transform().position();
    if (!ps || ps->particleCount() == 0) return Bounds(origin, Vector3{0, 0, 0});
    const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const auto& d = ps->data_;
    Bounds b;
    for (size_t i = 0; i < d.count; ++i) {
        Vector3 p{d.px[i], d.py[i], d.pz[i]};
        if (local) p = transform().TransformPoint(p);
        const float half = std::abs(d.startSize[i]) * 0.5f;
        // The first particle replaces the default box, so that box adds nothing to the result. One
        // particle of size 2 at (5, 0, 0) gives x from 4 to 6 and y from -1 to 1.
        if (i == 0) b = Bounds(p, Vector3{0, 0, 0});
        b.Encapsulate(p + Vector3{half, half, 0});
        b.Encapsulate(p - Vector3{half, half, 0});
    }
    return b;
}

void ParticleSystemRenderer::Draw(DrawList& list) {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particleCount() == 0) return;
    const SortKey key = MakeSortKey(list);
    if (ps->trails.enabled && trailMaterial_) DrawTrails(list, *ps, key);

    const Texture* texture = ResolveTexture(sprite_ ? sprite_->texture().get() : nullptr);
    // The sprite's uv only fits the sprite's own texture; when another one was resolved, the quad
    // shows the whole of it.
    const Rect uv = sprite_ && texture == sprite_->texture().get() ? sprite_->uv() : Rect{0, 0, 1, 1};
    const Color tint = materialColor();
    const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform& t = transform();
    const auto& d = ps->data_;
    Particle p;
    // Must follow DrawTrails, which begins a batch of its own on the same list.
    list.Begin(texture, blendMode(), key);
    for (size_t i = 0; i < d.count; ++i) {
        Vector3 at{d.px[i], d.py[i], d.pz[i]};
        if (local) at = t.TransformPoint(at);
        p.startLifetime = d.startLifetime[i];
        p.remainingLifetime = d.remaining[i];
        p.startSize = d.startSize[i];
        p.startColor = d.color[i];
        p.randomSeed = d.seed[i];
        const float size = p.GetCurrentSize(*ps);
        // Most of a dense stream of shots can be off the screen: those cost neither a colour nor a quad.
        if (list.projection().SeesNothingOf(at, std::abs(size) * kHalfDiagonal)) continue;
        const Color color = Color(p.GetCurrentColor(*ps)) * tint;
        // A particle's rotation turns it clockwise on screen; the list turns counter-clockwise.
        list.AddQuad(at, Vector2{size, size}, -d.rotation[i], uv, static_cast<Color32>(color));
    }
}

void ParticleSystemRenderer::DrawTrails(DrawList& list, const ParticleSystem& ps, const SortKey& key) {
    // Needs a trail material: Draw checks for one before calling.
    const Material& m = *trailMaterial_;
    const auto texture = m.mainTexture();
    list.Begin(texture.get(), m.blendMode(), key);
    const bool local = ps.main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform& t = transform();
    const auto& d = ps.data_;
    const Color tint = m.color();
    // One slot more than the trail can fill, for the particle's own position at the head.
    Vector3 points[ParticleTrailModule::kMaxPoints + 1];
    Particle p;
    for (size_t i = 0; i < d.count; ++i) {
        points[0] = {d.px[i], d.py[i], d.pz[i]};
        // Counts the head too, so below 2 there is no segment to draw, and n - 1 further down is
        // at least 1.
        const int n = 1 + ps.GetTrail(static_cast<int>(i), points + 1, ParticleTrailModule::kMaxPoints);
        if (n < 2) continue;
        p.startLifetime = d.startLifetime[i];
        p.remainingLifetime = d.remaining[i];
        p.startSize = d.startSize[i];
        p.startColor = d.color[i];
        p.randomSeed = d.seed[i];
        const float size = p.GetCurrentSize(ps);
        const Color32 color = static_cast<Color32>(Color(p.GetCurrentColor(ps)) * tint);
        if (local) {
            for (int k = 0; k < n; ++k) points[k] = t.TransformPoint(points[k]);
        }
        // One quad per segment, each end as wide as the width curve says at its place on the trail.
        for (int k = 0; k + 1 < n; ++k) {
            const Vector3 a = points[k];
            const Vector3 b = points[k + 1];
            // Length is taken in x/y only; a segment without any is skipped, which also avoids
            // dividing by zero.
            Vector2 dir{b.x - a.x, b.y - a.y};
            const float len = dir.magnitude();
            if (len <= 0) continue;
            // Unit vector across the segment: a direction of (3, 4) has length 5 and gives (-0.8,
            // 0.6, 0).
            const Vector3 side{-dir.y / len, dir.x / len, 0};
            // Places go by point index, not distance: with n = 5, segment k = 1 runs from 0.25 to
            // 0.5. The next one starts at 0.5, so widths agree at the joint.
            const float fa = static_cast<float>(k) / static_cast<float>(n - 1);
            const float fb = static_cast<float>(k + 1) / static_cast<float>(n - 1);
            const float wa = 0.5f * size * ps.trails.widthOverTrail.Evaluate(fa, 1);
            const float wb = 0.5f * size * ps.trails.widthOverTrail.Evaluate(fb, 1);
            const Vector3 corners[4] = {b - side * wb, a - side * wa, a + side * wa, b + side * wb};
            // The same fractions serve as u, which spreads the texture once over the whole ribbon.
            list.AddQuad(corners, Rect{fa, 0, fb - fa, 1}, color);
        }
    }
}

}  // namespace engine
