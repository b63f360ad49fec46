#pragma once

#include <memory>
#include <string>

#include <engine/core/Component.h>
#include <engine/render/Bounds.h>
#include <engine/render/DrawList.h>
#include <engine/render/Material.h>

namespace engine {

// Base of everything drawn in the world: a shared material (or its own copy), a sorting layer and an
// order within it. The renderer is drawn while it is enabled on an active object; each camera asks it to
// put its geometry into the camera's draw list. Derive and implement Draw to add a kind of renderer.
class Renderer : public Component {
public:
    Renderer();
    // A copy shares the shared material; when the original had its own material, the copy gets its own
    // copy of it, so tinting one clone never tints another.
    Renderer(const Renderer& other);

    // The material several renderers may share; changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one named "<name> (Instance)",
    // which then replaces the shared one for this renderer only.
    Material& material();
    void SetMaterial(std::shared_ptr<Material> material);
    bool hasOwnMaterial() const { return ownMaterial_; }

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    // An unknown name logs a warning and keeps "Default".
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The world-space box around what the renderer draws.
    virtual Bounds bounds() const;
    // Whether a camera drew it in the last rendered frame.
    bool isVisible() const { return visible_; }

    // Adds this renderer's geometry for the camera of `list`. Engine: called by the render walk.
    virtual void Draw(DrawList& list) = 0;

    // The sort key at this renderer's depth for the list's camera.
    SortKey MakeSortKey(const DrawList& list) const;
    // The texture and blend that the material asks for, over `fallback` (the sprite's texture).
    const Texture* ResolveTexture(const Texture* fallback) const;
    BlendMode blendMode() const;
    // The material's "_Color", white without a material.
    Color materialColor() const;

    // Engine: set by the render walk.
    void SetVisibleInternal(bool v) { visible_ = v; }

private:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownMaterial_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    bool visible_ = false;
};

}  // namespace engine
