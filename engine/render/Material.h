#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Vector4.h>
#include <engine/render/Texture.h>

namespace engine {

// How a draw combines with what is already on screen.
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// A named set of shader properties that the draw routines read. Several renderers share one material
// (Renderer::sharedMaterial); a renderer's own copy (Renderer::material) is made on first use.
// Well-known properties: "_Color" tints every vertex, "_MainTex" replaces the sprite's texture,
// "_Ramp" is a colour ramp for effects that map brightness to colour. Copies are deep for values and
// share textures.
class Material {
public:
    explicit Material(std::string shaderName = "Sprites/Default");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shader);
    // Derived from the shader name ("Additive" anywhere in it adds), unless set explicitly.
    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode mode) { blend_ = mode; }
    // Among renderers of the same sorting layer and order, a higher queue draws later.
    int renderQueue = 3000;

    bool HasProperty(std::string_view name) const;

    float GetFloat(std::string_view name) const;  // 0 when not set
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

    Color GetColor(std::string_view name) const;  // white when not set
    void SetColor(std::string_view name, Color value);
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    Vector4 GetVector(std::string_view name) const;  // zero when not set
    void SetVector(std::string_view name, Vector4 value);

    const std::vector<Vector4>& GetVectorArray(std::string_view name) const;  // empty when not set
    void SetVectorArray(std::string_view name, std::vector<Vector4> values);

    std::shared_ptr<Texture> GetTexture(std::string_view name) const;  // none when not set
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    // Copies every property of `other` (not the name or shader).
    void CopyPropertiesFromMaterial(const Material& other);

    // The material every renderer starts with.
    static std::shared_ptr<Material> DefaultSprite();

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    std::string name_;
    std::string shaderName_;
    BlendMode blend_ = BlendMode::Alpha;
    Map<float> floats_;
    Map<Color> colors_;
    Map<Vector4> vectors_;
    Map<std::vector<Vector4>> vectorArrays_;
    Map<std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
