/*
 * Shows one chapter before it is played and starts a fight, a sweep or the purchase of attempts
 * from there. ShowData takes the chapter's id, reads its table row and the server's record, and
 * fills every part of the window. Later changes come as events: a changed chapter runs UpdateData,
 * changed player data only refreshes the cost and the two fight buttons. The row must exist for
 * any Set method to run, while the record may be missing, and the chapter then counts as not yet
 * won with its full attempts. A fight passes through the team editor to ArmySubmit, which joins
 * the map and opens the board.
 */
#include "game/warboard/chapters/war_chapter_info_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/scenario.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "game/common/army/army_formation.h"
#include "game/common/faces/army.h"
#include "game/common/faces/items.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/player_manager.h"
#include "game/warboard/board/war_map_window.h"
#include "game/warboard/chapters/war_chapter_heros.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/common.h"
#include "net/wire/items.h"
#include "net/wire/player.h"
#include "net/wire/warboard.h"
#include "texts/heroes.h"
#include "texts/warboard_chapters.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"

namespace r47 {

R47_COMPONENT(WarChapterInfoAwardItem, UIGridItemBase, Fields(item, types));
R47_COMPONENT(WarChapterInfoWindow, WindowBase,
              Fields(title, rewardCount, scoreCount, scoreText, winCondition, allowTimes, playerLv),
              Fields(costIcon, costNum, fight, quickFight, fightGroup, quickFightGroup, heros),
              Fields(addTimesBtn), Methods(Fight, QuickFight, BuyTimes, OnGetConsumClicked));

namespace {

// The looks of the fight and sweep buttons.
constexpr int Usable = 1;
constexpr int Unusable = 2;
// The stars that allow a sweep.
constexpr int SweepStars = 3;

GodsWarManager& Chapters() { return Manager<GodsWarManager>(); }

// Without player data the level is 0, so a chapter that asks for level 1 or more shows its level
// in red and cannot be fought.
int LordLevel() {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    return lord ? lord->playerLevel : 0;
}

}  // namespace

void WarChapterInfoAwardItem::ShowData(const IntPair& reward, int type) {
    RewardRow::Show(*item, reward);
    // The type is turned into a single bit, as the group expects: type 0 shows 1, type 1 shows 2,
    // type 2 shows 4.
    types->Show(1 << type);
}

// The subscriptions end by themselves as the window goes out of sight.
void WarChapterInfoWindow::DoEnable() {
    // A chapter change can alter attempts, stars and rewards, so it refreshes nearly everything.
    // Player data touches only what the player can pay for.
    Listen(Chapters().OnChapterChange, &WarChapterInfoWindow::UpdateData);
    Listen(Manager<PlayerManager>().playerDataEvent, &WarChapterInfoWindow::RefreshBtnState);
}

void WarChapterInfoWindow::ShowData(int id) {
    chapterId = id;
    InitData();
    // An id without a row closes the window before any Set method can read the missing row.
    if (!define) {
        FinishWindow();
        return;
    }
    InitHeroIds();
    InitRewards();
    SetTitle();
    SetScore();
    SetWinCondition();
    SetAllowTimes();
    SetPlayerLv();
    SetCost();
    SetQuickFight();
    SetFight();
    SetAddTimesBtnState();
}

// Leaves out the title, the win condition and the generals, which depend on the chapter alone.
// Building the figures again at every change would reload their models for nothing.
void WarChapterInfoWindow::UpdateData() {
    InitData();
    if (!define) {
        return;
    }
    InitRewards();
    SetScore();
    SetAllowTimes();
    SetPlayerLv();
    SetCost();
    SetQuickFight();
    SetFight();
    SetAddTimesBtnState();
}

void WarChapterInfoWindow::RefreshBtnState(const Ref<wire::PlayerData>& data) {
    static_cast<void>(data);
    if (!define) {
        return;
    }
    SetCost();
    SetQuickFight();
    SetFight();
}

void WarChapterInfoWindow::InitData() {
    define = TabtoyLoaderExtension::ToGodsWarDefine(chapterId);
    // A blank cost reads as nothing to pay.
    const Ref<IntPair> parsed =
        define ? ParseExcelStringTool::ToVec2(define->consume, ':') : nullptr;
    // x is the item and y the amount: a cost of "5:10" asks for ten of item 5. With 0 and 0 the
    // amount needed is nothing.
    cost = parsed ? *parsed : IntPair{0, 0};
    serverData = Chapters().GetChapter(chapterId);
}

void WarChapterInfoWindow::InitHeroIds() {
    heroIds.Clear();
    // Each area of the chapter gives at most one general, the first of its army's first hero type.
    // Areas without an army or without such a type are passed over, and the same general may
    // appear more than once.
    for (const Ref<GodsWarAreaDefine>& area :
         TabtoyLoaderExtension::ToGodsWarAreaDefines(chapterId)) {
        const Ref<ArmyDefine> army = TabtoyLoaderExtension::ToArmyDefine.Find(area->armyId);
        if (!army || army->heroType1 <= 0) {
            continue;
        }
        const List<Ref<ArmyHeroTypeDefine>> types =
            TabtoyLoaderExtension::ToArmyHeroTypeDefine(army->heroType1);
        if (!types.IsEmpty()) {
            heroIds.Add(types.First()->heroId);
        }
    }
    // The showcase holds five; a chapter of more armies shows its first five generals.
    heros->ShowHeros(heroIds.GetRange(0, std::min(heroIds.Count(), WarChapterHeros::MaxHeroes)),
                     {});
}

// The kinds are never mixed up: before the first win the list holds only the first-win rewards,
// afterwards the fixed ones followed by the possible ones. Each group is sorted by itself, because
// the cells tell their kind by position alone.
void WarChapterInfoWindow::InitRewards() {
    Rewards.Clear();
    List<IntPair> first;
    List<IntPair> fixed;
    List<IntPair> possible;
    DropManager& drops = Manager<DropManager>();
    if (serverData && serverData->bestScore > 0) {
        fixed = drops.GetFixedtems(define->award);
        UIUtils::SortReward(fixed);
        Rewards.AddRange(fixed);
        possible = drops.GetShowItems(define->award);
        UIUtils::SortReward(possible);
        Rewards.AddRange(possible);
    } else {
        first = drops.GetFixedtems(define->awardFirst);
        UIUtils::SortReward(first);
        Rewards.AddRange(first);
    }
    // The counts are captured by value, since the lists of this call are gone when a cell is
    // filled later; the rewards themselves are read from the member. With 2 fixed and 3 possible,
    // cells 0 and 1 are Fixed and cells 2 to 4 Possible.
    rewardCount->SetCount("WarChapterRewardItem", Rewards.Count(),
                          {this, [this, firsts = first.Count(), fixeds = fixed.Count()](
                                     const Handle<UIGridItemBase>& cell, int i) {
                               const int kind = i < firsts ? WarChapterInfoAwardItem::FirstWin
                                                : i < firsts + fixeds
                                                    ? WarChapterInfoAwardItem::Fixed
                                                    : WarChapterInfoAwardItem::Possible;
                               if (const Handle<WarChapterInfoAwardItem> reward =
                                       cell.As<WarChapterInfoAwardItem>()) {
                                   reward->ShowData(Rewards[i], kind);
                               }
                           }});
}

void WarChapterInfoWindow::SetTitle() {
    title->SetText(LanguageManager::ToLanguage(define->nameId));
}

void WarChapterInfoWindow::SetScore() {
    // A star is a copy of its own: never more than a chapter can have, whatever the server counts.
    const int stars =
        serverData ? Clamp(serverData->bestScore, 0, static_cast<int>(wire::GodsWarScore::Sss)) : 0;
    // Exactly one of the two is visible: the line for a chapter not yet won, or the stars.
    scoreText->SetActive(stars < 1);
    scoreText->SetText(Localized(Texts::WarChapterNotWon));
    scoreCount->SetActive(stars > 0);
    if (stars > 0) {
        scoreCount->SetCount(stars);
    }
}

void WarChapterInfoWindow::SetWinCondition() {
    winCondition->SetText(LanguageManager::ToLanguage(define->winDescId));
}

void WarChapterInfoWindow::SetAllowTimes() {
    // Without a record no attempt has been used, so the day's full number is left. With 0 of 3
    // left the text is 0/3, the 0 in red.
    const int left = serverData ? serverData->surplusNum : define->dayNum;
    allowTimes->SetText(
        Format("{0}/{1}",
               ColorUtils::withColor(std::to_string(left),
                                     left >= 1 ? ColorUtils::GREEN : ColorUtils::RED),
               define->dayNum));
}

void WarChapterInfoWindow::SetPlayerLv() {
    playerLv->SetText(Localized(
        Texts::HeroLevelLine,
        ColorUtils::withColor(std::to_string(define->openLv), LordLevel() >= define->openLv
                                                                  ? ColorUtils::GREEN
                                                                  : ColorUtils::RED)));
}

void WarChapterInfoWindow::SetCost() {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(cost.x);
    // An item without a row, as with a blank cost, hides the icon so that no picture of an earlier
    // cost remains.
    costIcon->SetActive(item != nullptr);
    if (item) {
        costIcon->SetSprite(AC_UI::Container()->GetAsset<Sprite>(item->iconName));
    }
    const int owned = UIUtils::GetItemNumByConfigId(cost.x);
    costNum->SetText(UIUtils::ResourceFormatByInt(owned) + "/" +
                     UIUtils::GetItemNumNeedString(cost.y, cost.x, true));
}

void WarChapterInfoWindow::SetQuickFight() {
    // The button appears once the stars are earned. Attempts and cost decide only whether it looks
    // usable, so a player who has run out still sees that a sweep exists.
    const bool shown = serverData && serverData->bestScore >= SweepStars;
    quickFight->SetActive(shown);
    if (shown) {
        quickFightGroup->Show(EnableToQuickFight() ? Usable : Unusable);
    }
}

void WarChapterInfoWindow::SetFight() { fightGroup->Show(EnableToFight() ? Usable : Unusable); }

void WarChapterInfoWindow::SetAddTimesBtnState() {
    // Buying makes sense only while purchases are left and the attempts are below the day's
    // number. With 2 of 3 purchases made and 1 of 3 attempts left the button is usable; with all 3
    // attempts left it is not.
    const bool usable = serverData && serverData->buyNumMax - serverData->buyNum >= 1 &&
                        serverData->surplusNum < define->dayNum;
    addTimesBtn->SetStatus(!usable, !usable);
}

bool WarChapterInfoWindow::EnableToFight() const {
    // Only a record can say that the attempts are used up. The lord's level is not part of this
    // answer; Fight tells it with a tip of its own.
    if (serverData && serverData->surplusNum < 1) {
        return false;
    }
    return UIUtils::GetItemNumByConfigId(cost.x) >= cost.y;
}

bool WarChapterInfoWindow::EnableToQuickFight() const {
    // More than 2 stars is the same bound as SweepStars, so a change to one has to be made to the
    // other. Unlike a fight, a sweep needs a record, since only a won chapter can be swept.
    return serverData && serverData->bestScore > 2 && serverData->surplusNum > 0 &&
           UIUtils::GetItemNumByConfigId(cost.x) >= cost.y;
}

void WarChapterInfoWindow::Fight() {
    if (!define) {
        return;
    }
    // Attempts are checked before the level, so a player who lacks both hears about the attempts
    // first.
    if (serverData && serverData->surplusNum < 1) {
        UIUtils::SimpleTips(Localized(Texts::WarChapterNoAttempts));
        return;
    }
    if (LordLevel() < define->openLv) {
        UIUtils::SimpleTips(Localized(Texts::WarChapterNeedLevel, define->openLv));
        return;
    }
    // Nothing is sent yet. The editor hands the chosen army to ArmySubmit, and the lambda drops
    // the task that it returns.
    UIUtils::OpenTempTeamEditor(
        Localized(Texts::WarChapterArmyTitle), Localized(Texts::WarChapterSetOut),
        {this, [this](const Ref<ArmyFormation>& team) { ArmySubmit(team); }},
        {this, &WarChapterInfoWindow::ArmyCancle});
}

Task<> WarChapterInfoWindow::ArmySubmit(Ref<ArmyFormation> data) {
    // The editor stays open for as long as the player likes, so the row is tested again here.
    if (!define) {
        co_return;
    }
    List<Ref<wire::HeroTeamInfo>> teams;
    for (const Ref<wire::GroupInfo>& group : data->GetTeamData()->armyInfo) {
        // One general without soldiers stops the whole army: the player is told, and nothing is
        // sent for the others.
        if (group->soldNum < 1) {
            UIUtils::SimpleTips(Localized(Texts::WarChapterNoSoldiers));
            co_return;
        }
        teams.Add(Share(wire::HeroTeamInfo{
            .heroId = group->heroId, .soldId = group->soldId, .soldNum = group->soldNum}));
    }
    if (teams.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::WarChapterNoGenerals));
        co_return;
    }
    // The server has to accept the army before any window changes. On a refusal this window stays
    // open and the player can try again.
    if (!co_await Chapters().JoinMap(chapterId, teams)) {
        UIUtils::SimpleTips(Localized(Texts::WarChapterJoinFailed));
        co_return;
    }
    // The board takes this window's place, so that its result returns to the list.
    const Handle<WarMapWindow> board =
        UIManager::Instance().OpenWindow<WarMapWindow>({.oldTop = OldTop::Close});
    if (!board) {
        co_return;
    }
    board->InitData(define->id);
    // The board gets a frame to settle before the map is opened. It may be closed during that
    // frame, so its handle is tested again afterwards.
    co_await Wait::NextFrame(board);
    if (board) {
        co_await board->OpenMap(define->id, false);
    }
}

Task<> WarChapterInfoWindow::QuickFight() {
    if (!define) {
        co_return;
    }
    if (serverData && serverData->surplusNum < 1) {
        UIUtils::SimpleTips(Localized(Texts::WarChapterNoAttempts));
        co_return;
    }
    // A press while the last sweep waits for its answer sends nothing, and shows nothing.
    const Ref<wire::SC_GodsWarClear> reply = co_await Chapters().ClearChapter(chapterId, 1);
    if (!reply) {
        co_return;
    }
    // A reply without items is still an answer, so the player gets a tip instead of an empty list
    // of gains.
    if (reply->items.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::WarChapterSweepEmpty));
        co_return;
    }
    UIUtils::ShowItemGotWindow(reply->items.Select(
        [](const Ref<wire::GodsWarKV>& kv) { return IntPair{kv->key, kv->val}; }));
}

void WarChapterInfoWindow::BuyTimes() {
    // The figures for the purchase come from the server's record, so without one there is nothing
    // to offer.
    if (!define || !serverData) {
        return;
    }
    const Handle<BuyTimesWindow> window = UIManager::Instance().OpenWindow<BuyTimesWindow>(PopUp);
    if (!window) {
        return;
    }
    // Read as the chapter's cost is, item before amount; a blank price gives 0 for both.
    const Ref<IntPair> price = ParseExcelStringTool::ToVec2(define->buyCost, ':');
    window->ShowData(
        Localized(Texts::WarChapterBuyTitle), serverData->buyNumMax - serverData->buyNum,
        serverData->buyNumMax, serverData->surplusNum, define->dayNum, price ? price->x : 0,
        price ? price->y : 0, {this, &WarChapterInfoWindow::BuyTimesWithCount}, nullptr);
}

// Called by the purchase window with the number chosen there, and returns the result so that the
// window knows whether the purchase went through.
Task<bool> WarChapterInfoWindow::BuyTimesWithCount(int count) {
    co_return co_await Chapters().BuyTimes(define->id, count);
}

void WarChapterInfoWindow::OnGetConsumClicked() { UIUtils::OpenEnergyShopWindow(); }

}  // namespace r47
