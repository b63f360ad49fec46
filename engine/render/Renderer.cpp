/*
 * Keeps a renderer's material and sorting state and turns them into what Draw needs: a sort key, a
 * texture, a blend mode and a tint. One pointer, sharedMaterial_, holds either the shared material
 * or the renderer's own, and ownMaterial_ tells which. The drawing helpers read through that
 * pointer and fall back to defaults when it is null.
 */
#include <engine/render/Renderer.h>

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/render/Graphics.h>
#include <engine/render/SortingLayer.h>

namespace engine {

Renderer::Renderer() : sharedMaterial_(Material::DefaultSprite()) {
    Graphics::EnsureInstalled();
}

// visible_ is left out, so a copy counts as not visible until the render walk marks it.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sharedMaterial_(other.sharedMaterial_),
      ownMaterial_(other.ownMaterial_),
      sortingLayerName_(other.sortingLayerName_),
      sortingLayerID_(other.sortingLayerID_),
      sortingOrder_(other.sortingOrder_) {
    if (ownMaterial_ && sharedMaterial_) sharedMaterial_ = std::make_shared<Material>(*sharedMaterial_);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_ = false;
}

// Once the flag is set, later calls return the same object and make no further copy. The reference
// can dangle after SetSharedMaterial or SetMaterial replaces the pointer.
Material& Renderer::material() {
    if (!ownMaterial_) {
        auto copy =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        copy->SetName(copy->name() + " (Instance)");
        sharedMaterial_ = std::move(copy);
        ownMaterial_ = true;
    }
    return *sharedMaterial_;
}

// The material is taken as the renderer's own without copying, so a caller that keeps the pointer
// still edits what is drawn. Null gives a fresh default material.
void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = material ? std::move(material) : std::make_shared<Material>();
    ownMaterial_ = true;
}

void Renderer::SetSortingLayerName(const std::string& name) {
    const int id = SortingLayer::NameToID(name);
    // Ids start at 0 for "Default"; a negative one means the name isn't registered.
    if (id < 0) {
        Log::Warningf("unknown sorting layer '{}' on '{}'; using Default", name, this->name());
        sortingLayerName_ = "Default";
        sortingLayerID_ = 0;
        return;
    }
    sortingLayerName_ = name;
    sortingLayerID_ = id;
}

void Renderer::SetSortingLayerID(int id) {
    const std::string name = SortingLayer::IDToName(id);
    if (name.empty()) {
        Log::Warningf("unknown sorting layer id {} on '{}'; using Default", id, this->name());
        sortingLayerName_ = "Default";
        sortingLayerID_ = 0;
        return;
    }
    sortingLayerName_ = name;
    sortingLayerID_ = id;
}

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vector3{0, 0, 0});
}

SortKey Renderer::MakeSortKey(const DrawList& list) const {
    SortKey key;
    // Looked up for each key rather than stored, so reordering the layers takes effect at the next
    // draw.
    key.layerValue = SortingLayer::GetLayerValueFromID(sortingLayerID_);
    key.order = sortingOrder_;
    key.queue = sharedMaterial_ ? sharedMaterial_->renderQueue : 3000;
    // Depth comes from the object's position, so all geometry drawn with this key sorts as one,
    // however far it reaches.
    key.depth = list.projection().Depth(transform().position());
    return key;
}

const Texture* Renderer::ResolveTexture(const Texture* fallback) const {
    if (sharedMaterial_) {
        // The raw pointer outlives tex because the material keeps its own reference; it holds
        // while that property stays set.
        if (auto tex = sharedMaterial_->mainTexture()) return tex.get();
    }
    return fallback;
}

BlendMode Renderer::blendMode() const {
    return sharedMaterial_ ? sharedMaterial_->blendMode() : BlendMode::Alpha;
}

Color Renderer::materialColor() const {
    return sharedMaterial_ ? sharedMaterial_->color() : Color::white;
}

}  // namespace engine
