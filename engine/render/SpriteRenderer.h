#pragma once

#include <memory>

#include <engine/core/Color.h>
#include <engine/render/Renderer.h>
#include <engine/render/Sprite.h>

namespace engine {

// Draws a sprite as a quad through the object's whole transform: rotation about x or y foreshortens it,
// as a banking ship does. The colour multiplies the sprite (and the material's "_Color").
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    // World-space bounds of the transformed quad; a point at the position without a sprite.
    Bounds bounds() const override;
    // The sprite's local bounds scaled by the object's scale (no rotation).
    Bounds localBounds() const;

    void Draw(DrawList& list) override;

    // The quad's world corners (bottom-left, bottom-right, top-right, top-left); false without a sprite.
    bool WorldCorners(Vector3 (&corners)[4]) const;

private:
    std::shared_ptr<Sprite> sprite_;
};

// The stand-in for a 3D model renderer: the model is drawn as a sprite, tinted by its material's "_Color"
// (a material "_MainTex" replaces the sprite's texture). Ships and planets use it where a model was meant.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
