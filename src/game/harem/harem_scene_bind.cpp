/*
 * Keeps a beauty's model on the harem stage in step with the id last asked for, turns presses on
 * the scene into lantern events, and counts attribute numbers up or down in a label. A request
 * only stores the wanted id; the frame update compares it with the shown id and starts a load when
 * none runs. The loaded model gets a character component that finds its clips by name and starts
 * idle. The number display works apart from the stage, with its own state and frame update.
 */
#include "game/harem/harem_scene_bind.h"

#include "catalog/ac_audio.h"
#include "catalog/ac_characters.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tables/harem.h"
#include "config/tabtoy_loader_extension.h"
#include "core/engine_utils.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/input/collider.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(HaremBeautyCharacter, Component);
R47_COMPONENT(HaremSceneBind, Component, Fields(camera, beautyPos, nearPos, farPos),
              Optional(lanterns, UseRay, camTime));
R47_COMPONENT(HaremAnimationPropty, Component, Fields(valTxt), Optional(aniTime));

using namespace TabtoyLoaderExtension;

Handle<HaremSceneBind> HaremSceneBind::InShowSceneBind;
Event<int> HaremSceneBind::OnLenterClickAction;
Event<> HaremSceneBind::OnModelLoaded;

namespace {

// What a tap on the window's background names, so that it reaches the scene behind.
constexpr std::string_view PassThrough = "bgClick";

}  // namespace

// --- the beauty's model ---

List<std::string> HaremBeautyCharacter::getAnimationNameList() {
    List<std::string> names;
    for (const int clip : HaremBeautyClips) {
        names.Add(LanguageManager::ToLanguage(clip));
    }
    return names;
}

// The lookup is kept after the first success; while no animator has been found, each call searches
// the children again.
Handle<Animator> HaremBeautyCharacter::Graph() {
    if (!animator_) {
        animator_ = node()->GetComponentInChildren<Animator>();
    }
    return animator_;
}

// A missing clip is only logged, so an incomplete model still appears on the stage.
void HaremBeautyCharacter::Start() {
    const Handle<Animator> graph = Graph();
    for (const std::string& name : getAnimationNameList()) {
        if (!graph || !graph->FindClip(name)) {
            Log::Error("注意,这个美妞[{0}]缺少[{1}]动作!", node()->name, name);
        }
    }
    PlayAnimationByEnum(HaremBeautyAnimation::待机);
}

float HaremBeautyCharacter::PlayAnimationByName(std::string_view aniName) {
    const Handle<Animator> graph = Graph();
    const Ref<AnimationClip> clip = graph ? graph->FindClip(aniName) : nullptr;
    if (!clip) {
        Log::Error("在这个美妞[{0}]上找不到[{1}]动画,故无法播放]", node()->name, aniName);
        return 0;
    }
    thisAniMation = std::string(aniName);
    graph->Play(aniName, 0);
    return clip->length;
}

float HaremBeautyCharacter::PlayAnimationByEnum(HaremBeautyAnimation haremBeautyAnimation) {
    return PlayAnimationByName(ClipOf(haremBeautyAnimation));
}

// --- the scene ---

void HaremSceneBind::OnEnable() {
    InShowSceneBind = this;
    toShowId = 0;
    inShowBeautyId = 0;
    isShowingMod = false;
    AudioManagerExtension::PlayBgm(AC_Audio::Items::FlowerInWinter);
}

void HaremSceneBind::OnDisable() {
    // Another binding may have taken the static over by now, and its entry must stay.
    if (InShowSceneBind == this) {
        InShowSceneBind = nullptr;
    }
}

void HaremSceneBind::ShowBueatyById(int beautyId) {
    inShowBeautyId = beautyId;
    toShowId = beautyId;
}

void HaremSceneBind::CameraNear() {
    // Set as the move begins, so it tells where the camera is heading, not that it has arrived.
    isInNear = true;
    Tweens::Move(camera->node(), nearPos->Position(), camTime);
}

void HaremSceneBind::CameraFar() {
    isInNear = false;
    Tweens::Move(camera->node(), farPos->Position(), camTime);
}

void HaremSceneBind::ShowLanterns(bool isShow) {
    for (const Handle<Node>& lantern : lanterns) {
        lantern->SetActive(isShow);
    }
}

void HaremSceneBind::Update() {
    RayCastUpdate();
    if (toShowId != ShowedId && !isShowingMod) {
        UpdateShowBeautyMod();
    }
}

void HaremSceneBind::RayCastUpdate() {
    if (!touchState) {
        touchState = New<BindableProperty<bool>>();
        touchState->OnValueChanged.Add(this, &HaremSceneBind::OnTouch);
    }
    touchState->SetValue(Input::GetMouseButton() || Input::TouchCount() > 0);
}

// Reacts only to the change from released to pressed, so a held finger reports a lantern once.
void HaremSceneBind::OnTouch(bool old, bool now) {
    if (old || !now || !UseRay || !camera) {
        return;
    }
    const Vector2 point =
        Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
    if (EventSystem::IsPointerOverUI()) {
        // A tap on the window's background passes through to the scene; any other control
        // keeps it.
        const List<PointerHit> hits = EventSystem::RaycastAll(point);
        const PointerHit* top = hits.IsEmpty() ? nullptr : &hits.First();
        if (!top || !top->isUI || !top->node || top->node->name != PassThrough) {
            return;
        }
    }
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(point));
    if (!hit || !hit->collider) {
        return;
    }
    for (int i = 0; i < lanterns.Count(); ++i) {
        // The collider must sit on the lantern's own node; a hit on a child node matches nothing.
        if (lanterns[i] == hit->collider->node()) {
            OnLenterClickAction.Invoke(i);
            Log::Info("laner {0} clicked", i);
        }
    }
}

// One load at a time; the newest id asked for meanwhile is taken up once it is done.
Task<> HaremSceneBind::UpdateShowBeautyMod() {
    if (beautyMod) {
        Destroy(beautyMod);
    }
    beautyMod = nullptr;
    beautyCharacter = nullptr;
    const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(toShowId);
    if (!row) {
        // An id without a row counts as shown, or Update would come back here every frame.
        ShowedId = toShowId;
        co_return;
    }
    const Handle<HaremSceneBind> self = this;
    // toShowId may change during the load. If 102 and then 103 are asked for while 101 loads, 101
    // appears, ShowedId becomes 101, and the next Update goes straight to 103.
    const int loading = toShowId;
    isShowingMod = true;
    const Handle<Node> model =
        co_await AC_Characters::GetAssetAsyncFromCharacters<Node>(row->model, beautyPos);
    // The component may be destroyed during the wait; no member may be touched then, and the model
    // just loaded has to be removed here.
    if (!self) {
        if (model) {
            Destroy(model);
        }
        co_return;
    }
    if (model) {
        node()->SetActive(true);
        beautyMod = model;
        beautyCharacter = model->GetComponent<HaremBeautyCharacter>();
        if (!beautyCharacter) {
            beautyCharacter = model->AddComponent<HaremBeautyCharacter>();
        }
        model->SetLocalPosition(Vector3(0));
        model->SetLocalScale(1);
        EngineUtils::SetLayerRecursively(model, beautyPos->Layer());
        // Listeners find beautyMod and beautyCharacter already set. isShowingMod is still true, so
        // a beauty they ask for waits for a later Update.
        OnModelLoaded.Invoke();
    } else {
        Log::Error("找不到模型{0}", row->model);
    }
    isShowingMod = false;
    // Set after a failed load too, so the same missing model isn't requested again each frame.
    ShowedId = loading;
}

// --- an attribute's number ---

float HaremAnimationPropty::curve(float t) { return std::sqrt(std::max(t, 0.0F)); }

void HaremAnimationPropty::ShowTxt(int propertyValue, const Ref<PropertyDefine>& row) {
    valTxt->SetText(row ? UIUtils::ToPropertyDesc(propertyValue, row) : ToString(propertyValue));
}

void HaremAnimationPropty::ShowBeautyProp(int beautyId, int key, int num) {
    // The attribute comes from the server, and its row's title has said when no table knows it.
    define = PropertyById.Find(key);
    // Only a new number for the same beauty and attribute counts; a row reused for another shows
    // its number at once.
    if (beautyId == oldId && key == oldKey) {
        if (!ani) {
            ShowTxt(oldNum, define);
        }
        ani = true;
        startAniTime = static_cast<float>(Time::Now());
        newNum = num;
    } else {
        ani = false;
        ShowTxt(num, define);
        oldNum = num;
    }
    oldId = beautyId;
    oldKey = key;
}

void HaremAnimationPropty::Update() {
    if (!ani) {
        return;
    }
    // The lower bound keeps an aniTime of 0 from dividing by zero.
    float t = (static_cast<float>(Time::Now()) - startAniTime) / std::max(aniTime, 0.001F);
    const bool done = t >= 1;
    t = std::min(t, 1.0F);
    // From 100 to 200 over 0.3 s, after 0.075 s t is 0.25, its root 0.5, and the label shows 150.
    // The cast drops the fraction.
    ShowTxt(static_cast<int>(oldNum + curve(t) * static_cast<float>(newNum - oldNum)), define);
    if (done) {
        ani = false;
        // Written from the integer itself, since a float can't hold every whole number above
        // 16777216.
        ShowTxt(newNum, define);
        oldNum = newNum;
    }
}

}  // namespace r47
