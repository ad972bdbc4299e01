/*
 * Turns the selected tab into a visible panel and fills it from the season's settings. The toggle
 * reports its choice as text, OnSelect parses it, switches the panels and calls the tab's own
 * method, which resolves drop ids into item lists through the drop manager. Tabs 0 and 2 share one
 * panel and one grid of titled blocks, so each refills them when chosen; tab 1 has a panel with
 * two fixed grids.
 */
#include "game/vantor/season/heroes_war_reward_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/numbers.h"
#include "engine/canvas/label.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/vantor/season/season_conf.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(HeroesWarRewardItem, UIGridItemBase, Fields(title, itemGrid));
using HeroesWarRewardWindowData = HeroesWarRewardWindow::TransformData;
R47_RECORD(HeroesWarRewardWindowData,
           Fields(toggle, ScoreAndReview, WinAndLose, winGrid, loseGrid, rewardGrid, descTxt));
R47_COMPONENT(HeroesWarRewardWindow, WindowBase, Fields(data), Methods(OnClose));

namespace {

constexpr float CellScale = 0.7F;

// Without a drop manager the list is empty, so a block keeps its title and shows no items.
List<IntPair> DropItems(int dropId) {
    const Handle<DropManager> drops = FindManager<DropManager>();
    return drops ? drops->GetAllItems(dropId) : List<IntPair>();
}

}  // namespace

void HeroesWarRewardItem::ShowBlock(const std::string& text, const List<IntPair>& items) {
    title->SetText(text);
    HeroesWarRewardWindow::SetItems(itemGrid, items);
}

// Static and shared with the blocks, so that items have the same scale in every tab.
void HeroesWarRewardWindow::SetItems(const Handle<UIGridCount>& itemGrid,
                                     const List<IntPair>& items) {
    RewardRow::Fill(*itemGrid, items, CellScale);
}

void HeroesWarRewardWindow::OpenWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarRewardWindow>(PopUp)) {
        window->ShowData();
    }
}

void HeroesWarRewardWindow::DoEnable() {
    Listen(data.toggle->OnSelect, &HeroesWarRewardWindow::OnSelect);
}

void HeroesWarRewardWindow::ShowData() {
    // If this also reaches OnSelect through the listener, the call below merely fills the same tab
    // again.
    data.toggle->Select(0);
    // A window opened again on its first tab is told so all the same.
    OnSelect("0");
}

void HeroesWarRewardWindow::OnSelect(const std::string& str) {
    // Text that is no number counts as tab 0.
    currentIndex = TryParseInt(str).value_or(0);
    data.WinAndLose->SetActive(currentIndex == 1);
    // Any index but 1 shows the shared panel. An index outside 0 to 2 gets no new content, so the
    // panel keeps what was last drawn in it.
    data.ScoreAndReview->SetActive(currentIndex != 1);
    switch (currentIndex) {
    case 0:
        ShowScoreReward();
        break;
    case 1:
        ShowWinOrLose();
        break;
    case 2:
        ShowRewardReview();
        break;
    default:
        break;
    }
}

// The pair's y is the drop id; x is not read here, because the titles come in their own list and
// are matched by position. With three pairs and two titles the third block has an empty title but
// still shows its items.
void HeroesWarRewardWindow::ShowBlocks(const List<IntPair>& pairs, const List<int>& titles) {
    data.rewardGrid->SetCount(pairs.Count());
    for (int i = 0; i < pairs.Count() && i < data.rewardGrid->ItemUsed.Count(); ++i) {
        if (const Handle<HeroesWarRewardItem> block =
                data.rewardGrid->ItemUsed[i]->GetComponent<HeroesWarRewardItem>()) {
            block->ShowBlock(i < titles.Count() ? Localized(titles[i]) : "", DropItems(pairs[i].y));
        }
    }
}

void HeroesWarRewardWindow::ShowScoreReward() {
    const Ref<HeroesWarConfDefine> conf = SeasonConf();
    data.descTxt->SetText(Localized(conf->scoreRankDesc));
    ShowBlocks(ParseExcelStringTool::GetIntVec2(conf->scoreRankReward),
               ParseExcelStringTool::ToIntList(conf->scoreRankTitle));
}

// Each side has a single drop id, so its items go straight into a grid without titled blocks.
void HeroesWarRewardWindow::ShowWinOrLose() {
    const Ref<HeroesWarConfDefine> conf = SeasonConf();
    data.descTxt->SetText(Localized(conf->winOrLoseDesc));
    SetItems(data.winGrid, DropItems(conf->winReward));
    SetItems(data.loseGrid, DropItems(conf->lostReward));
}

void HeroesWarRewardWindow::ShowRewardReview() {
    const Ref<HeroesWarConfDefine> conf = SeasonConf();
    data.descTxt->SetText(Localized(conf->reviewRewardDesc));
    const List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(conf->reviewReward);
    // In this column x is the title's text id, so a pair (501, 77) becomes a block titled with
    // text 501 that holds the items of drop 77.
    ShowBlocks(pairs, pairs.Select([](const IntPair& pair) { return pair.x; }));
}

}  // namespace r47
