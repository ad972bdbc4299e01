/*
 * Runs the popups of a break-through stage: quick challenges paid with an item, a star box that
 * can be claimed, and the detail of one hero. The quick-challenge window takes its stage through
 * Show, which must come first because the other methods read `_data` without a check; Send then
 * asks the manager, and the reply fills the reward rows and refreshes the prices. The star box
 * claims through the same manager and writes the result back into the stage window's `boxes`. The
 * hero detail collects properties, level and skill from one of three sources, then draws them
 * through one common tail.
 */
#include "game/campaign/break/windows/challenge_windows.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/army_struct.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/campaign/break/break_through_manager.h"
#include "game/campaign/break/windows/break_through_window.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/campaign_break.h"
#include "texts/drill_ground.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "texts/main_city.h"
#include "texts/player.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ChanlelengeElem, UIGridItemBase, Fields(indexText, rewards));
R47_COMPONENT(ChanlelengeWindow, WindowBase,
              Fields(ElemMod, useNeedText, haveText, EmptyObj, rightButtonText, costItem, costNum),
              Optional(EnouphColor, NotEnouphColor), Methods(OnOneTimeClick, OnTenTimeClick));
R47_COMPONENT(ChallengeBoxView, UIGridItemBase, Fields(starText, CanOpen, CanNotOpen, Opened),
              Methods(OnClicked));
R47_COMPONENT(ChallengeHeroDetail, WindowBase,
              Fields(skillIcon, skillName, skillDesc, heroIcon, heroIconBg, heroName, lv, props,
                     soldierTypeName, soldierTypeText, soldierNumRow, soldierNumText, heroTypeIcon,
                     heroDistanceTypeText));

namespace {

using namespace TabtoyLoaderExtension;

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), 0.6F, 1.2F); }

// An item without a row is named by its number, so a missing item 25 reads "25" rather than
// nothing.
std::string ItemName(int itemId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    return item ? Localized(item->nameId) : std::to_string(itemId);
}

// The cast cuts the fraction off instead of rounding: 87.9 gives "87".
std::string Whole(float value) { return std::to_string(static_cast<std::int64_t>(value)); }

}  // namespace

// The sweep

int ChanlelengeWindow::FightTime() const {
    // Tries left in the stage's server data. Until that data is there the answer is 0, which Show
    // treats like a stage with no tries and closes the window.
    return _data && _data->FullData ? _data->FullData->fightTime : 0;
}

void ChanlelengeWindow::Show(Ref<StageData> data) {
    _data = std::move(data);
    _index = (_data->Define ? _data->Define->time : 0) - FightTime();
    // Drops the rows of an earlier showing; EmptyObj stands in for them until OnRewardGet has
    // results.
    ElemMod->SetCount(0);
    RefreshItemNum();
    EmptyObj->SetActive(true);
    SetRightBtn();
    if (FightTime() < 1) {
        Tip(Localized(Texts::ChallengeNoTriesLeft));
        FinishWindow();
    }
}

void ChanlelengeWindow::RefreshItemNum() {
    const auto [item, count] = BreakThroughWindow::GetConsum(_data->Id());
    const int have = UIUtils::GetItemNumByConfigId(item);
    useNeedText->SetText(Format(Localized(Texts::ChallengeSweepCost), count, ItemName(item)));
    haveText->SetText(Format(Localized(Texts::ChallengeSweepHave), have, ItemName(item)));
    // The colour judges the price of one challenge, not of the whole batch: with a price of 2 and
    // 3 in hand it is EnouphColor, though five tries would need 10.
    haveText->SetColor(have < count ? NotEnouphColor : EnouphColor);
}

void ChanlelengeWindow::SetRightBtn() {
    const auto [item, count] = BreakThroughWindow::GetConsum(_data->Id());
    // Never below 1, so the button keeps a sensible text and price at the last try: 0 or 1 left
    // gives 1, and 5 left at a price of 2 gives a cost of 10.
    const int n = FightTime() < 2 ? 1 : FightTime();
    rightButtonText->SetText(Format(Localized(Texts::ChallengeSweepTimes), n));
    costItem->SetSprite(UIUtils::GetItemIconByConfigID(item));
    costNum->SetText(std::to_string(n * count));
}

void ChanlelengeWindow::OnOneTimeClick() { Send(1); }

void ChanlelengeWindow::OnTenTimeClick() {
    // A batch is all the tries left, whatever their number. Without this test Send(0) would need 0
    // items, pass the item check and still ask the server for a batch.
    if (FightTime() < 1) {
        Tip(Localized(Texts::ChallengeNoTriesLeft));
        return;
    }
    Send(FightTime());
}

// The count serves only the local price check; the manager is told just whether this is a single
// challenge or a batch. With one try left, both buttons therefore send the same request.
Task<> ChanlelengeWindow::Send(int num) {
    const auto [item, count] = BreakThroughWindow::GetConsum(_data->Id());
    if (UIUtils::GetItemNumByConfigId(item) < count * num) {
        Tip(Format(Localized(Texts::HealNotEnoughGold), ItemName(item)));
        co_return;
    }
    // The window may be gone by the time the reply comes, so the handle is tested before any
    // member is touched. A null reply leaves the display as it was.
    const Handle<ChanlelengeWindow> self = this;
    const Ref<wire::SC_QuickChallenge> reply =
        co_await Manager<BreakThroughManager>().QuickChallenge(_data->Id(), num != 1);
    if (self && reply) {
        OnRewardGet(*reply);
    }
}

void ChanlelengeWindow::OnRewardGet(const wire::SC_QuickChallenge& data) {
    EmptyObj->SetActive(false);
    RefreshItemNum();
    // One row for each result. A null result still takes up a row and advances `_index`, but its
    // row is not filled.
    ElemMod->SetCount(data.info.Count(), {this, [&](const Handle<UIGridItemBase>& item, int i) {
                                              ++_index;
                                              if (data.info[i]) {
                                                  item.As<ChanlelengeElem>()->Show(*data.info[i],
                                                                                   _index);
                                              }
                                          }});
    SetRightBtn();
}

void ChanlelengeElem::Show(const wire::QuickChallengeData& data, int) {
    indexText->SetText(Localized(Texts::ChallengeSweepRow));
    // A null reward becomes a default pair instead of being dropped, so the list keeps its length
    // and order.
    RewardRow::Fill(*rewards, data.reward.Select([](const Ref<wire::ChallengeRewardData>& reward) {
        return reward ? IntPair{reward->itemId, reward->itemNum} : IntPair{};
    }));
}

// The star box

void ChallengeBoxView::Show(Ref<ChallengeHeroBoxDefine> boxDef, ChallengeBoxState state) {
    _def = std::move(boxDef);
    _state = state;
    CanOpen->SetActive(state == ChallengeBoxState::CanOpen);
    CanNotOpen->SetActive(state == ChallengeBoxState::CanNotOpen);
    Opened->SetActive(state == ChallengeBoxState::Opened);
    starText->SetText(std::to_string(_def->star));
}

// Both anchors meet in one point, so `along` is a share of the parent's width: 0.25 puts the box a
// quarter of the way across, at half height. The zero position clears any offset from that point.
void ChallengeBoxView::Place(float along) {
    node()->SetAnchors({along, 0.5F}, {along, 0.5F});
    node()->SetAnchoredPosition({0, 0});
}

void ChallengeBoxView::OnClicked() {
    if (!_def) {
        return;
    }
    const List<IntPair> items = Manager<DropManager>().GetFixedtems(_def->reward);
    // Taken at the click, so the claim names the box that was clicked even if Show gives this item
    // another one while the reward view is open.
    const int id = _def->id;
    // The view opens in every state, as a preview too; whether the box can be claimed goes in only
    // as a flag.
    UIUtils::OpenRewardView(
        items, {this, [this, id](List<IntPair> got) { AskReward(id, std::move(got)); }},
        _state == ChallengeBoxState::CanOpen, false, Localized(Texts::ChallengeBoxTitle),
        Localized(Texts::RewardReceive));
}

Task<> ChallengeBoxView::AskReward(int id, List<IntPair> rewardList) {
    const Handle<ChallengeBoxView> self = this;
    const bool opened = co_await Manager<BreakThroughManager>().OpenChallengeBox(id);
    // Tested before the answer is looked at: an item that is gone shows neither the failure tip
    // nor the rewards.
    if (!self) {
        co_return;
    }
    if (!opened) {
        Tip(Localized(Texts::VipClaimFailed));
        co_return;
    }
    // The server's answer is only yes or no, so the rewards shown are those read from the drop
    // table at the click.
    UIUtils::SimpleItemTipsResList(rewardList);
    // The last answer may not have listed the box: it is opened all the same.
    if (_win) {
        _win->boxes.Set(id, Share(wire::ChallengeBox{.boxId = id, .state = 2}));
    }
    Show(_def, ChallengeBoxState::Opened);
}

// The hero's detail

void ChallengeHeroDetail::Show(int heroId, const ArmyHeroStruct* heroStruct, int solderID,
                               int solderNum, bool showBaseHero) {
    const Ref<HeroDefine> hero = ToHeroDefine.Find(heroId);
    // Everything below dereferences the hero's row, so an unknown id is logged and the window
    // closed before any widget is filled.
    if (!hero) {
        Log::Error(Format("No hero row for the challenge hero {0}", heroId));
        FinishWindow();
        return;
    }
    HeroHead::ShowType(heroTypeIcon, heroDistanceTypeText, hero);
    heroName->SetText(HeroNameWithColor(hero));
    HeroHead::ShowPortrait(heroIconBg, heroIcon, heroId);
    Dict<int, float> properties;
    Ref<SkillConifgDefine> skill;
    int level = 1;
    // The first source that applies wins: the army preset, then the hero's table row, else the
    // player's own hero. If the player has no such hero, the defaults remain: level 1, no skill
    // and every property 0.
    if (heroStruct) {
        properties = heroStruct->GetProps();
        const Ref<ArmyHeroAbleDefine> able = ToArmyHeroAbleDefine(heroStruct->HeroAble);
        const List<Ref<ArmyHeroTypeDefine>> types = ToArmyHeroTypeDefine(heroStruct->HeroType);
        const Ref<ArmyHeroSkillDefine> preset = !types.IsEmpty() && !types[0]->skillAble.IsEmpty()
                                                    ? ToArmyHeroSkillDefine(types[0]->skillAble[0])
                                                    : nullptr;
        // Must be settled before the skill lookup, which picks the row of the preset's skill group
        // at this level.
        level = able ? able->level : 1;
        if (preset && !preset->value.IsEmpty()) {
            skill = GetSkillDefineByGroupIdAndLv(preset->value[0], level);
        }
    } else if (showBaseHero) {
        // The hero's row names one skill; its group leads to that skill's row at level 1.
        if (const Ref<SkillConifgDefine> own = ToSkillConfig.Find(hero->skill)) {
            skill = GetSkillDefineByGroupIdAndLv(own->groupid, 1);
        }
        // Each pair is a property id and its value: {1, 80} sets property 1 to 80.
        for (const auto& pair : ParseExcelStringTool::GetIntVec2(hero->props)) {
            properties.Set(pair.x, static_cast<float>(pair.y));
        }
    } else {
        const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
        const Ref<Hero> own = heroes ? heroes->GetHeroById(heroId) : nullptr;
        if (own && own->dynamicData()) {
            level = own->dynamicData()->level;
            for (const Ref<wire::Propertys>& prop : own->dynamicData()->props) {
                properties.Set(prop->key, prop->value);
            }
            if (!own->dynamicData()->skills.IsEmpty()) {
                skill = ToSkillConfig.Find(own->dynamicData()->skills[0]->skillId);
            }
        }
    }
    skillIcon->SetSprite(skill ? UIUtils::GetSkillIcon(skill->id) : nullptr);
    skillIcon->SetActive(skill != nullptr);
    skillName->SetText(skill ? Format("{0}  {1}", Localized(skill->skillnameId),
                                      Format(Localized(Texts::HeroLevelLine), skill->skilllevel))
                             : Localized(Texts::NoneYet));
    // Its description rendered with the hero's strength and intellect.
    skillDesc->SetText(
        skill ? UIUtils::GetSkillDes(skill, hero, properties.GetOr(1, 0), properties.GetOr(2, 0))
              : std::string());
    // Property ids in the order of the `props` rows. For a base hero they give way to 1 to 4, and
    // property 5 takes over the soldier type's line, since there are no soldiers to show.
    List<int> keys = {8, 6, 7, 9};
    soldierNumRow->SetActive(!showBaseHero);
    if (showBaseHero) {
        keys = {1, 2, 3, 4};
        const Ref<PropertyDefine> leader = ToPropertyDefine(5);
        soldierTypeName->SetText(leader ? Localized(leader->nameId) : std::string());
        soldierTypeText->SetText(Whole(properties.GetOr(5, 0)));
    } else {
        soldierTypeName->SetText(Localized(Texts::ChallengeSoldierType));
        soldierNumText->SetText(std::to_string(solderNum));
        const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(solderID);
        soldierTypeText->SetText(soldier ? Localized(soldier->nameId) : std::string());
    }
    // The loop pairs `props` with the four keys by index, so any other number of rows is logged
    // and left unfilled.
    if (props.Count() != 4) {
        Log::Error("属性数量不对");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const Ref<PropertyDefine> property = PropertyById.Find(keys[i]);
        props[i]->ShowStr(property ? Localized(property->nameId) : std::string(),
                          Whole(properties.GetOr(keys[i], 0)));
    }
    lv->SetText(Format(Localized(Texts::HeroLevelLine), level));
}

}  // namespace r47
