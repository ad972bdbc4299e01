// Greying, tinting, lightening and a multiplied texture for interface graphics, through the effect
// shader: on a material of the graphic's own, or on materials that a pool shares between graphics
// that look alike.
#pragma once

#include "bundles/material_pool.h"

namespace r47 {

class Material;
class Shader;

class UISpecialEffectProperties : public IMaterialProperties {
public:
    struct Consts {
        static constexpr std::string_view ShaderName = "ReZizizo/UI/UISpecialEffect";
        static constexpr std::string_view MainTex = "_MainTex";
        static constexpr std::string_view ImageColor = "_Color";
        static constexpr std::string_view ImageSaturation = "_ImageSaturation";
        static constexpr std::string_view ImageLight = "_ImageLight";
        static constexpr std::string_view MultiplyTex = "_MultiplyTex";
    };

    Ref<Shader> Shader;
    Ref<Texture> MainTex;
    Color Color{1, 1, 1, 1};
    float ImageSaturation = 1;
    float ImageLight = 1;
    Ref<Texture> MultiplyTex;

    bool CheckMaterial(const IMaterialProperties& other) const override;
    Ref<Material> MakeMaterial(const std::string& matName) const override;
    Ref<IMaterialProperties> FillWithMaterial(const Ref<Material>& material) override;
    bool UsePropertyBlock() const override { return false; }
    void UpdatePropertyBlock(PropertyBlock& block) const override;

    const Ref<Material>& ApplyMaterial(const Ref<Material>& material) const;
};

// On a graphic's mesh, the multiplied texture's coordinates run from 0 to 1 over the whole quad.
class UIGenerateUV : public MeshModifier {
public:
    List<Vector2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

    void ModifyMesh(GraphicMesh& mesh) override;
};

// Remembers the effect material that the graphic at this node was given for itself alone. A copy of
// the node does not take it over, so the copy gets one of its own before its first change.
class UIEffectOwnMaterial : public Component {
public:
    Handle<Graphic> graphic;
    Handle<Material> material;
};

// Each takes a pool, or none for a material of the graphic's own.
namespace UISpecialEffectExtension {

Ref<r47::Shader> EffectShader();
bool UsesEffectShader(const Handle<Graphic>& target);

// 0 is grey, 1 unchanged; clamped to that.
void SetSaturation(const Handle<Graphic>& target, float saturation, MaterialPool* pool = nullptr);
void SetSaturationWhitColor(const Handle<Graphic>& target, Color color, float saturation,
                            MaterialPool* pool = nullptr);
void SetLight(const Handle<Graphic>& target, float light, MaterialPool* pool = nullptr);
void SetMultiplyTex(const Handle<Graphic>& target, Ref<Texture> tex, MaterialPool* pool = nullptr);
// Back to the default material; one of the graphic's own is dropped.
void ResetSpecialEffect(const Handle<Graphic>& target, MaterialPool* pool = nullptr);

// Gives the graphic a material of its own with the effect shader, unless it has one. An effect
// material that it shares, with a pool, a template or other graphics, is copied first, so that its
// effects stay and the others keep their look.
const Ref<Material>& CheckCreateMaterial(const Handle<Graphic>& target);
void FromPool(const Handle<Graphic>& target, MaterialPool& pool,
              const Action<UISpecialEffectProperties&>& propertiesSet);

}  // namespace UISpecialEffectExtension

}  // namespace r47
