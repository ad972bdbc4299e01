/*
 * Asks the server for the scenarios and lays them out as a carousel of cards. The panel is awaited
 * before the window opens; ShowUI then cuts the list after the first locked entry, ShowItems fills
 * the cards, and the centring waits a frame for the layout. Arrows and drags share centered_ and
 * keep the middle card between LowestIndex and the last but one. A tap on an open card leads on to
 * its difficulties.
 */
#include "game/campaign/windows/scenario_battle_window.h"

#include "app/language_manager.h"
#include "bundles/go_pool.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/campaign/windows/scenario_difficult_window.h"
#include "game/campaign/windows/scenario_rank_window.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/campaign.h"
#include "texts/forge.h"
#include "texts/ui_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/center_on_child.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ScenarioBattleItem, Component,
              Fields(img_icon, img_name, listview, rewardItem, img_state, text_state, obj_locked,
                     text_lock),
              Methods(OnPointerClick));
R47_COMPONENT(ScenarioBattleWindow, WindowBase,
              Fields(resView, btn_left, btn_right, centerOnChild, rt_itemparent, item),
              Methods(OnClick_Left, OnClick_Right, OnClick_AddRes, OnClick_Rank));

namespace {

// The challenge item, whose count the title bar shows.
constexpr int ChallengeItem = 25;

Ref<Sprite> UiSprite(std::string_view name) { return AC_UI::Container()->GetAsset<Sprite>(name); }

}  // namespace

// A card.

std::string ScenarioBattleItem::LockText(int needChallenge) {
    // Indexed by the thousands of the stage id, so the order matters: 2015 gives the third entry
    // and stage 15.
    static constexpr int Difficulties[] = {Texts::ChallengeNormal, Texts::ChallengeHard,
                                           Texts::ChallengeHeroic, Texts::ChallengeLegendary};
    const int difficulty = needChallenge / 1000;
    // The sign needs its own test, since division rounds toward zero: -5 / 1000 is 0 and would
    // pass for the first difficulty. From 4000 up the index leaves the table and the text is
    // empty.
    if (needChallenge < 0 || difficulty >= static_cast<int>(std::size(Difficulties))) {
        return {};
    }
    return Localized(Texts::ScenarioLockText, Localized(Difficulties[difficulty]),
                     needChallenge % 1000);
}

void ScenarioBattleItem::SetItemData(const Ref<wire::PlotFightData>& entry) {
    data = entry;
    // Several rows can share a plotId, one for each difficulty. The last of them gives the card
    // its picture, name, rewards and unlock text. Without a row the function returns before the
    // card is activated, so it stays hidden as ShowItems left it.
    const List<Ref<PlotFightDefine>> rows = TabtoyLoader::Config().PlotFight.Where(
        [&](const Ref<PlotFightDefine>& row) { return row->plotId == entry->id; });
    if (rows.IsEmpty()) {
        Log::Error("找不到对应ID的信息");
        return;
    }
    const Ref<PlotFightDefine> row = rows.Last();
    img_icon->SetSprite(UiSprite(row->icon));
    img_name->SetSprite(UiSprite(LanguageManager::ToLanguageAssetName(row->nameres)));
    const List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(row->rewards);
    // The y of the last reward pair is a drop id, which is expanded into the items shown. A row
    // without rewards passes an empty list, so that a reused card does not keep the cells of its
    // former scenario.
    ShowRewardItems(pairs.IsEmpty() ? List<IntPair>()
                                    : UIUtils::ToFixedDropItemsList(pairs.Last().y));
    UpdateState(ScenarioBattleManager::CustomState(&entry->star));
    obj_locked->SetActive(entry->state == 0);
    text_lock->SetText(LockText(row->needChallenge));
    node()->SetActive(true);
}

void ScenarioBattleItem::ShowRewardItems(const List<IntPair>& list) {
    // Cards are reused from one ShowUI to the next, so the pool is made at the first fill only,
    // and the template cell is hidden once the pool has it.
    if (!pool_) {
        pool_.emplace(rewardItem);
        rewardItem->node()->SetActive(false);
    }
    awardList = list;
    RewardRow::Fill(*pool_, awardList);
}

void ScenarioBattleItem::UpdateState(int state) {
    static constexpr std::string_view Sprites[] = {"xuanshang_button_huang", "xuanshang_button_lan",
                                                   "xuanshang_button_hui"};
    static constexpr int Wordings[] = {Texts::ScenarioCleared, Texts::ScenarioStarsMissing,
                                       Texts::TreasureSlotSoon};
    // States count from 1 while the tables count from 0. Any other state leaves the picture and
    // the wording as they were.
    if (state < 1 || state > 3) {
        return;
    }
    img_state->SetSprite(UiSprite(Sprites[state - 1]));
    text_state->SetText(Localized(Wordings[state - 1]));
}

void ScenarioBattleItem::OnPointerClick() {
    Log::Info("OnPointerClick");
    if (!data) {
        return;
    }
    // A locked scenario tells how it opens: its start would only be refused, with nothing to show.
    if (data->state == 0) {
        UIUtils::SimpleTips(text_lock->Text());
        return;
    }
    ScenarioBattleDifficultWindow::OpenWindow(data->id,
                                              Manager<ScenarioBattleManager>().panelData());
}

// The window.

void ScenarioBattleWindow::OnAwake() {
    centerOnChild->Action_OnEndDrag = {this, &ScenarioBattleWindow::OnCenterEndDrag};
}

// Cards are hidden rather than destroyed, so that ShowItems can fill them again. ShowUI also calls
// this when the list is too short to show.
void ScenarioBattleWindow::DoDisable() {
    for (const Handle<Node>& card : cards_) {
        card->SetActive(false);
    }
}

void ScenarioBattleWindow::ShowUI(const Ref<wire::SC_PlotFightPanel>& panel) {
    data = panel;
    resView->Init(ChallengeItem);
    currentList.Clear();
    // Null entries are skipped. The first locked scenario is still added, as the next goal, and
    // ends the list: states 1, 1, 0, 0 give three cards.
    for (const Ref<wire::PlotFightData>& entry : panel->data) {
        if (!entry) {
            continue;
        }
        currentList.Add(entry);
        if (entry->state == 0) {
            break;
        }
    }
    // The window centres the last card but one, at count - 2, which would fall below zero for a
    // single card.
    if (currentList.Count() < 2) {
        Log::Error("这里数据少于2条是不对的");
        DoDisable();
        return;
    }
    ShowItems();
    UpdateBtnShow();
}

void ScenarioBattleWindow::ShowItems() {
    item->SetActive(false);
    // Cards are only ever added, up to the longest list shown so far; when a shorter list follows,
    // the surplus ones stay hidden.
    while (cards_.Count() < currentList.Count()) {
        cards_.Add(Instantiate(item, rt_itemparent));
    }
    // All are hidden first, and SetItemData shows again those that it could fill.
    for (int i = 0; i < cards_.Count(); ++i) {
        cards_[i]->SetActive(false);
    }
    for (int i = 0; i < currentList.Count(); ++i) {
        cards_[i]->SetLocalScale(1);
        cards_[i]->GetComponent<ScenarioBattleItem>()->SetItemData(currentList[i]);
    }
    // The middle goes to the last card but one: with four cards that is index 2, the newest open
    // scenario when the fourth is the locked one.
    centered_ = currentList.Count() - 2;
    CenterOnceLaidOut(centered_);
}

// The carousel measures its cards and its own width, which are known only once the layout has
// placed them at the screen's size.
Task<> ScenarioBattleWindow::CenterOnceLaidOut(int index) {
    co_await Wait::NextFrame();
    // During the frame waited, an arrow, a drag or another ShowUI may have moved the middle or
    // shortened the list; this older request is then dropped.
    if (index == centered_ && index < currentList.Count()) {
        Layout::ForceRebuild(*node());
        CenterOn(index);
        UpdateBtnShow();
    }
}

void ScenarioBattleWindow::CenterOn(int index) {
    centered_ = index;
    centerOnChild->Center(index);
}

// The carousel's own answer comes first, as a drag moves it without this class. While it gives a
// negative index, the last one asked for stands in.
int ScenarioBattleWindow::CenteredIndex() const {
    const int index = centerOnChild->CurCenterChildIndex();
    return index >= 0 ? index : centered_;
}

List<Handle<ScenarioBattleItem>> ScenarioBattleWindow::Cards() const {
    List<Handle<ScenarioBattleItem>> shown;
    for (const Handle<Node>& card : cards_) {
        if (card->ActiveSelf()) {
            shown.Add(card->GetComponent<ScenarioBattleItem>());
        }
    }
    return shown;
}

// Each arrow shows only while a step that way stays in range. With five cards the middle runs from
// 1 to 3; with two, both bounds are 0 and neither arrow shows.
void ScenarioBattleWindow::UpdateBtnShow() {
    const int count = currentList.Count();
    const int index = CenteredIndex();
    btn_left->node()->SetActive(index > LowestIndex(count));
    btn_right->node()->SetActive(index < count - 2);
}

void ScenarioBattleWindow::OnClick_Left() {
    if (CenteredIndex() > LowestIndex(currentList.Count())) {
        CenterOn(CenteredIndex() - 1);
    }
    UpdateBtnShow();
}

void ScenarioBattleWindow::OnClick_Right() {
    if (CenteredIndex() < currentList.Count() - 2) {
        CenterOn(CenteredIndex() + 1);
    }
    UpdateBtnShow();
}

// The end cards may be dragged to the middle but do not stay there. Of five cards, 4 springs back
// to 3 and 0 goes on to 1. Of two, 1 goes back to 0, while 0 may stay because LowestIndex allows
// it. Any other place is just remembered in centered_.
void ScenarioBattleWindow::OnCenterEndDrag() {
    const int count = currentList.Count();
    const int index = CenteredIndex();
    if (index == count - 1) {
        CenterOn(count - 2);
    } else if (count > 2 && index == 0) {
        CenterOn(1);
    } else {
        centered_ = index;
    }
    UpdateBtnShow();
}

void ScenarioBattleWindow::OnClick_AddRes() {
    List<int> items;
    // Pieces that are no whole number are passed over, so "7, x, 9" gives 7 and 9.
    for (const std::string& piece :
         Split(TabtoyLoader::GlobalConfig()->getChallengeConsumeItems, ',')) {
        if (const std::optional<int> id = TryParseInt(Trim(piece))) {
            items.Add(*id);
        }
    }
    UIUtils::OpenItemByAndUseWindow(items, "");
}

void ScenarioBattleWindow::OnClick_Rank() {
    if (const auto window =
            UIManager::Instance().OpenWindow<ScenarioBattleRank>({.oldTop = OldTop::Keep})) {
        window->ShowUI();
    }
}

Task<> UIUtils::OpenScenarioBattleWindow() {
    const Ref<wire::SC_PlotFightPanel> panel =
        co_await Manager<ScenarioBattleManager>().Send_CS_PlotFightPanel();
    if (!panel) {
        Log::Error("返回数据为空");
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<ScenarioBattleWindow>()) {
        window->ShowUI(panel);
    }
}

}  // namespace r47
