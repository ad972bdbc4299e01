/*
 * Compares the shown beauty's friendliness and mood with the values last stored and answers a rise
 * or a fall with a line and a gesture. SetBeauty keeps that baseline and calls ShowAni. Update
 * closes whatever has passed endAniTime, then gives UpdateIdleTalk its turn. Reactions and idle
 * lines share one bubble and one end time, so a reaction that interrupts an idle line also takes
 * over its timer.
 */
#include "game/harem/harem_talk.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader.h"
#include "core/random_utils.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_manager.h"
#include "game/harem/harem_scene_bind.h"

namespace r47 {

R47_COMPONENT(HaremTalk, Component, Fields(talkObj, talkTxt));

using namespace TabtoyLoaderExtension;

namespace {

// An idle line, and a reaction without a model, stay this long.
constexpr double LineSeconds = 2;

double Now() { return Time::Now(); }

}  // namespace

List<int> HaremTalk::GetActionPropKeys() {
    return {HaremManager::Friendliness, HaremManager::Mood};
}

void HaremTalk::OnEnable() {
    if (const Handle<HaremManager> harem = FindManager<HaremManager>()) {
        Listen(harem->OnHaremHaveChanged, &HaremTalk::OnDataChange);
    }
    Hide();
}

void HaremTalk::OnDataChange() {
    if (beautyDef) {
        SetBeauty(beautyDef->id);
    }
}

void HaremTalk::Hide() { talkObj->SetActive(false); }

void HaremTalk::Say(const std::string& text) {
    talkTxt->SetText(text);
    talkObj->SetActive(true);
}

void HaremTalk::SetBeauty(int id) {
    const bool same = id == beautyId;
    if (!same) {
        // Makes an idle line due at once for a new beauty: with the clock at 10, 30010 seconds
        // seem to have passed, more than any interval below that.
        lastIdleTalkTime = -30000;
        Hide();
    }
    beautyId = id;
    beautyDef = ToHaremBeautyDefine.Find(id);
    if (!beautyDef) {
        return;
    }
    const Ref<wire::HaremBeautyInfo> mine = HaremFunction::GetMyBeautyDataById(id);
    if (!mine) {
        return;
    }
    Dict<int, int> now;
    for (const Ref<wire::HaremKV>& prop : mine->props) {
        if (GetActionPropKeys().Contains(prop->key)) {
            now.Set(prop->key, prop->vue);
        }
    }
    // A beauty just picked has no earlier values of her own to compare, so these only become the
    // baseline.
    if (!same) {
        oldPropty = std::move(now);
        Hide();
        return;
    }
    bool rose = false;
    bool fell = false;
    for (const auto& [key, value] : now) {
        const int before = oldPropty.GetOr(key, 0);
        rose = rose || value > before;
        fell = fell || value < before;
    }
    // Stored before reacting, so a second call with the same data, as when the window refreshes on
    // the event this component also listens to, finds no change and stays silent.
    oldPropty = std::move(now);
    // A rise wins over a fall: friendliness going from 50 to 55 while mood drops from 30 to 20
    // gives the happy reaction.
    if (rose) {
        ShowAni(1);
    } else if (fell) {
        ShowAni(-1);
    }
}

void HaremTalk::ShowAni(int happyState) {
    if (isInAni) {
        Hide();
    }
    isInAni = true;
    const bool happy = happyState == 1;
    const List<int>& lines = happy ? beautyDef->friendlyAddTalk : beautyDef->friendlyRedTalk;
    const List<std::string>& motions = happy ? beautyDef->happyAnimation : beautyDef->sadAnimation;
    const Ref<DialogDefine> line = ToDialogDefine.Find(RandomUtils::RandomItem(lines));
    if (!line || motions.IsEmpty()) {
        // Nothing to say or play: the reaction ends at once.
        endAniTime = Now();
        return;
    }
    Say(LanguageManager::ToLanguage(line->contentId));
    // With a model, the value returned by PlayAnimationByName decides how long the bubble stays.
    const double length =
        role ? role->PlayAnimationByName(RandomUtils::RandomItem(motions)) : LineSeconds;
    endAniTime = Now() + length;
}

float HaremTalk::GetIdleTalkTime() const {
    const Ref<HaremConfDefine> settings = TabtoyLoader::Config().HaremConf.GetOr(0);
    return settings ? static_cast<float>(settings->randomTalkTime) : 0;
}

void HaremTalk::UpdateIdleTalk() {
    if (Now() - lastIdleTalkTime < GetIdleTalkTime() || !role || isInAni || !beautyDef ||
        beautyDef->idleTalk.IsEmpty()) {
        return;
    }
    endAniTime = Now() + LineSeconds;
    isInIdleTalk = true;
    Say(LanguageManager::ToLanguage(RandomUtils::RandomItem(beautyDef->idleTalk)));
    lastIdleTalkTime = Now();
}

void HaremTalk::Update() {
    // Ended before UpdateIdleTalk runs, which refuses to speak while isInAni is set.
    if (isInAni && Now() >= endAniTime) {
        isInAni = false;
        Hide();
        if (role && role->thisAniMation != ClipOf(HaremBeautyAnimation::待机)) {
            role->PlayAnimationByEnum(HaremBeautyAnimation::待机);
        }
    }
    if (isInIdleTalk && Now() >= endAniTime) {
        isInIdleTalk = false;
        Hide();
    }
    UpdateIdleTalk();
}

}  // namespace r47
