#pragma once

#include <memory>
#include <span>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Component.h>
#include <engine/core/Rect.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;

// The triangles a graphic draws, in its rect's local space, one part per texture.
class UIMesh {
public:
    struct Part {
        const Texture* texture = nullptr;
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<Color32> colors;
        std::vector<int> indices;
    };

    // Empties the mesh but keeps its parts' storage, so a mesh refilled every frame allocates nothing once
    // it has grown to its graphics' size.
    void Clear();
    // Starts a part drawn with `texture` (none: untextured), unless the current part already uses it.
    void UseTexture(const Texture* texture);
    // A quad from its corners (bottom-left, bottom-right, top-right, top-left) and the matching uvs.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);
    void AddQuad(const Rect& area, const Rect& uv, Color32 color);
    // The same, but a quad larger than kMaxQuadSide canvas units goes in as a grid of smaller quads:
    // images that sample a large atlas page use it (the software renderer's texture steps overflow across
    // big triangles).
    void AddQuadGrid(const Rect& area, const Rect& uv, Color32 color);
    static constexpr float kMaxQuadSide = 128.0f;
    void AddTriangle(const Vector2 (&corners)[3], const Vector2 (&uvs)[3], Color32 color);
    std::span<const Part> parts() const { return {parts_.data(), used_}; }

private:
    Part& Current();
    Part& Append();
    std::vector<Part> parts_;  // the first used_ are in use; the rest keep their storage for later
    size_t used_ = 0;
};

// Base of everything a canvas draws: a colour, a hit-test switch and the geometry it puts into its rect.
// The colour drawn is `color` times the tint that selectables and toggles set and the material's "_Color",
// with the alpha of the canvas groups above multiplied in.
// A graphic may carry a material: its blend mode and "_MainTex" apply to the draw, and its named float
// properties drive the animated looks of graphics that read them (UICircle's waves, scrolling and
// distortion). Several graphics may share one material; `materialForWrite` gives this graphic its own copy.
class Graphic : public Component {
public:
    Color color = Color::white;
    // Whether pointers hit this graphic (and so the objects above it).
    bool raycastTarget = true;

    // None draws with alpha blending and the mesh's own texture.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownMaterial_ = false;
    }
    // This graphic's own material: a copy of the shared one made on first use (a fresh default material
    // when there is none), so that setting its properties changes no other graphic.
    Material& materialForWrite();

    // The colour set by a selectable's transition or a toggle's check mark, on top of `color`.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform& rectTransform() const;
    // The nearest canvas above, or none when the graphic is outside any canvas.
    Canvas* canvas() const;
    // The colour with tint and group alpha applied: what is drawn.
    Color DrawColor() const;

    // Whether the screen point lies on this graphic, as seen through `camera` (none for overlays).
    virtual bool Raycast(Vector2 screenPoint, const Camera* camera) const;
    // Fills `mesh` with this graphic's geometry for the current frame.
    virtual void PopulateMesh(UIMesh& mesh) = 0;

    void Awake() override;

private:
    Color tint_ = Color::white;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

}  // namespace engine
