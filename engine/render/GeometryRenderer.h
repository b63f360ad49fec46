#pragma once

#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/render/Renderer.h>

namespace engine {

// Free-form textured triangles in the object's local space: the effects that a shader would draw
// (force fields, glows, warped discs) built as meshes with per-vertex colour and texture coordinates.
// The texture is the material's "_MainTex" (untextured without one); the material's "_Color" tints it.
class GeometryRenderer : public Renderer {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;       // per vertex; missing entries read (0, 0)
    std::vector<Color> colors;     // per vertex; missing entries read white
    std::vector<int> triangles;    // three indices a triangle; out-of-range indices are skipped

    // A quad of `size` centred on the origin with the whole texture on it.
    void SetQuad(Vector2 size);

    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    std::vector<Vector3> worldScratch_;
    std::vector<Color32> colorScratch_;
};

}  // namespace engine
