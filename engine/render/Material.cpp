/*
 * Stores shader properties in one map per value type and derives the blend mode from the shader
 * name. Setters create or overwrite an entry, while getters return a default for a missing name
 * and never insert one. The maps are independent, so one name can hold a float and a colour at
 * once.
 */
#include <engine/render/Material.h>

namespace engine {

namespace {
// The match is case-sensitive and "Additive" is tested first, so a name holding both words adds.
// "Sprites/Default" matches neither and blends by alpha.
BlendMode BlendForShader(const std::string& shader) {
    if (shader.find("Additive") != std::string::npos) return BlendMode::Additive;
    if (shader.find("Multiply") != std::string::npos) return BlendMode::Multiply;
    return BlendMode::Alpha;
}
}  // namespace

// name_ is declared before shaderName_, so it copies the argument before the move empties it.
Material::Material(std::string shaderName) : name_(shaderName), shaderName_(std::move(shaderName)) {
    blend_ = BlendForShader(shaderName_);
}

void Material::SetShaderName(std::string shader) {
    shaderName_ = std::move(shader);
    // This replaces a mode given to SetBlendMode earlier; to keep an explicit mode, set it after
    // the shader.
    blend_ = BlendForShader(shaderName_);
}

bool Material::HasProperty(std::string_view name) const {
    return floats_.find(name) != floats_.end() || colors_.find(name) != colors_.end() ||
           vectors_.find(name) != vectors_.end() || vectorArrays_.find(name) != vectorArrays_.end() ||
           textures_.find(name) != textures_.end();
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::white : it->second;
}
void Material::SetColor(std::string_view name, Color value) {
    colors_[std::string(name)] = value;
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{0, 0, 0, 0} : it->second;
}
void Material::SetVector(std::string_view name, Vector4 value) {
    vectors_[std::string(name)] = value;
}

const std::vector<Vector4>& Material::GetVectorArray(std::string_view name) const {
    // The result is a reference, so a missing name needs an empty list that outlives the call.
    static const std::vector<Vector4> empty;
    auto it = vectorArrays_.find(name);
    return it == vectorArrays_.end() ? empty : it->second;
}
void Material::SetVectorArray(std::string_view name, std::vector<Vector4> values) {
    vectorArrays_[std::string(name)] = std::move(values);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    textures_[std::string(name)] = std::move(texture);
}

// Whole maps are replaced, so properties that just this material had are gone afterwards. The
// render queue comes along, but the blend mode stays.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    vectorArrays_ = other.vectorArrays_;
    textures_ = other.textures_;
    renderQueue = other.renderQueue;
}

// One instance for the whole program: a change to it shows on each renderer that still shares it.
std::shared_ptr<Material> Material::DefaultSprite() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Sprites/Default");
    return material;
}

}  // namespace engine
