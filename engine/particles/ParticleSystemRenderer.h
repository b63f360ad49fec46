#pragma once

#include <memory>
#include <vector>

#include <engine/render/Renderer.h>
#include <engine/render/Sprite.h>

namespace engine {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object as camera-facing quads, all in one batch of
// the draw list, with the renderer's material (its "_MainTex", else the sprite's texture, else plain
// quads). With the trail module on and a trail material set, the trails go first, in a second batch
// of ribbons that narrow along the trail's width curve.
class ParticleSystemRenderer : public Renderer {
public:
    // The picture of one particle; may be none (then the material's texture or a plain quad).
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Material>& trailMaterial() const { return trailMaterial_; }
    void SetTrailMaterial(std::shared_ptr<Material> material) { trailMaterial_ = std::move(material); }

    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    void DrawTrails(DrawList& list, const ParticleSystem& ps, const SortKey& key);

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Material> trailMaterial_;
};

}  // namespace engine
