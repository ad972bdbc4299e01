/*
 * Draws the relic window from one state record and turns its buttons into requests of the manager.
 * Init picks the target and the army, fills the target panel, and opens the team panel with a
 * countdown when the record has a running time. Both panels follow `selectId` and `define`, which
 * UpdateTargetUI looks up, so it has to run before the team panel is drawn. Requests are guarded
 * by `busy_`, and after an answer the window redraws from the record that the manager has changed.
 */
#include "game/world/relic/windows/relic_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/common/army/army_formation.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/world/map/map_item_data.h"
#include "game/world/relic/relic_manager.h"
#include "net/wire/common.h"
#include "net/wire/escort.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// The lightness of the chosen target's button, and of the others.
constexpr float LitButton = 1.6F;
constexpr float PlainButton = 1;

// "item:count": the item and the count as it is written.
std::pair<int, std::string> CostOf(std::string_view cost) {
    // "1001:5" gives 1001 and "5", "1001" alone gives 0 and an empty text, and "x:5" gives 0 and
    // "5". The count stays text because it goes straight to a label.
    const List<std::string> parts = Split(cost, ':');
    if (parts.Count() < 2) {
        return {0, ""};
    }
    return {TryParseInt(parts[0]).value_or(0), parts[1]};
}

}  // namespace

R47_COMPONENT(RelicRewardItem, UIGridItemBase, Fields(item));
R47_COMPONENT(RelicGeneralItem, UIGridItemBase, Fields(hero, soldiers));
R47_RECORD(RelicWindow::SelectTargetUI,
           Fields(ui, names, btnEffects, showWindow, showPos, starList, desContent, itemIcon,
                  btnIcon1, btnNum1, btnIcon2, btnNum2));
R47_RECORD(RelicWindow::SelectTeamUI,
           Fields(ui, name, image, starList, desContent, rewardList, generalList, fightPower,
                  startBtnObj, selectBtnObj, stopBtnObj, exploreCountdown),
           Optional(countdownObj, noArmyObj));
R47_COMPONENT(RelicWindow, WindowBase, Fields(targetUI, teamUI),
              Methods(OnClick_SelectTarget, OnClick_EnterTeamUI, OnClick_BackSelectUI,
                      OnClick_Close, OnClick_RefreshRelic, OnClick_OpenSelectFormation,
                      OnClick_StartExplore, OnClick_StopExplore, OnClick_BuyResItem));

// The rows.

void RelicRewardItem::ShowData(const Any& value) {
    // A value of another type, or a null reward, leaves the row as it was.
    if (const Ref<wire::EscortReward> reward = value.AsOr<Ref<wire::EscortReward>>()) {
        RewardRow::Show(*item, {reward->itemModelId, reward->itemNum});
    }
}

void RelicGeneralItem::ShowData(const Any& value) {
    const Ref<wire::GroupInfo> group = value.AsOr<Ref<wire::GroupInfo>>();
    if (!group) {
        return;
    }
    hero->SetHeroDefine(ToHeroDefine.Find(group->heroId), group->level);
    // A group without a soldier kind shows an empty text instead of a count.
    soldiers->SetText(group->soldId != 0 ? std::to_string(group->soldNum) : "");
}

// The window.

Handle<RelicManager> RelicWindow::Manager() const { return FindManager<RelicManager>(); }

Handle<DrillGroundManager> RelicWindow::DrillGroundManager() const {
    return FindManager<r47::DrillGroundManager>();
}

void RelicWindow::Init(const Ref<wire::SC_YiJiInfo>& state, Ref<MapItemData> relic) {
    // A null state becomes an empty record, because later steps such as the back button and the
    // countdown read `data` without a check.
    data = state ? state : New<wire::SC_YiJiInfo>();
    mapItemData = std::move(relic);
    busy_ = false;
    // The first target's button is lit before the choice is known, as the server's own choice
    // comes after.
    HighLightTartget(1);
    // A missing choice or one below 1 falls back to the first target, so `selectId` is at least 1
    // from here on.
    selectId =
        data->selectTarget && data->selectTarget->targetId >= 1 ? data->selectTarget->targetId : 1;
    armyId = data->armyId;
    InitTargetUI();
    // This sets `define`, which the team panel opened below reads for its name, texts and rewards.
    UpdateTargetUI();
    // A time other than 0 means that an army is out, so the window starts at the team panel with
    // the recall button instead of at the choice of a target.
    if (data->needTime != 0) {
        const Handle<r47::DrillGroundManager> drill = DrillGroundManager();
        const List<Ref<ArmyFormation>> teams =
            drill ? drill->GetTeams(TeamType::Regular) : List<Ref<ArmyFormation>>();
        // Army ids count from 1 and the list from 0: id 3 reads teams[2]. Id 0, or one past the
        // list, shows the panel without an army.
        RefreshGen(armyId >= 1 && armyId <= teams.Count() ? teams[armyId - 1] : nullptr);
        SwitchUI(UIType::TeamUI);
        SwitchTeamUIState(TeamState::Start);
    } else {
        RefreshGen(nullptr);
        SwitchUI(UIType::TargetUI);
        SwitchTeamUIState(TeamState::Idle);
    }
}

int RelicWindow::StarOf(int targetId) const {
    // Target ids count from 1, so target 2 reads info[1]. A target outside the list or with a null
    // entry has no stars.
    if (!data || targetId < 1 || targetId > data->info.Count() || !data->info[targetId - 1]) {
        return 0;
    }
    return data->info[targetId - 1]->star;
}

// Moves the light from the button of `selectId` to that of `curId`. It reads `selectId` as the
// former choice, so a caller must store the new one only afterwards.
void RelicWindow::HighLightTartget(int curId) {
    // The same target again must stop here: going on would light its button and then dim it as the
    // former one.
    if (curId < 1 || curId == selectId || curId > targetUI.btnEffects.Count()) {
        return;
    }
    UISpecialEffectExtension::SetLight(targetUI.btnEffects[curId - 1], LitButton);
    // With no former choice, as in a new window where `selectId` is 0, the button is lit but the
    // detail box keeps its place and no other button is dimmed.
    if (selectId > 0) {
        if (curId <= targetUI.showPos.Count()) {
            targetUI.showWindow->SetLocalPosition(targetUI.showPos[curId - 1]->LocalPosition());
        }
        if (selectId <= targetUI.btnEffects.Count()) {
            UISpecialEffectExtension::SetLight(targetUI.btnEffects[selectId - 1], PlainButton);
        }
    }
}

void RelicWindow::OnClick_SelectTarget(int relicId) {
    HighLightTartget(relicId);
    // Stored after the light has moved, since the step above needs the former id, and before the
    // redraw, which needs the new one.
    selectId = relicId;
    UpdateTargetUI();
}

void RelicWindow::InitTargetUI() {
    // The labels stand for the targets in order: slot 0 shows the row with id 1. A slot without a
    // row is blanked.
    for (int slot = 0; slot < targetUI.names.Count(); ++slot) {
        const Ref<WorldYiJiTargetDefine> row = ToRelicDefine.Find(slot + 1);
        targetUI.names[slot]->SetText(row ? Localized(row->nameId) : "");
    }
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    const auto [normalItem, normalCount] = CostOf(global ? global->worldYiJiNormalRefresh : "");
    const auto [highItem, highCount] = CostOf(global ? global->worldYiJiHighRefresh : "");
    // Kept for the question that OnClick_RefreshRelic asks before the dear refresh, where this
    // item is named.
    refreshDefine = ToItemDefine.Find(highItem);
    targetUI.btnIcon1->SetSprite(UIUtils::GetItemIconByConfigID(normalItem));
    targetUI.btnIcon2->SetSprite(UIUtils::GetItemIconByConfigID(highItem));
    targetUI.btnNum1->SetText(normalCount);
    targetUI.btnNum2->SetText(highCount);
}

void RelicWindow::ShowStars(const List<Handle<Node>>& stars) const {
    const int star = StarOf(selectId);
    for (int mark = 0; mark < stars.Count(); ++mark) {
        // With 3 stars the marks 0, 1 and 2 are shown and the rest hidden; a target without stars
        // hides them all.
        stars[mark]->SetActive(mark < star);
    }
}

void RelicWindow::UpdateTargetUI() {
    // Null when the table has no such row; the texts and icons below then come out empty.
    define = ToRelicDefine.Find(selectId);
    ShowStars(targetUI.starList);
    targetUI.desContent->SetText(define ? Localized(define->description1Id) : "");
    const std::string icons[] = {define ? define->rewardIcon1 : "",
                                 define ? define->rewardIcon2 : ""};
    // The row names two icons, so image slots past the second are left alone.
    for (int slot = 0; slot < targetUI.itemIcon.Count() && slot < 2; ++slot) {
        const Handle<Image>& icon = targetUI.itemIcon[slot];
        // The parent is hidden and not just the image, so that whatever else it holds goes with an
        // icon that has no name.
        if (const Handle<Node> parent = icon->node()->Parent()) {
            parent->SetActive(!icons[slot].empty());
        }
        if (icons[slot].empty()) {
            continue;
        }
        // A name without a picture keeps the former sprite in the slot and leaves a warning.
        if (const Ref<Sprite> sprite = UIUtils::GetIconByString(icons[slot])) {
            icon->SetSprite(sprite);
        } else {
            Log::Warning("图标配置错误：{0}或者{1}", icons[0], icons[1]);
        }
    }
}

// The row's reward text has one entry for each star grade, split by commas, and the second part of
// an entry is a drop group. With "1:501,1:502" and 2 stars, entries[1] is "1:502", so group 502 is
// shown.
List<Ref<wire::EscortReward>> RelicWindow::RewardsOf(const WorldYiJiTargetDefine& row, int star) {
    List<Ref<wire::EscortReward>> rewards;
    const List<std::string> entries = Split(row.reward, ',');
    // A grade that the row does not price shows no rewards.
    if (star < 1 || star > entries.Count()) {
        return rewards;
    }
    const List<std::string> parts = Split(entries[star - 1], ':');
    // An entry without a second part, or with one that is no number, gives no group and so an
    // empty list.
    const std::optional<int> group = parts.Count() >= 2 ? TryParseInt(parts[1]) : std::nullopt;
    const Handle<DropManager> drops = FindManager<DropManager>();
    const DropGroupData* groupData = group && drops ? drops->GetGroupDataById(*group) : nullptr;
    if (!groupData) {
        return rewards;
    }
    for (const IntPair& fixed : groupData->fixItems) {
        // The first number of the pair is the item; the second is not read, and the shown count is
        // 1.
        rewards.Add(Share(wire::EscortReward{.itemModelId = fixed.x, .itemNum = 1}));
    }
    for (const Ref<DropItemDefine>& random : groupData->randomItems) {
        // The search runs over the whole list so far, so a possible item that is already there as
        // a sure one is not shown a second time.
        if (random && !rewards.Exists([&](const Ref<wire::EscortReward>& reward) {
                return reward->itemModelId == random->itemId;
            })) {
            rewards.Add(Share(wire::EscortReward{.itemModelId = random->itemId, .itemNum = 1}));
        }
    }
    return rewards;
}

// Draws the chosen target on the team panel from `define` and the stars of `selectId`; it looks up
// nothing itself, so both must be current.
void RelicWindow::UpdateTeamUI() {
    ShowStars(teamUI.starList);
    teamUI.desContent->SetText(define ? Localized(define->description2Id) : "");
    teamUI.name->SetText(define ? Localized(define->nameId) : "");
    if (define) {
        if (const Ref<Sprite> sprite = UIUtils::GetIconByString(define->icon)) {
            teamUI.image->SetSprite(sprite);
        }
    }
    // Without a row the list is set to empty, which clears the rewards of the former target.
    teamUI.rewardList->SetCount(define ? RewardsOf(*define, StarOf(selectId))
                                       : List<Ref<wire::EscortReward>>());
}

// Shows the generals and the power of a formation. Null is a valid argument and clears the panel:
// no rows, the hint shown if there is one, and no power.
void RelicWindow::RefreshGen(const Ref<ArmyFormation>& formation) {
    List<Ref<wire::GroupInfo>> groups;
    if (formation && formation->GetTeamData()) {
        // Null places are dropped before the rows are made, so a team that has only empty places
        // counts as empty and brings up the hint.
        groups = formation->GetTeamData()->armyInfo.Where(
            [](const Ref<wire::GroupInfo>& group) { return group != nullptr; });
    }
    teamUI.generalList->SetCount(groups);
    if (teamUI.noArmyObj) {
        teamUI.noArmyObj->SetActive(groups.IsEmpty());
    }
    teamUI.fightPower->SetText(formation ? formation->ActualPower() : "");
}

void RelicWindow::SwitchUI(UIType type) {
    shown_ = type;
    targetUI.ui->SetActive(type == UIType::TargetUI);
    teamUI.ui->SetActive(type == UIType::TeamUI);
    if (type == UIType::TeamUI) {
        // The team panel is not redrawn while the player picks targets, so it catches up with the
        // choice and the stars each time it is shown.
        UpdateTeamUI();
    }
}

// Idle offers choosing and starting, Start offers the recall and counts down `needTime`. Calling
// it again with Start sets the countdown anew from the record, which the recall relies on to show
// the way back.
void RelicWindow::SwitchTeamUIState(TeamState state) {
    teamState_ = state;
    const bool idle = state == TeamState::Idle;
    teamUI.startBtnObj->SetActive(idle);
    teamUI.selectBtnObj->SetActive(idle);
    teamUI.stopBtnObj->SetActive(!idle);
    (teamUI.countdownObj ? teamUI.countdownObj : teamUI.exploreCountdown->node())->SetActive(!idle);
    if (idle) {
        UIUtils::StopCountDownText(teamUI.exploreCountdown);
        return;
    }
    // When the count runs out the panel turns to Idle by itself, and the start button comes back.
    UIUtils::SetCountDownTimeWithDuration(teamUI.exploreCountdown, data->needTime,
                                          {this, [this] { SwitchTeamUIState(TeamState::Idle); }});
}

void RelicWindow::OnClick_BackSelectUI() {
    // With an army out the target panel is not offered, so going back means leaving the window.
    if (data->needTime != 0) {
        FinishWindow();
        return;
    }
    SwitchUI(UIType::TargetUI);
}

// The ordinary refresh is sent at once, the dear one only after a yes. A kind other than these two
// does nothing.
void RelicWindow::OnClick_RefreshRelic(int type) {
    if (type == RelicManager::NormalRefresh) {
        RefreshRelic(type, selectId);
    } else if (type == RelicManager::HighRefresh) {
        const std::string item = refreshDefine ? Localized(refreshDefine->nameId) : "";
        UIUtils::MsgWindowAsk(Localized(Texts::RelicHighRefreshAsk, item),
                              {this, [this, type] { RefreshRelic(type, selectId); }});
    }
}

Task<> RelicWindow::RefreshRelic(int type, int targetId) {
    const Handle<RelicManager> manager = Manager();
    if (busy_ || !manager) {
        co_return;
    }
    // Set before the wait and cleared after it, so a second tap in between returns early and sends
    // nothing.
    busy_ = true;
    co_await manager->RefreshRelic(type, targetId);
    busy_ = false;
    // On success the manager has put the new stars into the shared record, so a redraw is enough.
    // After a failure it draws the former stars again.
    UpdateTargetUI();
}

void RelicWindow::OnClick_OpenSelectFormation() {
    UIUtils::OpenArmyChooser(
        {this,
         [this](int formation) {
             // Stored as the chooser gives it, counting from 1, because StartExplore sends this
             // number; only the list lookup below takes 1 off.
             armyId = formation;
             const Handle<r47::DrillGroundManager> drill = DrillGroundManager();
             const List<Ref<ArmyFormation>> teams =
                 drill ? drill->GetTeams(TeamType::Regular) : List<Ref<ArmyFormation>>();
             RefreshGen(formation >= 1 && formation <= teams.Count() ? teams[formation - 1]
                                                                     : nullptr);
         }},
        Localized(Texts::RelicChooseArmy), true, true);
}

Task<> RelicWindow::StartExplore() {
    const Handle<RelicManager> manager = Manager();
    if (busy_ || !manager) {
        co_return;
    }
    // The relic is the one chosen when the window opened; without it there is nothing to send.
    if (!mapItemData || !mapItemData->dynamicData) {
        UIUtils::SimpleTips(Texts::OpsTargetGone);
        co_return;
    }
    // The server is told the cell as x and y, while the map item holds it as a single index.
    const auto [x, y] = WorldMapIndexExtend::ToTuple(mapItemData->Index());
    busy_ = true;
    const bool started =
        co_await manager->StartExplore(mapItemData->dynamicData->id, selectId, armyId, x, y);
    busy_ = false;
    // If the start is refused the window stays open with the target and the army still chosen, so
    // the player can try again.
    if (started) {
        FinishWindow();
    }
}

Task<> RelicWindow::StopExplore() {
    // A `back` other than 0 means that the army was already called home, so there is nothing left
    // to ask.
    if (data->back != 0) {
        UIUtils::SimpleTips(Texts::RelicAlreadyBack);
        co_return;
    }
    // `busy_` is tested before the question, so none opens while a request is waiting.
    if (busy_ || !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::RelicStopAsk))) {
        co_return;
    }
    const Handle<RelicManager> manager = Manager();
    // The question can stay open for long and another request may have begun meanwhile, so `busy_`
    // is tested a second time.
    if (busy_ || !manager) {
        co_return;
    }
    busy_ = true;
    const bool stopped = co_await manager->StopExplore();
    busy_ = false;
    if (stopped) {
        SwitchUI(UIType::TeamUI);
        // The manager has written the new `needTime` into the record, and this restarts the
        // countdown with the time of the return.
        SwitchTeamUIState(TeamState::Start);
    }
}

void RelicWindow::OnClick_BuyResItem(int id) { UIUtils::OpenItemDetailWindow(id, false); }

}  // namespace r47
