// Stands an animated character in the scene, plays one action on it and scales itself: the
// generals of the drill ground, the figures of a tutorial's map.
#pragma once

#include "bundles/material_pool.h"
#include "ui/widgets/model_container_core.h"

namespace r47 {

// What a character can be seen doing.
enum class ActionEnum {
    None,
    Idle,
    Run,
    Attack,
    Death,
    Charging,
    Controlled,
    Win,
    Skill,
    Attack2,
    Idle2,
    Run2,
    Skill2,
    Skill3,
    Hit,
    Idle3,
    Idle4,
    Idle5,
};

class AutoplayCharacterAnimation;

// A scene or window whose character models share their materials.
class IGetMaterialPool {
public:
    virtual MaterialPool& GetMaterialPool() = 0;
};

class CharacterContainer : public Component {
public:
    // For holders whose own scale is not above 0.
    static constexpr float GlobalScaleVal = 0.3F;

    float selfscaleVal = 0;
    // Loaded when the holder starts, unless a model was asked for before.
    std::string ModelName;
    std::string ModelLayerName = "Default";
    // Puts the model on the layer that the model views film.
    bool IsUI = false;
    ActionEnum StartAction = ActionEnum::Idle;
    // The parent of the model; the holder's own node when not set.
    Handle<Node> ModelTransform;
    // A node with a component that shares materials, when the scene has one.
    Handle<Node> GetMaterialPool;
    bool UsePool = false;

    ModelContainerCore& Core();
    Handle<Node> CurrGo() const { return core_ ? core_->CurrGo() : nullptr; }

    Handle<Node> SetModel(const std::string& modelName);
    Task<Handle<Node>> SetModelAsync(std::string modelName);
    void ChangeAction(ActionEnum actionEnum);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleLoadedModel(const Handle<Node>& go);

    Ref<ModelContainerCore> core_;
    Handle<AutoplayCharacterAnimation> autoplay_;
};

}  // namespace r47
