/*
 * Compares a hero's first skill with its next level, prices one level and a run of levels, and
 * sends the upgrade. Show does the filling and runs again when items, player resources or this
 * hero change, closing the window once the skill cannot rise. Both buttons go through Up, which
 * checks the flag and costs left by Show, and then through Raise. maskObj doubles as a busy flag:
 * while it is active Show leaves the display alone, so the two levels stay in place until the
 * request and its animation end.
 */
#include "game/heroes/windows/hero_skill_up_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/heroes/hero2_skill_view.h"
#include "net/wire/heroes.h"
#include "texts/heroes.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(HeroSkillUpWindow, WindowBase,
              Fields(lvUpCostItems, oneKeyLvUpCostItems, skillIcon1, name1, des1, skillIcon2, name2,
                     des2, canLvUpObj, heroLevelMaxShowObj, maxShowObj, skillParticular, maskObj),
              Methods(OnLevelUpClick, OnOneKeyLevelUpClick));

namespace {

using namespace TabtoyLoaderExtension;
using wire::propKey;

constexpr float EffectTime = 1;

void ShowCost(const Handle<ImageAndText>& cell, int itemId, int count) {
    cell->SetActive(true);
    cell->img->SetSprite(UIUtils::GetItemIconByConfigID(itemId));
    // This helper takes the count before the item id, the reverse of ShowCost's own order.
    cell->txt->SetText(UIUtils::GetItemNumHaveAndNeedString(count, itemId));
}

void ShowAll(const List<Handle<Node>>& parts, bool shown) {
    for (const Handle<Node>& part : parts) {
        part->SetActive(shown);
    }
}

}  // namespace

void HeroSkillUpWindow::DoEnable() {
    Listen(Manager<ItemManager>().OnItemChangeAction, &HeroSkillUpWindow::OnItemChange);
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->resourceEvent, &HeroSkillUpWindow::OnItemChange);
    }
    Listen(Manager<HeroTrainManager>().oneHeroEvent, &HeroSkillUpWindow::OnHeroChange);
    maskObj->SetActive(false);
    skillParticular->SetActive(false);
}

// A mask left on by an unfinished upgrade would make the next Show return early.
void HeroSkillUpWindow::DoDisable() { maskObj->SetActive(false); }

void HeroSkillUpWindow::OnHeroChange(const Ref<Hero>& changed) {
    // Ids are compared, so another object standing for the same hero still counts as a change.
    if (changed && _hero && changed->Id() == _hero->Id()) {
        OnItemChange();
    }
}

void HeroSkillUpWindow::Show(const Ref<Hero>& hero, bool isRefresh) {
    _hero = hero;
    // The hero is stored even under the mask, so the refresh after the animation uses the latest
    // one passed in.
    if (!hero || maskObj->ActiveSelf()) {
        return;
    }
    // Cleared before the early exits, so that Up cannot offer a run of levels priced for an
    // earlier state.
    _oneKeyUpItemNeed.reset();
    const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
    const Ref<SkillConifgDefine> skill =
        record->skills.IsEmpty() ? nullptr : ToSkillConfig.Find(record->skills.First()->skillId);
    if (!skill) {
        FinishWindow();
        return;
    }
    const int level = skill->skilllevel;
    const Ref<SkillConifgDefine> next = GetSkillDefineByGroupIdAndLv(skill->groupid, level + 1);
    const int heroLevel = record->level;
    if (!next) {
        if (!isRefresh) {
            UIUtils::SimpleTips(Localized(Texts::SkillAtTopLevel));
        }
        FinishWindow();
        return;
    }
    // The skill may equal the hero's level but not pass it: with both at 10, the message names
    // hero level 11.
    if (level >= heroLevel) {
        FinishWindow();
        if (!isRefresh) {
            UIUtils::MsgWindowConfirm(Localized(Texts::SkillNeedsHeroLevel, heroLevel + 1));
        }
        return;
    }
    ShowAll(canLvUpObj, true);
    ShowAll(heroLevelMaxShowObj, false);
    ShowAll(maxShowObj, false);
    // Starts true and is cleared by the first item found short in the loop over the costs.
    _skillUpItemEnouph = true;
    for (const Handle<ImageAndText>& cell : lvUpCostItems) {
        cell->SetActive(false);
    }
    for (const Handle<ImageAndText>& cell : oneKeyLvUpCostItems) {
        cell->SetActive(false);
    }
    const List<IntPair> costs = Hero::GetSkillUpCostList(skill);
    for (int i = 0; i < costs.Count() && i < lvUpCostItems.Count(); ++i) {
        ShowCost(lvUpCostItems[i], costs[i].x, costs[i].y);
        if (UIUtils::GetItemNumByConfigId(costs[i].x) < costs[i].y) {
            _skillUpItemEnouph = false;
        }
    }
    _oneKeyUpItemNeed = GetOneKeyUpCost(skill, level, heroLevel);
    for (int i = 0; i < _oneKeyUpItemNeed->items.Count() && i < oneKeyLvUpCostItems.Count(); ++i) {
        ShowCost(oneKeyLvUpCostItems[i], _oneKeyUpItemNeed->items[i].x,
                 _oneKeyUpItemNeed->items[i].y);
    }
    // Both descriptions use the same current attributes, so the difference between them comes from
    // the skill rows alone.
    const float wuli = static_cast<float>(hero->GetCurrAttrVal(propKey::Strength));
    const float zhili = static_cast<float>(hero->GetCurrAttrVal(propKey::Intellect));
    des1->SetText(UIUtils::GetSkillDes(skill, hero->staticData(), wuli, zhili));
    des2->SetText(UIUtils::GetSkillDes(next, hero->staticData(), wuli, zhili));
    name1->SetText(
        Format("{0} lv{1}", LanguageManager::ToLanguage(skill->skillnameId), skill->skilllevel));
    name2->SetText(
        Format("{0} lv{1}", LanguageManager::ToLanguage(next->skillnameId), next->skilllevel));
    skillIcon1->SetSprite(AC_UI::GetAssetFromUI<Sprite>(skill->icon));
    skillIcon2->SetSprite(AC_UI::GetAssetFromUI<Sprite>(next->icon));
}

HeroSkillUpWindow::OneKeyCost HeroSkillUpWindow::GetOneKeyUpCost(
    const Ref<SkillConifgDefine>& skill, int startLevel, int maxLevel) {
    OneKeyCost result;
    Dict<int, int> held;
    // Finds or adds the total of an item. The reference points into result.items, so it has to be
    // used before another item is added.
    const auto summed = [&](int item) -> int& {
        const int at = result.items.FindIndex([&](IntPair pair) { return pair.x == item; });
        if (at >= 0) {
            return result.items[at].y;
        }
        result.items.Add({item, 0});
        return result.items.Last().y;
    };
    // Say the skill is at 3, the hero at 10, and the steps cost 5, 8 and 10 of one item with 15
    // held. The sums are 5, 13 and 23, so the third step fails and the result is level 5 with a
    // cost of 13.
    while (startLevel < maxLevel) {
        const Ref<SkillConifgDefine> row = GetSkillDefineByGroupIdAndLv(skill->groupid, startLevel);
        // The last level of the group has no cost and no level after it: it is no step.
        if (!row || !GetSkillDefineByGroupIdAndLv(skill->groupid, startLevel + 1)) {
            break;
        }
        const List<IntPair> costs = Hero::GetSkillUpCostList(row);
        Dict<int, int> thisLevel;
        bool covered = true;
        for (const IntPair cost : costs) {
            if (!held.ContainsKey(cost.x)) {
                // The bag is asked once per item; later steps compare their growing sum with this
                // same count.
                held.Set(cost.x, UIUtils::GetItemNumByConfigId(cost.x));
            }
            const int before = result.items.Find([&](IntPair pair) { return pair.x == cost.x; }).y;
            // thisLevel matters when one level lists an item twice: with entries of 4 and 3, the
            // second check adds 7 to the earlier total instead of 3.
            const int sum = before + thisLevel.GetOr(cost.x) + cost.y;
            if (held.GetOr(cost.x) < sum) {
                covered = false;
                break;
            }
            thisLevel.Set(cost.x, thisLevel.GetOr(cost.x) + cost.y);
        }
        if (!covered) {
            break;
        }
        // Added only when the whole level is covered, so a level failing on its second item leaves
        // nothing in the totals.
        for (const IntPair cost : costs) {
            summed(cost.x) += cost.y;
        }
        ++startLevel;
        result.level = startLevel;
    }
    return result;
}

void HeroSkillUpWindow::Up(bool isOneKey) {
    if (!_hero || _hero->skillList.IsEmpty()) {
        return;
    }
    const Ref<SkillConifgDefine> main = ToSkillConfig(_hero->skillList.First().skillId);
    if (!main || main->skilllevel >= _hero->dynamicData()->level) {
        UIUtils::SimpleTips(Localized(Texts::SkillAtHeroLevel));
        return;
    }
    // This stops both buttons, since a run of levels begins with the same single step.
    if (!_skillUpItemEnouph) {
        UIUtils::SimpleTips(Localized(Texts::ResetCostShort));
        return;
    }
    if (!isOneKey) {
        UpSkill();
        return;
    }
    // The level is still -1 when not even one step could be paid, and the tip at the end is shown
    // instead.
    if (_oneKeyUpItemNeed && _oneKeyUpItemNeed->level >= 0) {
        List<std::string> parts;
        for (const IntPair item : _oneKeyUpItemNeed->items) {
            const Ref<ItemDefine> row = ToItemDefine(item.x);
            parts.Add(UIUtils::ResourceFormatByInt(item.y) +
                      (row ? LanguageManager::ToLanguage(row->nameId) : ""));
        }
        UIUtils::MsgWindowAsk(
            Localized(Texts::SkillOneKeyAsk, Join(",", parts), _oneKeyUpItemNeed->level),
            {this, [this] { OneKeyUp(); }});
        return;
    }
    UIUtils::SimpleTips(Localized(Texts::SkillOneKeyNothing));
}

Task<> HeroSkillUpWindow::UpSkill() { co_await Raise(false); }

Task<> HeroSkillUpWindow::OneKeyUp() { co_await Raise(true); }

Task<> HeroSkillUpWindow::Raise(bool oneKey) {
    // The window may go away during the wait, so this handle has to be tested before a member is
    // touched again.
    const Handle<HeroSkillUpWindow> self = this;
    // Raised before the request, so that item or hero changes arriving meanwhile do not redraw the
    // window ahead of the animation.
    maskObj->SetActive(true);
    const bool done = co_await HeroTrainManager::UpSkills(_hero->Id(), oneKey);
    // Taken only while the window is there.
    if (!self) {
        co_return;
    }
    if (done) {
        OnSucUp();
    } else {
        UIUtils::SimpleTips(Localized(Texts::SkillUpFailed));
        maskObj->SetActive(false);
    }
}

void HeroSkillUpWindow::OnSucUp() {
    maskObj->SetActive(true);
    skillParticular->SetPosition(skillIcon1->node()->Position());
    skillParticular->SetActive(true);
    AudioManagerExtension::PlaySound(AC_Audio::Items::jianzhu_shengji_chenggong);
    Tweens::Move(skillParticular, skillIcon2->node()->Position(), EffectTime)
        ->OnComplete({this, [this] {
                          skillParticular->SetActive(false);
                          skillParticular->SetPosition(skillIcon1->node()->Position());
                          AudioManagerExtension::PlaySound(AC_Audio::Items::jineng_hecheng);
                          // The mask must drop before the refresh, because Show returns early
                          // while it is active and the new level would not appear.
                          maskObj->SetActive(false);
                          OnItemChange();
                      }});
}

}  // namespace r47
