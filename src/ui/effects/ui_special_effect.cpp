/*
 * Gives graphics a saturation, a light, a colour and a second texture through one shader. Each
 * setter has two routes. With a pool, FromPool reads the values the graphic already has, lets the
 * setter change its own and hands the result to the pool; without one, CheckCreateMaterial gives
 * the graphic a material of its own, which the setter writes in place. FillWithMaterial and
 * ApplyMaterial mirror each other and must cover the same properties, or a value would be lost on
 * the way through the pool.
 */
#include "ui/effects/ui_special_effect.h"

#include "engine/math/random.h"
#include "engine/render/material.h"

namespace r47 {

R47_COMPONENT(UIGenerateUV, MeshModifier, Optional(uv));
R47_COMPONENT(UIEffectOwnMaterial, Component);

namespace {

using Consts = UISpecialEffectProperties::Consts;

// Differences under a thousandth count as equal: 0.5 and 0.5004 match, 0.5 and 0.502 do not.
bool Near(float a, float b) { return std::abs(a - b) < 0.001F; }

}  // namespace

// A property added to ApplyMaterial has to be compared here too, or two different looks would pass
// for the same one. Properties of another class never match, as the cast gives null.
bool UISpecialEffectProperties::CheckMaterial(const IMaterialProperties& other) const {
    const auto* effect = dynamic_cast<const UISpecialEffectProperties*>(&other);
    return effect && effect->MainTex == MainTex && effect->Shader == Shader &&
           Near(effect->ImageSaturation, ImageSaturation) && Near(effect->ImageLight, ImageLight) &&
           effect->MultiplyTex == MultiplyTex && effect->Color == Color;
}

Ref<Material> UISpecialEffectProperties::MakeMaterial(const std::string& matName) const {
    const auto material = New<Material>(Shader);
    material->name = matName;
    return ApplyMaterial(material);
}

Ref<IMaterialProperties> UISpecialEffectProperties::FillWithMaterial(
    const Ref<Material>& material) {
    Shader = material->shader();
    MainTex = material->GetTexture(Consts::MainTex);
    ImageSaturation = material->GetFloat(Consts::ImageSaturation);
    ImageLight = material->GetFloat(Consts::ImageLight);
    Color = material->GetColor(Consts::ImageColor);
    MultiplyTex = material->GetTexture(Consts::MultiplyTex);
    return this;
}

// These properties reach a graphic through a material only, so a call here is an error and not a
// silent no-op.
void UISpecialEffectProperties::UpdatePropertyBlock(PropertyBlock&) const {
    throw Error("UISpecialEffectProperties has no property block");
}

// Hands back the caller's own reference, so the result must not outlive the variable passed in;
// MakeMaterial copies it on return.
const Ref<Material>& UISpecialEffectProperties::ApplyMaterial(const Ref<Material>& material) const {
    material->SetTexture(Consts::MainTex, MainTex);
    material->SetFloat(Consts::ImageSaturation, ImageSaturation);
    material->SetFloat(Consts::ImageLight, ImageLight);
    material->SetColor(Consts::ImageColor, Color);
    material->SetTexture(Consts::MultiplyTex, MultiplyTex);
    return material;
}

void UIGenerateUV::ModifyMesh(GraphicMesh& mesh) {
    // Stops at the shorter list: with six vertices and four entries, the last two vertices keep
    // their effectUv.
    for (int i = 0; i < mesh.vertices.Count() && i < uv.Count(); ++i) {
        mesh.vertices[i].effectUv = uv[i];
    }
}

namespace UISpecialEffectExtension {

Ref<r47::Shader> EffectShader() { return Shader::Find(Consts::ShaderName); }

bool UsesEffectShader(const Handle<Graphic>& target) {
    const Ref<Material>& material = target->material();
    return material && material->shader()->name == Consts::ShaderName;
}

const Ref<Material>& CheckCreateMaterial(const Handle<Graphic>& target) {
    const Handle<UIEffectOwnMaterial> own =
        target->node()->GetOrAddComponent<UIEffectOwnMaterial>();
    // The recorded material counts only while the graphic still shows it. After ResetSpecialEffect
    // or a pool has replaced it, a new one is made.
    if (own->graphic == target && target->material() && own->material == target->material().Get()) {
        return target->material();
    }
    // Copying an effect material keeps the values set so far, and leaves the source unchanged for
    // other graphics that may show it.
    const Ref<Material> material = UsesEffectShader(target) ? New<Material>(*target->material())
                                                            : New<Material>(EffectShader());
    material->name = Format("Img(Clone){0}", Random::Range(0, 100));
    target->SetMaterial(material);
    own->graphic = target;
    own->material = material;
    return target->material();
}

void FromPool(const Handle<Graphic>& target, MaterialPool& pool,
              const Action<UISpecialEffectProperties&>& propertiesSet) {
    const auto properties = New<UISpecialEffectProperties>();
    // Effects set before, through this pool or not, stay.
    if (UsesEffectShader(target)) {
        properties->FillWithMaterial(target->material());
    }
    // Runs after the fill, which overwrites the properties and would undo the setter's change. The
    // shader comes last because properties that were not filled have not been given one.
    propertiesSet(*properties);
    properties->Shader = EffectShader();
    pool.Apply(target, properties);
}

void SetSaturation(const Handle<Graphic>& target, float saturation, MaterialPool* pool) {
    saturation = Clamp01(saturation);
    if (pool) {
        // The lambda holds locals by reference, which works because FromPool calls it before
        // returning. An action kept for later would need copies.
        FromPool(target, *pool, Unowned([&](UISpecialEffectProperties& properties) {
                     properties.ImageSaturation = saturation;
                 }));
    } else {
        CheckCreateMaterial(target)->SetFloat(Consts::ImageSaturation, saturation);
        target->SetMeshDirty();
    }
}

void SetSaturationWhitColor(const Handle<Graphic>& target, Color color, float saturation,
                            MaterialPool* pool) {
    saturation = Clamp01(saturation);
    if (pool) {
        FromPool(target, *pool, Unowned([&](UISpecialEffectProperties& properties) {
                     properties.ImageSaturation = saturation;
                     properties.Color = color;
                 }));
    } else {
        const Ref<Material>& material = CheckCreateMaterial(target);
        material->SetFloat(Consts::ImageSaturation, saturation);
        material->SetColor(Consts::ImageColor, color);
        target->SetMeshDirty();
    }
}

// Light is not clamped as saturation is, since values above 1 are in use: a pressed ButtonEffect
// passes 1.6.
void SetLight(const Handle<Graphic>& target, float light, MaterialPool* pool) {
    if (pool) {
        FromPool(target, *pool, Unowned([&](UISpecialEffectProperties& properties) {
                     properties.ImageLight = light;
                 }));
    } else {
        CheckCreateMaterial(target)->SetFloat(Consts::ImageLight, light);
        target->SetMeshDirty();
    }
}

void SetMultiplyTex(const Handle<Graphic>& target, Ref<Texture> tex, MaterialPool* pool) {
    // The modifier writes nothing while its uv list is empty, so the coordinates for the second
    // texture have to be put there separately.
    target->node()->GetOrAddComponent<UIGenerateUV>();
    if (pool) {
        FromPool(target, *pool, Unowned([&](UISpecialEffectProperties& properties) {
                     properties.MultiplyTex = tex;
                 }));
    } else {
        CheckCreateMaterial(target)->SetTexture(Consts::MultiplyTex, tex);
        target->SetMeshDirty();
    }
}

// Takes off all the effects at once, unlike the setters, which keep the others. A later setter
// finds no material to read and starts from the defaults.
void ResetSpecialEffect(const Handle<Graphic>& target, MaterialPool*) {
    // With a pool the pool keeps its material; without one the graphic's own goes with it.
    if (target->material()) {
        target->SetMaterial(nullptr);
    }
}

}  // namespace UISpecialEffectExtension

}  // namespace r47
