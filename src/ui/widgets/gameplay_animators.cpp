/*
 * Plays character actions, chosen by an ActionEnum, on two kinds of model behind one interface.
 * Baked figures get a material with the clip's animation texture and a start and end time, while
 * models with an Animator have their clip stepped by hand. FindOrAddGameplayAnimator picks the
 * kind that fits a model and adds it if needed, and AutoplayCharacterAnimation uses it to start an
 * action and pass on the time of each frame. Both kinds look clips up by the action's number, so
 * the enum, the name table and the clip lists must keep the same order.
 */
#include "ui/widgets/gameplay_animators.h"

#include <cmath>

#include "core/audio_manager.h"
#include "engine/animation/animator.h"
#include "engine/host/json.h"
#include "engine/models/model.h"
#include "engine/models/skinned_mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_values.h"
#include "engine/scene/time.h"

namespace r47 {

R47_CLASS(ActionSoundConfig, Asset, Optional(HeroName, SoundInfo));
R47_COMPONENT(AnimMapBasedAnimator, Component);
R47_COMPONENT(CharacterGraphAnimator, Component, Optional(OverrideRunSpeed, SoundConfig),
              Methods(InspectClips));
R47_COMPONENT(AutoplayCharacterAnimation, Component, Optional(ActionToPlay, Speed, PlayOnEnable));

namespace {

// The position of a name is the number of its action. Both animators fill their clip lists in this
// order and index them with the enum, so a name inserted in the middle without the same change to
// the enum would make later actions play the wrong clip.
constexpr const char* ActionNames[] = {
    "None",    "Idle",  "Run",  "Attack", "Death",  "Charging", "Controlled", "Win",   "Skill",
    "Attack2", "Idle2", "Run2", "Skill2", "Skill3", "Hit",      "Idle3",      "Idle4", "Idle5"};
constexpr int ActionCount = static_cast<int>(std::size(ActionNames));

// "Forever", for a clip that plays on.
constexpr float NoEnd = 60000;

}  // namespace

std::string ActionName(ActionEnum action) {
    const int index = static_cast<int>(action);
    return index >= 0 && index < ActionCount ? ActionNames[index] : "None";
}

// --- baked figures ---

bool AnimMapMaterialProperties::CheckMaterial(const IMaterialProperties& other) const {
    const auto* that = dynamic_cast<const AnimMapMaterialProperties*>(&other);
    return that && that->MainTex == MainTex && that->AnimMap == AnimMap && that->Shader == Shader &&
           std::abs(that->AnimLen - AnimLen) < 0.001F && that->DisableShadow == DisableShadow;
}

Ref<Material> AnimMapMaterialProperties::MakeMaterial(const std::string& matName) const {
    const auto material = New<Material>(Shader);
    material->name = matName;
    return ApplyMaterial(material);
}

Ref<Material> AnimMapMaterialProperties::ApplyMaterial(const Ref<Material>& material) const {
    material->SetKeyword(Consts::DisableShadowKeyword, DisableShadow);
    material->SetTexture(Consts::MainTex, MainTex);
    material->SetTexture(Consts::AnimMap, AnimMap);
    material->SetFloat(Consts::AnimLen, AnimLen);
    material->SetFloat(Consts::AnimStartTime, AnimStartTime);
    material->SetFloat(Consts::AnimEndTime, AnimEndTime);
    return material;
}

// Overwrites this object with what the material holds and returns the same object. Times set in a
// renderer's block are not seen here, which is why PauseAnimation reads them separately.
Ref<IMaterialProperties> AnimMapMaterialProperties::FillWithMaterial(
    const Ref<Material>& material) {
    Shader = material->shader();
    MainTex = material->GetTexture(Consts::MainTex);
    AnimMap = material->GetTexture(Consts::AnimMap);
    AnimLen = material->GetFloat(Consts::AnimLen);
    AnimStartTime = material->GetFloat(Consts::AnimStartTime);
    AnimEndTime = material->GetFloat(Consts::AnimEndTime);
    DisableShadow = material->IsKeywordEnabled(Consts::DisableShadowKeyword);
    return this;
}

// Writes just the two values that CheckMaterial ignores; everything else has to come from the
// material.
void AnimMapMaterialProperties::UpdatePropertyBlock(PropertyBlock& block) const {
    block.SetFloat(Consts::AnimStartTime, AnimStartTime);
    block.SetFloat(Consts::AnimEndTime, AnimEndTime);
}

void AnimMapBasedAnimator::SetGlobalTime(float time) {
    // Set as a shader global, so one call serves every figure whose shader reads it, with no loop
    // over the animators.
    ShaderGlobals().SetFloat(AnimMapMaterialProperties::Consts::AnimGlobalTime, time);
}

void AnimMapBasedAnimator::Awake() {
    renderer_ = node()->GetComponentInChildren<MeshRenderer>(Search::All);
    const Handle<ModelRoot> root = node()->GetComponent<ModelRoot>();
    // Clips that were already filled in are kept. In that case model_ stays unset, and GetClip can
    // only return clips that already have their texture.
    if (!AnimMapClips.IsEmpty() || !root || !root->model || !root->model->baked) {
        return;
    }
    model_ = root->model.Lock();
    for (const char* name : ActionNames) {
        AnimMapClip clip;
        if (const Ref<AnimationClip> found = model_->FindClip(name)) {
            clip.Duration = found->length;
            clip.bakeFrom = name;
        }
        // An action the model lacks still adds an empty clip, otherwise all later ones would move
        // down and no longer match their enum numbers.
        AnimMapClips.Add(clip);
    }
}

Ref<Material> AnimMapBasedAnimator::SharedMaterial() const {
    return renderer_ ? renderer_->SharedMaterial() : nullptr;
}

// Fetches a clip's texture the first time the clip is asked for and keeps it in the list. Returns
// null for a number out of range, an action the model lacks, or a clip that yields no texture. The
// pointer leads into AnimMapClips, so it must not be kept across changes to that list.
const AnimMapBasedAnimator::AnimMapClip* AnimMapBasedAnimator::GetClip(int index) {
    if (index < 0 || index >= AnimMapClips.Count()) {
        return nullptr;
    }
    AnimMapClip& clip = AnimMapClips[index];
    if (!clip.AminTexture && model_ && !clip.bakeFrom.empty()) {
        clip.AminTexture = model_->BakedClip(clip.bakeFrom);
    }
    return clip.AminTexture ? &clip : nullptr;
}

// Takes the shader, main texture and shadow keyword from the material in use, so changing the
// action keeps the figure's look. Null means there is no usable clip or no material.
Ref<AnimMapMaterialProperties> AnimMapBasedAnimator::GetAnimationProperties(ActionEnum action,
                                                                            float startTime,
                                                                            float endTime) {
    const AnimMapClip* clip = GetClip(static_cast<int>(action));
    const Ref<Material> shared = SharedMaterial();
    if (!clip || !shared) {
        return nullptr;
    }
    const auto properties = New<AnimMapMaterialProperties>();
    properties->Shader = shared->shader();
    properties->MainTex = shared->MainTexture();
    properties->AnimMap = clip->AminTexture;
    properties->AnimLen = clip->Duration;
    properties->AnimStartTime = startTime;
    properties->AnimEndTime = endTime;
    properties->DisableShadow =
        shared->IsKeywordEnabled(AnimMapMaterialProperties::Consts::DisableShadowKeyword);
    return properties;
}

void AnimMapBasedAnimator::PlayAnimation(ActionEnum actionEnum) {
    PlayAnimation(actionEnum, 0, NoEnd);
}

void AnimMapBasedAnimator::PlayAnimation(ActionEnum actionEnum, float startTime, float endTime) {
    if (!renderer_) {
        return;
    }
    const Ref<AnimMapMaterialProperties> properties =
        GetAnimationProperties(actionEnum, startTime, endTime);
    if (!properties) {
        // An action without a clip stops the figure in the clip it has, rather than letting the
        // old action run on.
        PauseAnimation();
        return;
    }
    ApplyProperties(properties);
}

void AnimMapBasedAnimator::PauseAnimation() {
    const Ref<Material> shared = SharedMaterial();
    if (!shared) {
        return;
    }
    const auto properties = New<AnimMapMaterialProperties>();
    properties->FillWithMaterial(shared);
    // The figure's own times are in its block, over the material's.
    if (renderer_->propertyBlock.Find(AnimMapMaterialProperties::Consts::AnimStartTime)) {
        properties->AnimStartTime =
            renderer_->propertyBlock.GetFloat(AnimMapMaterialProperties::Consts::AnimStartTime);
    }
    // An end equal to the start leaves no time to play, while the clip, shader and textures stay
    // as they were.
    properties->AnimEndTime = properties->AnimStartTime;
    ApplyProperties(properties);
}

// With a pool, the pool decides how the renderer gets its material. Without one, each call makes a
// new material that holds the times itself.
void AnimMapBasedAnimator::ApplyProperties(const Ref<AnimMapMaterialProperties>& properties) {
    if (materialPool_) {
        materialPool_->Apply(renderer_, properties);
        return;
    }
    renderer_->SetSharedMaterial(properties->MakeMaterial(""));
    // Times left in the block would override those of the new material, so the figure would keep
    // its previous start and end.
    renderer_->propertyBlock.Clear();
}

// --- sounds ---

const Dict<std::string, std::string>& ActionSoundConfig::SoundMap() {
    if (!soundMap_) {
        // The map exists before the parsing starts, so a faulty text is reported once and then
        // counts as empty, instead of being parsed again at each sound. SoundInfo changed after
        // the first use is not read again.
        soundMap_.emplace();
        try {
            const Json json = Json::Parse(SoundInfo);
            for (const auto& [action, sound] : json.Members()) {
                soundMap_->Set(action, sound.AsString());
            }
        } catch (const std::exception&) {
            // Drops the entries read before the error, so a config is used either whole or not at
            // all.
            soundMap_->Clear();
            Log::Error("{0} 的音效配置有问题 {1}", HeroName, SoundInfo);
        }
    }
    return *soundMap_;
}

void ActionSoundConfig::PlaySound(ActionEnum actionEnum) {
    // An action without an entry gives an empty name and stays silent, so a config needs to list
    // only the actions that have a sound.
    const std::string sound = SoundMap().GetOr(ActionName(actionEnum));
    if (!sound.empty()) {
        AudioManager::PlaySound(sound, false);
    }
}

// --- hero graphs ---

void CharacterGraphAnimator::SetUp() {
    if (isInited_) {
        return;
    }
    animator_ = node()->GetComponentInChildren<Animator>(Search::All);
    if (Clips.IsEmpty() && animator_ && animator_->controller) {
        for (const char* name : ActionNames) {
            // Actions that are not found are added as null, which keeps the index equal to the
            // action's number; PlayAnimation checks for them.
            Clips.Add(animator_->FindClip(name));
        }
    }
    if (Clips.IsEmpty() || !animator_) {
        // Reached when there is no Animator, or when no clips were given and it has no controller
        // to take them from.
        throw Error("Clips == null in " + node()->name);
    }
    // Only these steps move the model.
    animator_->manual = true;
    isInited_ = true;
}

void CharacterGraphAnimator::PlayAnimation(ActionEnum actionEnum) {
    SetUp();
    isPlaying_ = true;
    const int index = static_cast<int>(actionEnum);
    // Without a clip the current one goes on, but the speed and the sound below still follow the
    // new action.
    if (index >= 0 && index < Clips.Count() && Clips[index]) {
        animator_->PlayClip(Clips[index]);
    }
    // Set anew with each action, so the run speed does not carry over into the next one. Only Run
    // is affected; Run2 plays at 1.
    speed_ = actionEnum == ActionEnum::Run ? OverrideRunSpeed : 1;
    if (SoundConfig) {
        SoundConfig->PlaySound(actionEnum);
    }
}

void CharacterGraphAnimator::OnAnimationDeltaTime(float deltaTime) {
    // Nothing moves before the first PlayAnimation, which sets isPlaying_. After that the animator
    // advances only by the time passed in here, so some caller has to do it every frame.
    if (isPlaying_ && animator_) {
        animator_->Step(speed_ * deltaTime);
    }
}

void CharacterGraphAnimator::SetBodyMatShadow(bool isShadow) {
    for (const Ref<Node>& child : node()->Children()) {
        // Only direct children with this name prefix and a skinned mesh are changed; deeper nodes
        // are not searched.
        if (!child->name.starts_with("SG_MX")) {
            continue;
        }
        if (const Handle<SkinnedMeshRenderer> body = child->GetComponent<SkinnedMeshRenderer>()) {
            body->OwnMaterial()->SetFloat("_Shadow", isShadow ? 1.0F : 0.0F);
        }
    }
}

void CharacterGraphAnimator::InspectClips() {
    Log::Info("{0} -> InspectClips", node()->name);
    for (int i = 0; i < ActionCount; ++i) {
        // The list may be shorter than the name table, and it is not filled here: before the first
        // PlayAnimation, clips that would come from the controller are reported as false.
        if (i < Clips.Count() && Clips[i]) {
            Log::Info("{0} -> true", ActionNames[i]);
        } else {
            Log::Warning("{0} -> false", ActionNames[i]);
        }
    }
    Log::Info("{0} -> InspectClips End", node()->name);
}

// --- windows ---

IGameplayAnimator* FindOrAddGameplayAnimator(const Handle<Node>& model) {
    if (!model) {
        return nullptr;
    }
    if (const Handle<CharacterGraphAnimator> graph =
            model->GetComponentInChildren<CharacterGraphAnimator>(Search::All)) {
        return graph.Get();
    }
    if (const Handle<AnimMapBasedAnimator> baked =
            model->GetComponentInChildren<AnimMapBasedAnimator>(Search::All)) {
        return baked.Get();
    }
    const Handle<ModelRoot> root = model->GetComponentInChildren<ModelRoot>(Search::All);
    if (root && root->model && root->model->baked) {
        // Added to the node that holds the ModelRoot, because AnimMapBasedAnimator::Awake looks
        // for it on its own node only.
        return root->node()->AddComponent<AnimMapBasedAnimator>().Get();
    }
    if (const Handle<Animator> animator = model->GetComponentInChildren<Animator>(Search::All)) {
        return animator->node()->AddComponent<CharacterGraphAnimator>().Get();
    }
    return nullptr;
}

IGameplayAnimator* AutoplayCharacterAnimation::Animator() const {
    // The animator is held as a component, so each use casts it back to the interface. A null
    // handle gives a null result, which callers test for.
    return dynamic_cast<IGameplayAnimator*>(animator_.Get());
}

void AutoplayCharacterAnimation::Awake() {
    animator_ = Handle<Component>(dynamic_cast<Component*>(FindOrAddGameplayAnimator(node())));
    if (!animator_) {
        // With nothing to play, switching itself off spares the Update calls.
        SetEnabled(false);
    }
}

void AutoplayCharacterAnimation::OnEnable() {
    if (PlayOnEnable) {
        Play();
    }
}

void AutoplayCharacterAnimation::Play() {
    if (IGameplayAnimator* animator = Animator()) {
        animator->PlayAnimation(ActionToPlay);
    }
}

void AutoplayCharacterAnimation::Play(ActionEnum action) {
    // Stored, not just played, so enabling the object again with PlayOnEnable repeats this action
    // and not the one set up at first.
    ActionToPlay = action;
    Play();
}

void AutoplayCharacterAnimation::Update() {
    if (IGameplayAnimator* animator = Animator()) {
        // Speed multiplies with the animator's own: a frame of 0.02 seconds at Speed 2 passes on
        // 0.04, and a run at OverrideRunSpeed 1.5 then advances by 0.06.
        animator->OnAnimationDeltaTime(Time::DeltaTime() * Speed);
    }
}

}  // namespace r47
