// A material is a shader with values for its properties and keywords.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/shader.h"

namespace r47 {

// Copying one, `New<Material>(*other)`, gives a material that can be changed on its own.
class Material : public Asset, public ShaderSettings {
public:
    // Throws a NullError without a shader.
    explicit Material(Ref<Shader> shader);

    // The one plain material of a built-in shader, shared by all and so not to be changed.
    static Ref<Material> Default(std::string_view shaderName);

    const Ref<Shader>& shader() const { return shader_; }
    void SetShader(Ref<Shader> shader) { shader_ = &*shader; }
    bool HasProperty(PropertyId id) const { return shader_->FindProperty(id) != nullptr; }

    // "_MainTex" and "_Color".
    Ref<Texture> MainTexture() const;
    void SetMainTexture(Ref<Texture> texture);
    Color MainColor() const;
    void SetMainColor(const Color& color);

    // What the shader gets for one of its properties when it draws with `block`, which may be null.
    const ShaderValue& Resolve(const Shader::Property& property, const PropertyBlock* block) const;
    // Whether the keyword is on here or globally.
    bool UsesKeyword(PropertyId keyword) const;
    bool DrawsPass(const ShaderPass& pass) const;

    // Replaces the queue of the shader's first pass.
    std::optional<int> renderQueue;

private:
    const ShaderValue* FindDefault(PropertyId id) const override;

    Ref<Shader> shader_;
};

}  // namespace r47
