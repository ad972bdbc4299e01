/*
 * Shows the difficulties of one scenario on the left and the details of the chosen one on the
 * right. Open and SelectDiff both end in refreshLeft, which reads the scenario's rows, settles
 * selectedDiffId, redraws the cells and then calls RefreshRight for the markers, cost and texts.
 * The cells call back into SelectDiff, while an event's marker opens its own preview. The battle
 * id and the chosen level go on to the army selection, and the chosen row to the overview of
 * rewards.
 */
#include "game/campaign/windows/scenario_difficult_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/formula/met.h"
#include "core/formula/void_lisp.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/campaign/windows/scenario_select_army_window.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "texts/campaign.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(ScenarioBattleDifficultItem, Component,
              Fields(selectObj, diffImage, lockObj, unLockObj, stars, diffIcons), Methods(OnClick));
R47_COMPONENT(ScenarioBattleDifficultEventItem, Component, Methods(OnClick));
R47_COMPONENT(ScenarioBattleDifficultWindow, WindowBase,
              Fields(bgImg, costNumTxt, costItemIcon, tittle, battleGoal, item, eventItem,
                     eventsParent),
              Methods(OnStartClick, OnReardView));
R47_COMPONENT(PlotRewardOverviewItem, Component, Fields(rewardItem));
R47_COMPONENT(PlotRewardOverviewWindow, WindowBase, Fields(list));
R47_COMPONENT(PlotOverviewEventWindow, WindowBase, Fields(text, hero));

namespace {

// The markers stand this far right of the place that a row's text gives.
constexpr float MarkerShift = 16;

Ref<Sprite> UiSprite(std::string_view name) { return AC_UI::Container()->GetAsset<Sprite>(name); }

// Gives null for an id without a row, which the caller has to test.
Ref<PlotFightEventDefine> EventRow(int id) {
    return TabtoyLoader::Config().PlotFightEvent.Find(
        [id](const Ref<PlotFightEventDefine>& row) { return row->id == id; });
}

}  // namespace

// A difficulty.

void ScenarioBattleDifficultItem::Show(const Ref<PlotFightDefine>& row, bool isLock, int star) {
    def = row;
    // The highlight compares with the window's selection, so refreshLeft sets `window` before it
    // calls Show; a cell without a window is never highlighted.
    selectObj->SetActive(window && window->selectedDiffId == row->level);
    lockObj->SetActive(isLock);
    unLockObj->SetActive(!isLock);
    for (int i = 0; i < stars.Count(); ++i) {
        // Two stars won light indexes 0 and 1; a locked difficulty lights none.
        stars[i]->node()->SetActive(!isLock && i < star);
    }
    // The level itself is the index into diffIcons, with no shift. A level outside the list keeps
    // the picture that the cell had.
    if (row->level < 0 || row->level >= diffIcons.Count()) {
        return;
    }
    const std::string& name = diffIcons[row->level];
    // The picture of the current language is tried first, and the plain name serves when there is
    // none.
    const Ref<Sprite> local = UiSprite(LanguageManager::ToLanguageAssetName(name));
    diffImage->SetSprite(local ? local : UiSprite(name));
}

void ScenarioBattleDifficultItem::OnClick() {
    // SelectDiff redraws all the cells, which also takes the highlight off the one chosen before.
    if (window && def) {
        window->SelectDiff(def->level);
    }
}

// An event's marker.

void ScenarioBattleDifficultEventItem::Show(int id, float x, float y) {
    node()->SetLocalPosition(Vector3(x, y, 0));
    eventId = id;
}

void ScenarioBattleDifficultEventItem::OnClick() {
    const Ref<PlotFightEventDefine> row = EventRow(eventId);
    if (!row) {
        Log::Error("can not find event id = {0}", eventId);
        return;
    }
    Log::Info("武将ID:{0}", row->talkhero);
    if (const auto window = UIManager::Instance().OpenWindow<PlotOverviewEventWindow>(PopUp)) {
        window->Show(row->talkhero, LanguageManager::ToLanguage(row->previewtalkid));
    }
}

// The window.

void ScenarioBattleDifficultWindow::OpenWindow(int battleId,
                                               const Ref<wire::SC_PlotFightPanel>& panel) {
    if (const auto window =
            UIManager::Instance().OpenWindow<ScenarioBattleDifficultWindow>(PopUp)) {
        window->Open(battleId, panel);
    }
}

void ScenarioBattleDifficultWindow::OnAwake() {
    // Both pools are made here, before Open asks them for cells, and the templates are then hidden
    // so that only pooled copies show.
    pool_ = GoPool<ScenarioBattleDifficultItem>(item);
    eventPool_ = GoPool<ScenarioBattleDifficultEventItem>(eventItem);
    item->node()->SetActive(false);
    eventItem->node()->SetActive(false);
}

void ScenarioBattleDifficultWindow::Open(int id, const Ref<wire::SC_PlotFightPanel>& panel) {
    battleId = id;
    // refreshLeft dereferences the panel, so a null one is replaced by an empty one, for which
    // StarsOf gives 0 at each level.
    data = panel ? panel : New<wire::SC_PlotFightPanel>();
    refreshLeft();
}

void ScenarioBattleDifficultWindow::SelectDiff(int diffId) {
    selectedDiffId = diffId;
    refreshLeft();
}

// Gives 0 for an unknown scenario, a level below 1 or a level without a record. The loop does not
// stop at a match, so the last record wins: level 2 listed with 1 star and then with 3 gives 3.
int ScenarioBattleDifficultWindow::StarsOf(const wire::SC_PlotFightPanel& panel, int plotId,
                                           int level) {
    const Ref<wire::PlotFightData> entry = panel.data.Find(
        [plotId](const Ref<wire::PlotFightData>& each) { return each && each->id == plotId; });
    if (!entry || level < 1) {
        return 0;
    }
    int stars = 0;
    for (const Ref<wire::PlotFightStar>& star : entry->star) {
        if (star && star->level == level) {
            stars = star->star;
        }
    }
    return stars;
}

void ScenarioBattleDifficultWindow::refreshLeft() {
    defList = TabtoyLoader::Config().PlotFight.Where(
        [this](const Ref<PlotFightDefine>& row) { return row->plotId == battleId; });
    if (defList.IsEmpty()) {
        Log::Error("No scenario row has the id {0}", battleId);
        return;
    }
    // The level chosen before is kept when this scenario has it too. Otherwise the first row's
    // level is taken, so that RefreshRight finds a row.
    if (!defList.Exists([this](const auto& row) { return row->level == selectedDiffId; })) {
        selectedDiffId = defList[0]->level;
    }
    const List<Handle<ScenarioBattleDifficultItem>> items = pool_.ContentList(defList.Count());
    for (int i = 0; i < defList.Count(); ++i) {
        items[i]->window = this;
        items[i]->Show(defList[i], false, StarsOf(*data, defList[i]->plotId, defList[i]->level));
    }
    RefreshRight();
}

// Reads groups of an id, an x and a y. The text is wrapped in one more pair of brackets so that it
// parses as a single list: "(7 10 20) (8 30 40)" gives two markers. A group with fewer than three
// values is logged and skipped while the others stay; values after the third are ignored.
List<std::tuple<int, float, float>> ScenarioBattleDifficultWindow::OverviewMarkers(
    std::string_view overviewEvents) {
    List<std::tuple<int, float, float>> markers;
    Guard("the overview's events", [&] {
        const Ref<VoidLisp> lisp = New<VoidLisp>();
        const Ref<Met> tree = lisp->GetTree(Format("( {0} )", overviewEvents));
        for (const Ref<Met>& group : tree->Mets()) {
            if (group->Mets().Count() < 3) {
                Log::Error("An overview's event wants an id, an x and a y: {0}", overviewEvents);
                continue;
            }
            markers.Add({static_cast<int>(group->Mets()[0]->Num),
                         static_cast<float>(group->Mets()[1]->Num),
                         static_cast<float>(group->Mets()[2]->Num)});
        }
    });
    return markers;
}

void ScenarioBattleDifficultWindow::RefreshRight() {
    define = defList.Find([this](const auto& row) { return row->level == selectedDiffId; });
    if (!define) {
        return;
    }
    // The markers of the difficulty shown before go back to the pool first, or they would stand
    // among the new ones.
    eventPool_.RecycleAll();
    for (const auto& [id, x, y] : OverviewMarkers(define->overviewEvents)) {
        // A row's x of 100 puts the marker at 116; y is taken as it is.
        eventPool_.Get(true)->Show(id, x + MarkerShift, y);
    }
    // Only the first pair is shown, x as the item and y as the amount. Without a cost, both the
    // icon and the number are hidden, so that nothing of the former difficulty remains.
    const List<IntPair> cost = ParseExcelStringTool::GetIntVec2(define->consume);
    costItemIcon->node()->SetActive(!cost.IsEmpty());
    costNumTxt->node()->SetActive(!cost.IsEmpty());
    if (!cost.IsEmpty()) {
        costItemIcon->SetSprite(UIUtils::GetItemIconByConfigID(cost[0].x));
        costNumTxt->SetText(UIUtils::ResourceFormatByInt(cost[0].y));
    }
    bgImg->SetSprite(UiSprite(define->overViewImage));
    tittle->SetText(LanguageManager::ToLanguage(define->nameid));
    battleGoal->SetText(
        Localized(Texts::ScenarioGoal, LanguageManager::ToLanguage(define->targetLanguageId)));
}

void ScenarioBattleDifficultWindow::OnStartClick() {
    ScenarioBattleSelectArmyWindow::OpenWindow(battleId, selectedDiffId);
}

void ScenarioBattleDifficultWindow::OnReardView() {
    if (const auto window = UIManager::Instance().OpenWindow<PlotRewardOverviewWindow>(PopUp)) {
        window->Open(define);
    }
}

void ScenarioBattleDifficultWindow::ExportEvent() {
    std::string text = "(\n";
    // Writes one "( id x y )" group for each active marker, at its current local position. Hidden
    // children and those without a marker component are left out.
    for (const Ref<Node>& child : eventsParent->Children()) {
        const Handle<ScenarioBattleDifficultEventItem> marker =
            child->GetComponent<ScenarioBattleDifficultEventItem>();
        if (!marker || !child->ActiveSelf()) {
            continue;
        }
        const Vector3 at = child->LocalPosition();
        text += Format("  ( {0} {1} {2} )\n", marker->eventId, at.x, at.y);
    }
    text += ")";
    Log::Info(text);
    exportStr = text;
}

// The rewards of the star tiers.

void PlotRewardOverviewItem::Show(int /*star*/, int dropId) {
    // The pool is made at the first call and kept, so a later Show fills the same row again.
    if (!pool_) {
        pool_.emplace(rewardItem);
        rewardItem->node()->SetActive(false);
    }
    const Handle<DropManager> drops = FindManager<DropManager>();
    // Without a drop manager the row is filled from an empty list.
    RewardRow::Fill(*pool_, drops ? drops->GetFixedtems(dropId) : List<IntPair>());
}

void PlotRewardOverviewWindow::Open(const Ref<PlotFightDefine>& def) {
    if (!def) {
        return;
    }
    List<IntPair> pairs = ParseExcelStringTool::GetIntVec2(def->rewards);
    // The overview wants exactly five pairs, one for each star tier. With any other number it logs
    // the row's id and leaves the cells untouched.
    if (pairs.Count() != 5) {
        Log::Error("id = {0} 的rewards配置有问题 ,数量不是5", def->id);
        return;
    }
    // The table's order is not relied on: sorted by x, the pairs line up with the cells, so tiers
    // written as 3, 1, 5, 2, 4 still show from 1 to 5.
    pairs.Sort([](const IntPair& a, const IntPair& b) { return a.x < b.x; });
    // Also bounded by the cells that the window has, so a shorter list shows just the lowest
    // tiers.
    for (int k = 0; k < 5 && k < list.Count(); ++k) {
        list[k]->Show(k + 1, pairs[k].y);
    }
}

// An event's preview.

void PlotOverviewEventWindow::Show(int heroId, const std::string& txt) {
    // An unknown hero leaves the hero's cell as it is, and the text is still set.
    if (const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine.Find(heroId)) {
        UIUtils::ShowHeroToItemShow(row, *hero, -1);
    }
    text->SetText(txt);
}

}  // namespace r47
