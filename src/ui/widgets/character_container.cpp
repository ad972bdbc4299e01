/*
 * Loads a character model through a ModelContainerCore and sets it in motion. Both the direct and
 * the awaited load end in HandleLoadedModel, which finds the animation component, hands over
 * shared materials, plays the current action and scales the holder.
 */
#include "ui/widgets/character_container.h"

#include "catalog/ac_characters.h"
#include "ui/widgets/gameplay_animators.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_ENUM(ActionEnum, None, Idle, Run, Attack, Death, Charging, Controlled, Win, Skill, Attack2,
         Idle2, Run2, Skill2, Skill3, Hit, Idle3, Idle4, Idle5);
R47_COMPONENT(CharacterContainer, Component,
              Optional(selfscaleVal, ModelName, ModelLayerName, IsUI, StartAction),
              Optional(ModelTransform, GetMaterialPool, UsePool));

ModelContainerCore& CharacterContainer::Core() {
    // Built on first use from the fields as they stand then. Changes to IsUI, ModelLayerName,
    // ModelTransform or UsePool after that have no effect on it.
    if (!core_) {
        const std::string layer =
            IsUI ? std::string(RenderTextureTool::RenderTextureLayerName) : ModelLayerName;
        core_ = New<ModelContainerCore>(ModelTransform ? ModelTransform : node(),
                                        AC_Characters::Container()->ConfigName, layer, UsePool);
    }
    return *core_;
}

Handle<Node> CharacterContainer::SetModel(const std::string& modelName) {
    const Handle<Node> go = Core().SetModel(modelName);
    HandleLoadedModel(go);
    return go;
}

Task<Handle<Node>> CharacterContainer::SetModelAsync(std::string modelName) {
    const Handle<Node> go = co_await Core().SetModelAsync(modelName);
    HandleLoadedModel(go);
    co_return go;
}

void CharacterContainer::HandleLoadedModel(const Handle<Node>& go) {
    if (!go) {
        return;
    }
    autoplay_ = go->GetOrAddComponent<AutoplayCharacterAnimation>();
    if (GetMaterialPool) {
        if (const Handle<IGetMaterialPool> pool =
                GetMaterialPool->GetComponent<IGetMaterialPool>()) {
            // Only this kind of animator takes a material pool; others play without one.
            if (auto* baked = dynamic_cast<AnimMapBasedAnimator*>(autoplay_->Animator())) {
                baked->SetMaterialPool(&pool->GetMaterialPool());
            }
        }
    }
    ChangeAction(StartAction);
    // Scales the holder's own node, not the model.
    node()->SetLocalScale(selfscaleVal > 0 ? selfscaleVal : GlobalScaleVal);
}

void CharacterContainer::ChangeAction(ActionEnum actionEnum) {
    // Remembered even while no model is there, so an action chosen during loading is played once
    // HandleLoadedModel runs.
    StartAction = actionEnum;
    if (autoplay_) {
        autoplay_->Play(actionEnum);
    }
}

void CharacterContainer::Start() {
    // A model requested before Start must not be replaced by the default one.
    if (!ModelName.empty() && Core().TargetModelName().empty()) {
        SetModelAsync(ModelName);
    }
}

void CharacterContainer::OnDestroy() {
    // Asks the field and not Core(), which would build a container just to tear it down.
    if (core_) {
        core_->OnDestroy();
    }
}

}  // namespace r47
