/*
 * Puts pooled visuals on the board and hands them back when their time is up. Each effect is
 * fetched under a parent, then passes through SetObj, which resets, lists and places it and, for a
 * positive duration, schedules its release. The list decides what may go back to the pool:
 * ReleaseEffect returns only a node that it can still take off it. Numbers keep no list: Play
 * starts a rise, Update moves and fades it, and the completion set in CreateObj returns the number
 * to the pool.
 */
#include "game/warboard/board/war_effects.h"

#include "core/color_utils.h"
#include "core/engine_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/warboard/gods_war_util.h"

namespace r47 {

R47_COMPONENT(WarEffectManager, Component, Fields(parent));
R47_COMPONENT(WarRaiseNumber, Component, Fields(text, body), Optional(image, duration, height));
R47_COMPONENT(WarDamageManager, Component, Fields(parent));

namespace {

std::string NotFound(std::string_view name) {
    return std::string(name) + " not found! BattleRaiseViewObj";
}

}  // namespace

// Effects.

Handle<Node> WarEffectManager::CreateEffect(WarEffectType type, Vector3 pos, float duration) {
    const std::string name(GodsWarUtil::EffectTypeToItemName(type));
    // The kinds that have no effect of their own name the strike's, and make nothing.
    if (type == WarEffectType::Attack || name != AC_UI::ToStringQuick(AC_UI::Items::ty_zhandou)) {
        return CreateObjWithName(name, pos, duration, parent);
    }
    return nullptr;
}

Handle<Node> WarEffectManager::CreateEffectWithParent(const std::string& effectName,
                                                      const Handle<Node>& under, Vector3 pos,
                                                      float duration) {
    return CreateObjWithName(effectName, pos, duration, under);
}

Handle<Node> WarEffectManager::CreateObjWithName(const std::string& name, Vector3 pos,
                                                 float duration, const Handle<Node>& under) {
    // A missing parent gives null quietly, while a missing asset throws, so a caller has to reckon
    // with both.
    if (!under) {
        return nullptr;
    }
    // A name outside the catalogue is never looked up; it leaves an empty handle and ends in the
    // same throw as an asset that could not be had.
    const Handle<Node> obj =
        AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Node>(name, under) : Handle<Node>();
    if (!obj) {
        throw Error(NotFound(name));
    }
    SetObj(obj, pos, duration);
    return obj;
}

Handle<Node> WarEffectManager::CreateObj(AC_UI::Items res, Vector3 pos, float duration,
                                         const Handle<Node>& under) {
    if (!under) {
        return nullptr;
    }
    const Handle<Node> obj = AC_UI::GetAsset<Node>(res, under);
    if (!obj) {
        throw Error(NotFound(AC_UI::ToStringQuick(res)));
    }
    SetObj(obj, pos, duration);
    return obj;
}

void WarEffectManager::SetObj(const Handle<Node>& obj, Vector3 pos, float duration) {
    if (!obj) {
        return;
    }
    // The position is set after this, so it stands whatever the normalising does to the transform.
    ComponentUtil::NormalizeRectTransform(obj);
    AddToEffects(obj);
    obj->SetLocalPosition(pos);
    // With 0 or less nothing is scheduled, and the effect stays listed until ReleaseEffect or
    // ReleaseAll takes it.
    if (duration > 0) {
        DelayRelease(obj, duration);
    }
}

void WarEffectManager::AddToEffects(const Handle<Node>& obj) {
    if (obj) {
        effects.Add(obj);
    }
}

void WarEffectManager::DelayRelease(const Handle<Node>& obj, float duration) {
    Tweens::DelayedCall(duration, {this, [this, obj] { ReleaseEffect(obj); }});
}

void WarEffectManager::ReleaseEffect(const Handle<Node>& obj) {
    // Remove is both test and action: a second call for a node already off the list does nothing.
    if (obj && effects.Remove(obj)) {
        AC_UI::Container()->ReleaseToSceneObjectPool(obj);
    }
}

void WarEffectManager::ReleaseAll() {
    // The exchange empties the member before the first node goes back, so nothing done during the
    // loop can change the list being walked.
    for (const Handle<Node>& obj : std::exchange(effects, {})) {
        if (obj) {
            AC_UI::Container()->ReleaseToSceneObjectPool(obj);
        }
    }
}

// Numbers.

void WarRaiseNumber::SetNumber(int number) {
    // to_string writes the minus itself, so only a positive number needs a sign added; 0 shows as
    // "0".
    text->SetText(number > 0 ? "+" + std::to_string(number) : std::to_string(number));
}

void WarRaiseNumber::SetMainColor(Color color) {
    text->SetColor(color.WithAlpha(text->color().a));
    if (image) {
        image->SetColor(color);
    }
}

// A pooled number comes back as its last rise left it, lifted and faded to 0, so height, alpha and
// clock all start over here.
void WarRaiseNumber::Play() {
    elapsed_ = 0;
    playing_ = true;
    body->SetLocalPosition({0, 0, 0});
    if (const Handle<CanvasGroup> fade = body->GetComponent<CanvasGroup>()) {
        fade->SetAlpha(1);
    }
}

void WarRaiseNumber::Update() {
    if (!playing_) {
        return;
    }
    // Unscaled time keeps the rise at its own pace when game time is slowed or stopped.
    elapsed_ += Time::UnscaledDeltaTime();
    // A duration of 0 or less ends the rise on the first update, and the clamp stops a long frame
    // from overshooting.
    const float t = duration > 0 ? Clamp01(elapsed_ / duration) : 1;
    // It springs up quickly, then drifts and fades.
    const float rise = 1 - (1 - t) * (1 - t);
    // With a height of 70, half the time gives a rise of 0.75, so the body is already at 52.5.
    body->SetLocalPosition({0, height * rise, 0});
    if (const Handle<CanvasGroup> fade = body->GetComponent<CanvasGroup>()) {
        // Opaque for the first 60% of the time, then fading evenly: t = 0.8 gives an alpha of 0.5,
        // and t = 1 gives 0.
        fade->SetAlpha(t < 0.6F ? 1 : 1 - (t - 0.6F) / 0.4F);
    }
    onProgress.Invoke();
    if (t >= 1) {
        // Cleared before the completion runs, so a handler that calls Play again is not stopped by
        // this line.
        playing_ = false;
        if (onComplete) {
            onComplete();
        }
    }
}

void WarDamageManager::ShowData(int number, Vector3 pos, bool isEnemy, bool heal) {
    heal ? RaiseHealNumber(number, pos, isEnemy) : RaiseDamageNumber(number, pos, isEnemy);
}

void WarDamageManager::RaiseHealNumber(int number, Vector3 pos, bool isEnemy) {
    const Handle<WarRaiseNumber> raised = CreateObj(AC_UI::Items::WarRaiseHeal, pos);
    raised->SetNumber(number);
    raised->SetMainColor(isEnemy ? ColorUtils::HEAL_ENEMY : ColorUtils::HEAL_MY);
}

// Damage has one colour for both sides, so the side is left unnamed; healing tells them apart.
void WarDamageManager::RaiseDamageNumber(int number, Vector3 pos, bool) {
    const Handle<WarRaiseNumber> raised = CreateObj(AC_UI::Items::WarRaiseDamage, pos);
    raised->SetNumber(number);
    raised->SetMainColor(ColorUtils::DAMAGE);
}

Handle<WarRaiseNumber> WarDamageManager::CreateObj(AC_UI::Items res, Vector3 pos) {
    const Handle<WarRaiseNumber> raised = AC_UI::GetAsset<WarRaiseNumber>(res, parent);
    if (!raised) {
        throw Error(NotFound(AC_UI::ToStringQuick(res)));
    }
    const Handle<Node> node = raised->node();
    node->SetLocalPosition(pos);
    // A fresh pin for each rise ties the handler below to this rise and its position; replacing or
    // dropping the pin lets the earlier one go.
    raised->pin = New<Object>();
    raised->onProgress.Add(Handle<Object>(raised->pin), [node, pos] {
        if (node) {
            node->SetLocalPosition(pos);
        }
    });
    // Assigned rather than added, so a reused number has one completion and goes back to the pool
    // once per rise.
    raised->onComplete = {raised, [raised] {
                              raised->pin = nullptr;
                              AC_UI::Container()->ReleaseToSceneObjectPool(raised->node());
                          }};
    raised->Play();
    return raised;
}

// The effect is only hidden at the end, not released, so it still belongs to the caller. It must
// not be null, as it is used at once.
Handle<Tween> WarEffectTween::CreateEffect(const Handle<Node>& effect, float duration) {
    effect->SetActive(true);
    tween = Tweens::DelayedCall(duration, {effect, [effect] { effect->SetActive(false); }});
    return tween;
}

}  // namespace r47
