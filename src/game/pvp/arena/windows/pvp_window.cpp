/*
 * Draws the arena panel from pvpData and sends the lord's choices through PvpManager. ShowData
 * replaces the whole panel and redraws everything; the smaller requests await their reply, write
 * it into pvpData and redraw the parts it touches. A challenge runs from the cell's click through
 * Challenge and the team editor to StartFight. Apart from the two cost methods, the Init methods
 * read pvpData without a null test, so they may run only once a panel has been stored.
 */
#include "game/pvp/arena/windows/pvp_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/army/army_formation.h"
#include "game/common/faces/army.h"
#include "game/common/faces/shop.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/player/player_manager.h"
#include "game/pvp/arena/pvp_manager.h"
#include "game/pvp/arena/ranking/ranking_board.h"
#include "game/pvp/arena/windows/pvp_record_window.h"
#include "net/server_connector.h"
#include "texts/activity.h"
#include "texts/forge.h"
#include "texts/pvp_arena.h"
#include "texts/pvp_rally.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(PvpChallengeItem, UIGridItemBase, Fields(headIcon, name, power, rank, figntBtn),
              Optional(lv), Methods(FightClick));
R47_COMPONENT(PvpHeadItem, UIGridItemBase, Fields(select, iconBg, headIcon, starGrid, starBg),
              Methods(ClickAdd));
R47_COMPONENT(PvpWindow, WindowBase,
              Fields(rankNum, power, currentNum, buyNum, buyCost, buyBtn, armyBtn, cdTime, resetObj,
                     resetCostIcon, restCostNum, pvpGrid, heroGrid, refreshBtn),
              Methods(Refresh, BuyTimes, ResetTime, SetArmy, OpenMarket, OpenRank, OpenRecord,
                      OpenMoBai));

using UIUtils::CountText;

namespace {

// The leaderboard of the arena's ladder.
constexpr int ArenaRankId = 14;
constexpr int ArenaMarket = 11;

// Milliseconds, the unit of nextPvpTime, which CoolingDown compares with this.
std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

std::int64_t MyId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    // Without a player or profile the id is 0, and a target with a real id is then not taken for
    // the lord himself.
    return profile ? profile->id : 0;
}

}  // namespace

PvpCost PvpCost::Parse(std::string_view text) {
    // "7:20" gives item 7 and count 20; text that yields no pair gives item 0 and count 0.
    const Ref<IntPair> pair = ParseExcelStringTool::ToVec2(text, ':');
    return pair ? PvpCost{pair->x, pair->y} : PvpCost{};
}

// Holding exactly the price is enough: 20 held against a price of 20 passes, 19 does not.
bool PvpCost::Affordable() const { return UIUtils::GetItemNumByConfigId(itemId) >= count; }

bool PvpCost::AffordableOrTip(std::string_view text) {
    // Parsed and compared anew at each call, so the answer follows the lord's present stock and
    // not the colour last drawn.
    if (Parse(text).Affordable()) {
        return true;
    }
    UIUtils::SimpleTips(Localized(Texts::SmithGoldShort));
    return false;
}

Dict<int, int> DefenceStars(const List<Ref<wire::DefArmyInfo>>& defAmrys) {
    Dict<int, int> stars;
    for (const Ref<wire::DefArmyInfo>& hero : defAmrys) {
        if (hero) {
            stars.TryAdd(hero->heroId, hero->start);
        }
    }
    return stars;
}

// Cells

void PvpChallengeItem::ShowData(Ref<wire::PvpTarget> shown, bool fight,
                                Action<int, std::int64_t> onClick) {
    // The target is read without a test from here on, so callers must pass one that is not null.
    target = std::move(shown);
    onClick_ = std::move(onClick);
    headIcon->SetSprite(UIUtils::GetIconByString(target->head));
    name->SetText(target->name);
    power->SetText(CountText(target->power));
    rank->SetText(CountText(target->rank));
    // The level label is registered as optional, so a cell may come without it.
    if (lv) {
        lv->SetText(CountText(target->level));
    }
    // The window's flag covers attempts and cool-down for the whole list; the lord's own entry is
    // ruled out here, cell by cell.
    canFight = fight && target->id != MyId();
    figntBtn->SetStatus(!canFight, !canFight);
}

void PvpChallengeItem::FightClick() {
    // canFight is not consulted here: Challenge tests attempts and cool-down again at the click,
    // when they may differ from what the cell was drawn with.
    if (target && onClick_) {
        onClick_(target->rank, target->id);
    }
}

void PvpHeadItem::ShowData(Ref<wire::GroupInfo> group, int stars, Action<> onClick) {
    groupInfo = std::move(group);
    const Ref<HeroDefine> hero =
        groupInfo ? TabtoyLoaderExtension::ToHeroDefine.Find(groupInfo->heroId) : nullptr;
    // Each star is a copy of its own: never more than the hero can reach, whatever the count.
    star = hero ? Clamp(stars, 0, hero->maxStar) : 0;
    onClick_ = std::move(onClick);
    // State 1 is a filled place, 2 the sign to add a hero.
    select->Show(groupInfo ? 1 : 2);
    // Stars are set before the early return below, so a cell that held a hero and is now empty
    // drops the old ones.
    starBg->SetActive(star > 0);
    starGrid->SetCount(star);
    if (!groupInfo) {
        return;
    }
    // A group whose hero has no table row still counts as a filled place; it comes here with a
    // null hero and 0 stars.
    HeroHead::ShowOrEmpty(iconBg, headIcon, hero);
}

void PvpHeadItem::ClickAdd() {
    if (onClick_) {
        onClick_();
    }
}

// The window

void PvpWindow::DoEnable() {
    WindowBase::DoEnable();
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        // The price colours depend on what the lord owns, so they are redrawn when his holdings
        // change.
        Listen(player->OnPlayerOrSourceChange, &PvpWindow::ReFreshCost);
    }
    if (const Handle<PvpManager> pvp = FindManager<PvpManager>()) {
        // Panels announced by the manager go through ShowData as well, which is how a later one
        // reaches an open window.
        Listen(pvp->OnPanel, &PvpWindow::OnPanel);
    }
}

void PvpWindow::ShowData(Ref<wire::SC_OpenPvpPanel> data) {
    if (!data) {
        return;
    }
    // Lowers the flag that StartFight raises when a battle begins; with the panel on show, the
    // request to bring it back is fulfilled.
    Manager<PvpManager>().shouldOpen = false;
    pvpData = std::move(data);
    refreshBtn->SetInteractable(true);
    InitRank();
    InitPower();
    InitCurrentNum();
    InitBuyNum();
    InitBuyCost();
    InitReset();
    InitResetTime();
    SetArmyBtn();
    InitArmyInfo();
    InitChallgeItem();
}

void PvpWindow::ReFreshCost() {
    // The player's event can fire before the first panel has come.
    if (!pvpData) {
        return;
    }
    InitResetCost();
    InitBuyCost();
}

void PvpWindow::InitRank() {
    // Ranks start at 1, and anything lower means no place on the ladder; SetArmyBtn draws the same
    // line.
    rankNum->SetText(pvpData->rank < 1 ? Localized(Texts::Unranked) : CountText(pvpData->rank));
}

void PvpWindow::InitPower() { power->SetText(CountText(pvpData->power)); }

void PvpWindow::InitCurrentNum() {
    currentNum->SetText(
        Format("{0}/{1}", CountText(pvpData->pvpNum), CountText(pvpData->pvpNumAll)));
}

void PvpWindow::InitBuyNum() {
    buyNum->SetText(CountText(pvpData->canBuyNum));
    // Attempts can be bought only to refill spent ones. At 5/5 buying is refused even with 3
    // purchases left; at 4/5 with 3 left it is allowed, and with 0 left it is not.
    const bool canBuy = pvpData->pvpNum < pvpData->pvpNumAll && pvpData->canBuyNum > 0;
    buyBtn->SetStatus(!canBuy, !canBuy);
}

void PvpWindow::InitBuyCost() {
    const PvpCost cost = PvpCost::Parse(TabtoyLoader::GlobalConfig()->pvpBuyTimesCost);
    // An item id without a table row is tolerated: the price then stands without an item name.
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(cost.itemId);
    const Color colour = cost.Affordable() ? ColorUtils::BLUE : ColorUtils::RED;
    buyCost->SetText(Format(Localized(Texts::PvpBuyCost),
                            ColorUtils::withColor(CountText(cost.count), colour),
                            item ? Localized(item->nameId) : std::string()));
}

// The end itself no longer counts: with nextPvpTime at 10000, 9999 is still cooling down and 10000
// is not.
bool PvpWindow::CoolingDown() const { return Now() < pvpData->nextPvpTime; }

void PvpWindow::InitReset() {
    resetObj->SetActive(CoolingDown());
    if (CoolingDown()) {
        InitResetCost();
    }
}

void PvpWindow::InitResetCost() {
    const PvpCost cost = PvpCost::Parse(TabtoyLoader::GlobalConfig()->pvpResetTimeCost);
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(cost.itemId);
    resetCostIcon->SetSprite(item ? UIUtils::GetIconByString(item->iconName) : nullptr);
    restCostNum->SetText(CountText(cost.count));
    restCostNum->SetColor(cost.Affordable() ? ColorUtils::BLUE : ColorUtils::RED);
}

void PvpWindow::InitResetTime() {
    // When the countdown ends nothing arrives from the server, so the reset offer and the
    // challenge buttons are worked out again here from the clock.
    UIUtils::SetCountDownTimeWithEnd(cdTime, pvpData->nextPvpTime, {this, [this] {
                                                                        InitReset();
                                                                        InitChallgeItem();
                                                                    }});
}

void PvpWindow::SetArmyBtn() {
    const bool unranked = pvpData->rank < 1;
    armyBtn->SetStatus(unranked, unranked);
}

void PvpWindow::InitArmyInfo() {
    // Heroes and stars come from two lists: armyInfo says who stands in each place, defAmrys how
    // many stars he has. They are joined by hero id, and a hero missing from the second shows 0
    // stars.
    const Dict<int, int> stars = DefenceStars(pvpData->defAmrys);
    const List<Ref<wire::GroupInfo>> groups =
        pvpData->armyInfo ? pvpData->armyInfo->armyInfo : List<Ref<wire::GroupInfo>>{};
    // The number of cells is fixed, whatever the army's size. With three groups, indexes 3 and 4
    // find none and show the sign to add. The lambda holds its own copies of both collections, so
    // it does not lean on locals that are gone when a cell is filled later.
    heroGrid->SetCount(DefenceSlots,
                       {this, [this, stars, groups](Handle<UIGridItemBase> item, int index) {
                            const Handle<PvpHeadItem> slot = item.As<PvpHeadItem>();
                            if (!slot) {
                                return;
                            }
                            const Ref<wire::GroupInfo> group = groups.GetOr(index);
                            const int star = group ? stars.GetOr(group->heroId) : 0;
                            slot->ShowData(group, star, {this, [this] { SetArmy(); }});
                        }});
}

void PvpWindow::InitChallgeItem() {
    // Worked out once for the whole list, so this method has to run again whenever the attempts or
    // the cool-down change.
    const bool canFight = !CoolingDown() && pvpData->pvpNum > 0;
    const List<Ref<wire::PvpTarget>> targets = pvpData->targets;
    pvpGrid->SetCount(
        targets.Count(),
        {this, [this, canFight, targets](Handle<UIGridItemBase> item, int index) {
             if (const Handle<PvpChallengeItem> cell = item.As<PvpChallengeItem>()) {
                 cell->ShowData(targets[index], canFight,
                                {this, [this](int rank, std::int64_t id) { Challenge(rank, id); }});
             }
         }});
}

// Controls

void PvpWindow::Challenge(int rank, std::int64_t id) {
    if (!pvpData) {
        return;
    }
    // Tested before the cool-down, so a lord held back by both is told that he has no attempts
    // left.
    if (pvpData->pvpNum < 1) {
        UIUtils::SimpleTips(Localized(Texts::PvpNoChallengeLeft));
        return;
    }
    if (CoolingDown()) {
        UIUtils::SimpleTips(Localized(Texts::PvpCoolingDown));
        return;
    }
    // Nothing is sent yet: the fight starts from the editor's callback, which keeps rank and id by
    // value because this call has long returned by then. The attack begins from an empty army, not
    // from the defence.
    UIUtils::OpenTempTeamEditor(
        Localized(Texts::PvpChallengeTitle), Localized(Texts::PvpChallengeConfirm),
        {this, [this, rank,
                id](const Ref<ArmyFormation>& army) { StartFight(army->GetTeamData(), rank, id); }},
        nullptr, New<wire::ArmyInfoOne>(), true);
}

// The arguments are taken by value because the coroutine outlives the callback that started it.
Task<> PvpWindow::StartFight(Ref<wire::ArmyInfoOne> armyInfo, int rank, std::int64_t id) {
    const bool started = co_await Manager<PvpManager>().PvpStart(std::move(armyInfo), rank, id);
    Manager<PvpManager>().shouldOpen = started;
    if (!started) {
        // After a refused start the shown panel may be out of date, so a new one is requested.
        co_await Manager<PvpManager>().GetPvpPanel();
    }
}

void PvpWindow::SetArmy() {
    if (!pvpData) {
        return;
    }
    // The editor opens on the saved defence, passed through CheckArmy, or on an empty army when
    // none has been set.
    const Ref<wire::ArmyInfoOne> army =
        pvpData->armyInfo ? UIUtils::CheckArmy(pvpData->armyInfo) : New<wire::ArmyInfoOne>();
    UIUtils::OpenTempTeamEditor(
        Localized(Texts::PvpDefenceTitle), Localized(Texts::TeamChangeArmy),
        {this, [this](const Ref<ArmyFormation>& chosen) { SaveDefence(chosen->GetTeamData()); }},
        nullptr, army, true);
}

Task<> PvpWindow::SaveDefence(Ref<wire::ArmyInfoOne> army) {
    const Ref<wire::SC_SetDefArmy> reply = co_await Manager<PvpManager>().SetDefArmy(army);
    // A failed request leaves the shown defence untouched. pvpData is read again after the wait,
    // so the answer goes into the panel that is current now, even if another replaced the earlier
    // one meanwhile.
    if (!reply || !pvpData) {
        co_return;
    }
    pvpData->armyInfo = army;
    // Army and stars must both be replaced before InitArmyInfo, which joins them; otherwise a
    // newly placed hero would be drawn with 0 stars.
    pvpData->defAmrys = reply->defAmrys;
    pvpData->power = reply->power;
    InitPower();
    InitArmyInfo();
}

Task<> PvpWindow::BuyTimes() {
    if (!PvpCost::AffordableOrTip(TabtoyLoader::GlobalConfig()->pvpBuyTimesCost)) {
        co_return;
    }
    const Ref<wire::SC_buyPvpNum> reply = co_await Manager<PvpManager>().BuyNum();
    if (!reply || !pvpData) {
        co_return;
    }
    // The reply carries totals, not differences, so they overwrite the old values.
    pvpData->pvpNum = reply->num;
    pvpData->canBuyNum = reply->buyNum;
    InitCurrentNum();
    InitBuyNum();
    // Going from 0 attempts to 1 makes the challenge buttons usable again, so the cells are
    // redrawn too.
    InitChallgeItem();
}

Task<> PvpWindow::ResetTime() {
    if (!PvpCost::AffordableOrTip(TabtoyLoader::GlobalConfig()->pvpResetTimeCost)) {
        co_return;
    }
    const Ref<wire::SC_ResetPvpTime> reply = co_await Manager<PvpManager>().ResetTime();
    if (!reply || !pvpData) {
        co_return;
    }
    // Written before the redraws, since CoolingDown and the countdown both read it.
    pvpData->nextPvpTime = reply->time;
    InitReset();
    InitResetTime();
}

Task<> PvpWindow::Refresh() {
    // Blocked during the wait so that repeated clicks do not pile up requests.
    refreshBtn->SetInteractable(false);
    co_await Manager<PvpManager>().GetPvpPanel();
    // Released here too, because ShowData releases it only when a panel actually arrives.
    refreshBtn->SetInteractable(true);
}

void PvpWindow::OpenMarket() { UIUtils::OpenMarket(ArenaMarket); }

void PvpWindow::OpenRank() {
    if (const auto board = UIManager::Instance().OpenWindow<RankingBoard>()) {
        board->MainGate(TabtoyLoaderExtension::ToRankDefine.Find(ArenaRankId));
    }
}

Task<> PvpWindow::OpenRecord() {
    // The log is fetched before its window opens, so a failed request opens nothing, while an
    // empty log still opens the window with its hint.
    const Ref<wire::SC_PvpFightLog> reply = co_await Manager<PvpManager>().GetRecord();
    if (!reply) {
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<PvpRecordWindow>(PopUp)) {
        window->ShowData(reply);
    }
}

void PvpWindow::OpenMoBai() { Manager<PvpManager>().OpenMoBaiWindow(); }

}  // namespace r47
