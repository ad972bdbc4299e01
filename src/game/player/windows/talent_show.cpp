/*
 * Fills the detail panel of one talent from the manager's dynamic level and the static tables,
 * then rebuilds the list of conditions for the next level. Show does this work and remembers the
 * page and talent, so Refresh can repeat it when the manager reports new data. It also leaves its
 * verdict in allConditionOk_, which OnLearnThis reads before a level is learnt. Learning goes
 * through the manager as a preview and is noted in the window's editList for a later save.
 */
#include "game/player/windows/talent_show.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/player/windows/talent_window.h"
#include "texts/player.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr std::string_view LordIcon = "TB0167_IconWujiang";

TalantManager& Talents() { return Manager<TalantManager>(); }

// Without player data the level counts as 0, so a condition asking for a higher level shows as not
// met.
int LordLevel() {
    const Ref<wire::PlayerData> data = Manager<PlayerManager>().mPlayerData();
    return data ? data->playerLevel : 0;
}

struct Effect {
    std::string name;
    std::string value = "0";
    std::string power = "0";
};

// An id without a table row gives an empty name and a power of 0; the value text is still asked
// for by id.
Effect AdditiveEffect(int additiveId) {
    const Ref<AdditiveDefine> additive = TabtoyLoaderExtension::ToAdditiveDefine.Find(additiveId);
    return {.name = additive ? Localized(additive->descId) : "",
            .value = TabtoyLoaderExtension::ToAdditiveValueString(additiveId),
            .power = ToString(additive ? additive->power : 0)};
}

}  // namespace

R47_COMPONENT(TalentShowCondition, Component, Fields(Icon, Name, OkTag, NotOkTag, NotOkButton));
R47_COMPONENT(TalentShow, Component,
              Fields(Icon, Name, Level, Line1Name, Line1Num1, Line1Num2, Line2Name, Line2Num1,
                     Line2Num2, LearnButton, MaxLevelObj, NotMaxLevelObj, TalentShowConditionMod,
                     Line1Arrow),
              Optional(win), Methods(OnLearnThis, Onclose));

void TalentShow::OnEnable() { Talents().Listeners.AddListener(this); }

void TalentShow::OnDisable() {
    // The lookup is checked here, unlike in OnEnable, so disabling the panel also works when the
    // manager is already gone.
    if (const Handle<TalantManager> talents = FindManager<TalantManager>()) {
        talents->Listeners.RomoveListener(this);
    }
}

void TalentShow::Show(int groupId, int talentId) {
    // Cleared first because the method can return early: a talent with no next level then stays
    // unlearnable in OnLearnThis.
    allConditionOk_ = false;
    inShowGroupId_ = groupId;
    inShowTalent_ = talentId;
    node()->SetActive(true);
    const TalantManager& talents = Talents();
    const int level = talents.GetTalentDataById(groupId, talentId)->level;
    const TalentStaticData& talent = talents.TalentStaticData[talentId];
    const Ref<TalentDefine>& row = talent.TalentDefine;
    const int maxLevel = row->maxLevel;
    // Either row can be null when the table has no entry for that level, so the uses of now below
    // have fallbacks and a null next ends the method early.
    const Ref<TalentLevelDefine> now = talent.TalentLevelDefines.GetOr(level);
    const Ref<TalentLevelDefine> next = talent.TalentLevelDefines.GetOr(level + 1);

    PlayerUi::ShowSprite(Icon, row->icon);
    Name->SetText(Localized(row->desId));
    Level->SetText(Format("{0}/{1}", level, maxLevel));
    Line2Name->SetText(Localized(Texts::TalentPower));
    // A type other than 0 has an explaining text and a power but no additive value, so the first
    // line's numbers and arrow are hidden further down. Type 0 shows the additive's name, value
    // and power.
    if (row->type != 0) {
        Line1Name->SetText(now ? Localized(now->explainId) : "");
        Line2Num1->SetText(level > 0 && now ? ToString(now->power) : "0");
    } else if (level > 0) {
        const Effect effect = AdditiveEffect(now ? now->additiveid : 0);
        Line1Name->SetText(effect.name);
        Line1Num1->SetText(effect.value);
        Line2Num1->SetText(effect.power);
    } else {
        // At level 0 nothing is in effect yet, so the name is borrowed from level 1 and both
        // current numbers read 0.
        const Ref<TalentLevelDefine> first = talent.TalentLevelDefines.GetOr(1);
        Line1Name->SetText(AdditiveEffect(first ? first->additiveid : 0).name);
        Line1Num1->SetText("0");
        Line2Num1->SetText("0");
    }
    const bool maxed = level >= maxLevel;
    MaxLevelObj->SetActive(maxed);
    NotMaxLevelObj->SetActive(!maxed);
    Line1Num2->node()->SetActive(!maxed && row->type == 0);
    Line2Num2->node()->SetActive(!maxed);
    Line1Num1->node()->SetActive(row->type == 0);
    // At the last level the arrow would point at nothing.
    Line1Arrow->SetActive(!maxed && row->type == 0);
    // A missing next row is treated like the last level for the button: there is nothing to learn,
    // even if maxLevel promises more.
    if (maxed || !next) {
        LearnButton->node()->SetActive(false);
        return;
    }
    if (row->type != 0) {
        Line2Num2->SetText(ToString(next->power));
    } else {
        const Effect effect = AdditiveEffect(next->additiveid);
        Line1Num2->SetText(effect.value);
        Line2Num2->SetText(effect.power);
    }

    // The rows of the previous call go before new ones are added; otherwise the conditions of two
    // talents would pile up in the list.
    for (const Handle<TalentShowCondition>& condition : conditions_) {
        Destroy(condition->node());
    }
    conditions_.Clear();
    // The template stays hidden and only its copies are shown, as AddCondition switches each copy
    // on.
    TalentShowConditionMod->node()->SetActive(false);
    const int lordLevel = LordLevel();
    const Handle<TalentShowCondition> lord = AddCondition();
    PlayerUi::ShowSprite(lord->Icon, LordIcon);
    // The first row is the lord's level. With 20 needed and a level of 18 it shows the NotOkTag;
    // at 20 it shows the OkTag.
    lord->Name->SetText(Localized(Texts::TalentNeedsLevel, next->playerlevel, lordLevel));
    lord->OkTag->SetActive(lordLevel >= next->playerlevel);
    lord->NotOkTag->SetActive(lordLevel < next->playerlevel);
    lord->NotOkButton->node()->SetActive(false);

    bool met = true;
    // A preType of 1 needs all the listed talents and 2 needs any one of them. With another value
    // no talent is needed and met stays true.
    if (next->preType == 1 || next->preType == 2) {
        List<Handle<TalentShowCondition>> rows;
        int metCount = 0;
        for (const std::string& entry : next->preTalent) {
            const auto tuple = TalantManager::GetSpitedTuple(entry);
            const TalentStaticData* other =
                tuple ? talents.TalentStaticData.Find(tuple->first) : nullptr;
            // An entry that does not parse or names an unknown talent gets no row, so it does not
            // count towards the total compared below.
            if (!other) {
                continue;
            }
            const auto [otherId, needed] = *tuple;
            const bool ok = talents.GetTalentDataById(groupId, otherId)->level >= needed;
            metCount += ok ? 1 : 0;
            const Handle<TalentShowCondition> condition = AddCondition();
            PlayerUi::ShowSprite(condition->Icon, other->TalentDefine->icon);
            condition->Name->SetText(
                Localized(next->preType == 1 ? Texts::TalentNeedsAll : Texts::TalentNeedsAny,
                          Localized(other->TalentDefine->desId), needed));
            condition->OkTag->SetActive(ok);
            condition->NotOkTag->SetActive(!ok);
            // Clicking an unmet talent opens its own detail on the same page. The id is copied
            // into the handler because the loop's variable is gone by then.
            condition->NotOkButton->onClick.Add(
                condition, [this, groupId, id = otherId] { Show(groupId, id); });
            rows.Add(condition);
        }
        // With three rows of which two are met, preType 1 compares 2 with 3 and fails, while
        // preType 2 passes and hides all three, leaving the lord's level row.
        if (next->preType == 1) {
            met = metCount == rows.Count();
        } else {
            met = metCount > 0;
            // An any-of list disappears once it is satisfied.
            if (met) {
                for (const Handle<TalentShowCondition>& condition : rows) {
                    condition->node()->SetActive(false);
                }
            }
        }
    }
    allConditionOk_ = met && lordLevel >= next->playerlevel;
    LearnButton->node()->SetActive(allConditionOk_);
}

// Copies the template under the same parent and takes over its scale. The copy is recorded in
// conditions_, which is how the next Show finds and destroys it.
Handle<TalentShowCondition> TalentShow::AddCondition() {
    const Handle<TalentShowCondition> condition =
        Instantiate(TalentShowConditionMod, TalentShowConditionMod->node()->Parent());
    condition->node()->SetLocalScale(TalentShowConditionMod->node()->LocalScale());
    condition->node()->SetActive(true);
    conditions_.Add(condition);
    return condition;
}

// The first failing check picks the tip: the page must be in use, then hold at least one point,
// then the conditions must be met. Show decides the button's visibility without looking at page or
// points, so they are checked here.
void TalentShow::OnLearnThis() {
    const Ref<TalentGropDynamicData> page = Talents().GeTalentDatasByGroupId(inShowGroupId_);
    if (!page || page->InUse != 1) {
        UIUtils::SimpleTips(UIUtils::GetTipsById(20010));
    } else if (page->Point < 1) {
        UIUtils::SimpleTips(UIUtils::GetTipsById(20011));
    } else if (!allConditionOk_) {
        UIUtils::SimpleTips(UIUtils::GetTipsById(20012));
    } else {
        LearnTalent();
    }
}

// Relies on OnLearnThis having checked that the page exists and has a point. A talent at level 2
// on a page with 5 points is previewed as level 3 with 4 points left. The id is added to editList
// once per level, so two levels of one talent make two entries. The window sets win when it is
// enabled.
void TalentShow::LearnTalent() {
    const Ref<TalentGropDynamicData> page = Talents().GeTalentDatasByGroupId(inShowGroupId_);
    const int level = Talents().GetTalentDataById(inShowGroupId_, inShowTalent_)->level;
    win->editList.Add(inShowTalent_);
    Talents().PreviewOneInfo(Share(wire::SC_TalentData{
        .talentData = Share(wire::TalentData{.talentId = inShowTalent_, .level = level + 1}),
        .groupId = inShowGroupId_,
        .talentPoint = page->Point - 1}));
}

void TalentShow::Refresh() {
    // Data can arrive before a talent was ever chosen; both ids are still 0 then and there is
    // nothing to redraw.
    if (inShowGroupId_ != 0 && inShowTalent_ != 0) {
        Show(inShowGroupId_, inShowTalent_);
    } else {
        Log::Info("未给定ID");
    }
}

}  // namespace r47
