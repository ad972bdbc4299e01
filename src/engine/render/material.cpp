/*
 * Settles what a shader is drawn with. Resolve searches the draw's own block, then the material,
 * then the globals, and falls back on the shader's default. DrawsPass goes by keywords that are on
 * here or globally, so a global switch changes the passes of materials that were never touched.
 */
#include "engine/render/material.h"

namespace r47 {
namespace {

const PropertyId MainTextureId = "_MainTex";
const PropertyId MainColorId = "_Color";

struct DefaultMaterials {
    Dict<std::string, Ref<Material>> byShader;
};

}  // namespace

R47_CLASS(Material, Asset, Properties(MainTexture, MainColor));

// Reads the name through the member, since the parameter has been moved from.
Material::Material(Ref<Shader> shader) : shader_(std::move(shader)) { name = shader_->name; }

Ref<Material> Material::Default(std::string_view shaderName) {
    // The slot is empty on the first call for a name, and stays so if the constructor throws.
    Ref<Material>& material = AppState<DefaultMaterials>().byShader.GetOrAdd(shaderName);
    if (!material) {
        material = New<Material>(Shader::Find(shaderName));
    }
    return material;
}

Ref<Texture> Material::MainTexture() const { return GetTexture(MainTextureId); }

void Material::SetMainTexture(Ref<Texture> texture) {
    SetTexture(MainTextureId, std::move(texture));
}

Color Material::MainColor() const { return GetColor(MainColorId); }

void Material::SetMainColor(const Color& color) { SetColor(MainColorId, color); }

const ShaderValue& Material::Resolve(const Shader::Property& property,
                                     const PropertyBlock* block) const {
    const PropertyBlock* const sources[] = {block, this, &ShaderGlobals()};
    for (const PropertyBlock* source : sources) {
        if (const ShaderValue* value = source ? source->Find(property.fallback.id) : nullptr) {
            return *value;
        }
    }
    return property.fallback;
}

bool Material::UsesKeyword(PropertyId keyword) const {
    return IsKeywordEnabled(keyword) || ShaderGlobals().IsKeywordEnabled(keyword);
}

// One keyword of `when` is enough, and one of `unless` forbids: with `when` A, B and `unless` C,
// the pass is drawn with A on, but not with A and C.
bool Material::DrawsPass(const ShaderPass& pass) const {
    const auto used = [this](PropertyId keyword) { return UsesKeyword(keyword); };
    return (pass.when.IsEmpty() || pass.when.Exists(used)) && !pass.unless.Exists(used);
}

const ShaderValue* Material::FindDefault(PropertyId id) const {
    const Shader::Property* property = shader_->FindProperty(id);
    return property ? &property->fallback : nullptr;
}

}  // namespace r47
