// How character models move, in battle and in windows: a baked crowd figure plays the clip of an
// action through a shared material whose shader reads the game's clock, and a hero's model plays
// its clips on an animator that only its owner's time steps move, so that it follows the battle's
// game time. AutoplayCharacterAnimation moves one in a window by the frame's time.
#pragma once

#include "bundles/material_pool.h"
#include "engine/assets/asset.h"
#include "ui/widgets/character_container.h"

namespace r47 {

class Animator;
class AnimationClip;
class MeshRenderer;
class Model;
class Shader;

class IGameplayAnimator {
public:
    virtual void PlayAnimation(ActionEnum actionEnum) = 0;
    virtual void PauseAnimation() = 0;
    virtual void OnAnimationDeltaTime(float deltaTime) = 0;

protected:
    ~IGameplayAnimator() = default;
};

// "Idle" for Idle, and so on; "None" for a value beyond the list.
std::string ActionName(ActionEnum action);

// The look of one baked clip of one model: who shares a material, and the times of each figure.
class AnimMapMaterialProperties final : public IMaterialProperties {
public:
    struct Consts {
        static constexpr const char* AnimStartTime = "_AnimStartTime";
        static constexpr const char* AnimEndTime = "_AnimEndTime";
        static constexpr const char* MainTex = "_MainTex";
        static constexpr const char* AnimMap = "_AnimMap";
        static constexpr const char* AnimLen = "_AnimLen";
        static constexpr const char* AnimGlobalTime = "_AnimGlobalTime";
        static constexpr const char* DisableShadowKeyword = "DisableSimpleShadow";
    };

    // The same shader, textures and shadow, and lengths within a thousandth of a second; the
    // times are each figure's own.
    bool CheckMaterial(const IMaterialProperties& other) const override;
    Ref<Material> MakeMaterial(const std::string& matName) const override;
    Ref<IMaterialProperties> FillWithMaterial(const Ref<Material>& material) override;
    bool UsePropertyBlock() const override { return true; }
    void UpdatePropertyBlock(PropertyBlock& block) const override;
    Ref<Material> ApplyMaterial(const Ref<Material>& material) const;

    Ref<Shader> Shader;
    Ref<Texture> MainTex;
    Ref<Texture> AnimMap;
    float AnimLen = 0;
    float AnimStartTime = 0;
    float AnimEndTime = 0;
    bool DisableShadow = false;
};

// Plays a baked figure's clips. Entry i of AnimMapClips is the clip of the action of value i; a
// model's template gives none, and they are read from its baked clips of the actions' names.
class AnimMapBasedAnimator final : public Component, public IGameplayAnimator {
public:
    // A model's clip is baked when it is first played.
    struct AnimMapClip {
        Ref<Texture> AminTexture;
        float Duration = 0;
        std::string bakeFrom;
    };

    // The clock of every baked figure; a battle sets it to its game time each frame.
    static void SetGlobalTime(float time);

    List<AnimMapClip> AnimMapClips;

    // Plays from 0 on and on.
    void PlayAnimation(ActionEnum actionEnum) override;
    void PlayAnimation(ActionEnum actionEnum, float startTime, float endTime);
    void PauseAnimation() override;
    // The global clock moves baked figures.
    void OnAnimationDeltaTime(float) override {}
    // Without a pool each clip played makes a material of its own.
    void SetMaterialPool(MaterialPool* pool) { materialPool_ = pool; }
    bool IsBaked() const { return static_cast<bool>(renderer_); }
    Ref<Material> SharedMaterial() const;

protected:
    void Awake() override;

private:
    Ref<AnimMapMaterialProperties> GetAnimationProperties(ActionEnum action, float startTime,
                                                          float endTime);
    const AnimMapClip* GetClip(int index);
    void ApplyProperties(const Ref<AnimMapMaterialProperties>& properties);

    Handle<MeshRenderer> renderer_;
    MaterialPool* materialPool_ = nullptr;
    Ref<Model> model_;
};

// The sounds of a hero's actions: a JSON object of action names and sound names.
class ActionSoundConfig : public Asset {
public:
    std::string HeroName;
    std::string SoundInfo = "{}";

    const Dict<std::string, std::string>& SoundMap();
    void PlaySound(ActionEnum actionEnum);

private:
    std::optional<Dict<std::string, std::string>> soundMap_;
};

// Plays a hero model's clips, entry i of Clips for the action of value i, on its animator, which
// moves only by OnAnimationDeltaTime. A template that lists no clips takes the model's clips of
// the actions' names.
class CharacterGraphAnimator final : public Component, public IGameplayAnimator {
public:
    float OverrideRunSpeed = 1;
    List<Ref<AnimationClip>> Clips;
    Ref<ActionSoundConfig> SoundConfig;

    void PlayAnimation(ActionEnum actionEnum) override;
    void PauseAnimation() override { isPlaying_ = false; }
    void OnAnimationDeltaTime(float deltaTime) override;
    // The "_Shadow" of the body's own materials: the children "SG_MX…" with a skinned mesh.
    void SetBodyMatShadow(bool isShadow);
    // Logs which actions have a clip.
    void InspectClips();
    bool IsPlaying() const { return isPlaying_; }
    float Speed() const { return speed_; }

protected:
    void Awake() override { SetUp(); }

private:
    void SetUp();

    Handle<Animator> animator_;
    float speed_ = 1;
    bool isPlaying_ = false;
    bool isInited_ = false;
};

// Plays one action on the model of its node, by the frame's time.
class AutoplayCharacterAnimation : public Component {
public:
    ActionEnum ActionToPlay = ActionEnum::Idle;
    float Speed = 1;
    bool PlayOnEnable = false;

    IGameplayAnimator* Animator() const;
    void Play();
    void Play(ActionEnum action);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Handle<Component> animator_;
};

// The model's own animator: a hero's graph or a baked figure's clips, found on the node or made
// for what the model has; null for a node without a model.
IGameplayAnimator* FindOrAddGameplayAnimator(const Handle<Node>& model);

}  // namespace r47
