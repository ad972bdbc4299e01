/*
 * Lets the player pick a war strategy, weighs its price and waiting time, and sends its use to the
 * server. The strategy window keeps the chosen id and cell, and Redraw derives the price, the
 * countdown and the button's state from them; the click handler relies on those results.
 * Strategies that act on an army are passed to a second window, where an army is chosen before the
 * request is sent. Both windows wait for answers in coroutines, so they check that they still
 * exist before closing themselves.
 */
#include "game/vantor/season/heroes_war_strategy_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog/ac_audio.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/items/item_manager.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "texts/items.h"
#include "texts/vantor_season.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroesWarStrategyItem, Component, Fields(select, icon, nameTxt), Methods(OnClick));
R47_COMPONENT(HeroesWarStrategyWindow, WindowBase,
              Fields(nameTxt, desTxt, cdTitle, useTimeTxt, goldNum, goldCostNum, useBtn, itemIcon,
                     itemGrid),
              Methods(ClickUse, OnClose));
R47_COMPONENT(HeroesWarStrategyUseItem, Component,
              Fields(title, bgImg, heroImg, heroName, button, selectObj), Methods(OnClick));
R47_COMPONENT(HeroesWarStrategyUseWindow, WindowBase, Fields(content, grid),
              Methods(ClickUse, OnClose));

using namespace TabtoyLoaderExtension;

namespace {

// Colours of the price: the first when the holding covers it, the second when it does not.
constexpr std::string_view Enough = "FFF0CC";
constexpr std::string_view Short = "FF0000";

// A name that is empty or not in the catalogue gives no sprite, and the catalogue is not asked to
// load it.
Ref<Sprite> UiSprite(const std::string& name) {
    return !name.empty() && AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name) : nullptr;
}

int HeldInBag(int itemId) {
    const Handle<ItemManager> bag = FindManager<ItemManager>();
    return bag ? bag->GetItemNumByConfigId(itemId) : 0;
}

// The item and count of a strategy's price; an empty column names no item, and the price is gold.
IntPair ItemCost(const HeroesWarStrategyDefine& row) {
    const Ref<IntPair> cost = ParseExcelStringTool::ToVec2(row.resRed);
    return cost ? *cost : IntPair(0, 0);
}

// The cost item's name in its quality's colour.
std::string CostName(int itemId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    return item ? ColorUtils::withColor(Localized(item->nameId), item->grade) : "";
}

}  // namespace

// A strategy's cell.

void HeroesWarStrategyItem::ShowData(const Ref<HeroesWarStrategyDefine>& row) {
    def = row;
    nameTxt->SetText(Localized(row->nameId));
    icon->SetSprite(UiSprite(row->icon));
}

// The window sets win and ShowData sets def; until both are there a click does nothing.
void HeroesWarStrategyItem::OnClick() {
    if (win && def) {
        win->OnSelect(def->id);
    }
}

// The strategy window.

void HeroesWarStrategyWindow::OpenWindow(int cityId) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarStrategyWindow>(PopUp)) {
        window->ShowData(cityId);
    }
}

// Changes to strategies or main data refresh the open window, while an item message opens the
// window of received items.
void HeroesWarStrategyWindow::DoEnable() {
    VantorManager& manager = Manager<VantorManager>();
    Listen(manager.OnHeroesWarStrategyChange, &HeroesWarStrategyWindow::UpdateData);
    Listen(manager.MainDataChange, &HeroesWarStrategyWindow::UpdateData);
    Listen(manager.OnItemChange, &HeroesWarStrategyWindow::OnItemGot);
}

// One item held is enough to name the item as the price, even if the price is higher. With a price
// of 3 items, a holding of 1 gives 3 items, which SetCost then marks as too few; a holding of 0
// gives the gold price instead.
IntPair HeroesWarStrategyWindow::CostOf(const HeroesWarStrategyDefine& row, int held) {
    const IntPair cost = ItemCost(row);
    return held >= 1 && cost.x != 0 ? cost : IntPair(GoldId, row.gold);
}

void HeroesWarStrategyWindow::ShowData(int city) {
    data = Manager<VantorManager>().currentStrategyData;
    cityId = city;
    const List<Ref<HeroesWarStrategyDefine>>& rows = TabtoyLoader::Config().HeroesWarStrategy;
    items.Clear();
    itemGrid->SetCount(rows.Count());
    for (int i = 0; i < rows.Count() && i < itemGrid->ItemUsed.Count(); ++i) {
        if (const Handle<HeroesWarStrategyItem> cell =
                itemGrid->ItemUsed[i]->GetComponent<HeroesWarStrategyItem>()) {
            // Set before the cell is filled, so that its clicks can find their way back to
            // OnSelect.
            cell->win = this;
            cell->ShowData(rows[i]);
            items.Set(rows[i]->id, cell);
        }
    }
    // The grid may hand back the same cells, and OnSelect returns early for the cell already
    // chosen. Clearing it forces a redraw with the new city and data.
    currentItem = nullptr;
    // An earlier choice is kept when the window is filled again; otherwise the first row is
    // chosen. With an empty table the id passes through unchanged, and OnSelect finds no cell for
    // it.
    OnSelect(currentId != 0 || rows.IsEmpty() ? currentId : rows[0]->id);
}

void HeroesWarStrategyWindow::OnSelect(int id) {
    currentId = id;
    const Handle<HeroesWarStrategyItem> cell = items.GetOr(id);
    if (!cell) {
        Log::Error(Format("current select id :{0} not in items", id));
        return;
    }
    if (cell == currentItem) {
        return;
    }
    currentItem = cell;
    Redraw();
}

// Also runs when a countdown ends, so it works from the stored choice alone and takes no
// arguments.
void HeroesWarStrategyWindow::Redraw() {
    if (!currentItem || !currentItem->def) {
        return;
    }
    for (const auto& [id, cell] : items) {
        if (cell) {
            cell->select->SetActive(id == currentId);
        }
    }
    goldNum->SetText(Format("{0}", HeldInBag(GoldId)));
    SetCost();
    nameTxt->SetText(Localized(currentItem->def->nameId));
    desTxt->SetText(Localized(currentItem->def->desc));
    SetCountDownTime();
}

void HeroesWarStrategyWindow::SetCost() {
    const HeroesWarStrategyDefine& row = *currentItem->def;
    const int itemId = ItemCost(row).x;
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    // Season items are counted in the war's own bag and all others in the player's bag. The count
    // has to be known first, because CostOf chooses between item and gold by it.
    const int held = item && item->kind == SeasonItemKind
                         ? Manager<VantorManager>().GetBagItemNum(itemId)
                         : HeldInBag(itemId);
    costData = CostOf(row, held);
    // When the price fell back to gold, the gold is compared and not the item count. With no
    // items, 700 gold and a price of 500 gold, the test is 700 >= 500 and the price is affordable.
    enaugh = (costData.x == GoldId ? HeldInBag(GoldId) : held) >= costData.y;
    goldCostNum->SetText(
        Format("{0}", ColorUtils::withColor(std::to_string(costData.y), enaugh ? Enough : Short)));
    const Ref<ItemDefine> cost = ToItemDefine.Find(costData.x);
    itemIcon->SetSprite(cost ? UIUtils::GetIconByString(cost->iconName) : nullptr);
}

// Looks for a running time in a fixed order: the strategy in force in this city, then the city's
// cooldown, then the player's own cooldown. If the first ends at 5000 and the second at 9000, then
// at 4000 the window counts to 5000, and the redraw at its end finds the second and counts on to
// 9000.
void HeroesWarStrategyWindow::SetCountDownTime() {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    const auto running = [&](const List<Ref<wire::HWStrategyCity>>& list) {
        return list.Find([&](const Ref<wire::HWStrategyCity>& entry) {
            // Entries of other strategies or cities are passed over, as are expired ones; at
            // exactly endTime an entry no longer counts as running.
            return entry && entry->id == currentId && entry->cityId == cityId &&
                   now < entry->endTime;
        });
    };
    // Stays 0 when nothing is running, which is the sign below that the strategy is ready.
    std::int64_t end = 0;
    int title = Texts::StrategyCooldown;
    if (const Ref<wire::HWStrategyCity> live = data ? running(data->liveTime) : nullptr) {
        end = live->endTime;
        title = Texts::WarStrategyInForce;
    } else if (const Ref<wire::HWStrategyCity> city = data ? running(data->bcd) : nullptr) {
        end = city->endTime;
        title = Texts::CityCooldown;
    } else if (const Ref<wire::HWStrategy> own =
                   data ? data->cd.Find([&](const Ref<wire::HWStrategy>& entry) {
                       // The player's own cooldown holds for the strategy in every city, so no
                       // city is compared.
                       return entry && entry->id == currentId && now < entry->endTime;
                   })
                        : nullptr) {
        end = own->endTime;
    }
    cdTitle->SetText(Localized(title));
    if (end == 0) {
        // A finished wait is not enough: the strategy must also suit the city or have an army to
        // act on, so the text can say ready while the button stays disabled.
        SetUseEnabled(CanStrategyUse());
        // Stopped before the text is set, since a countdown still running on this label would
        // write over it.
        UIUtils::StopCountDownText(useTimeTxt);
        useTimeTxt->SetText(Localized(Texts::StrategyReady));
        return;
    }
    SetUseEnabled(false);
    // When the wait is over the strategy is weighed again, so that it may be used at once.
    UIUtils::SetCountDownTimeWithEnd(useTimeTxt, end, Action<>(this, [this] { Redraw(); }));
}

void HeroesWarStrategyWindow::SetUseEnabled(bool enabled) {
    // Remembered apart from the button's look, because ClickUse tests it and returns when the
    // strategy is disabled.
    useEnabled_ = enabled;
    useBtn->SetStatus(!enabled, !enabled);
}

// The conditions beyond price and time. The two army strategies need at least one army; EnemyCity
// needs a city that is not the player's side's; OwnCity needs one that is, except a camp city. Ids
// not listed have no condition.
bool HeroesWarStrategyWindow::CanStrategyUse() const {
    if (!currentItem || !currentItem->def) {
        return false;
    }
    const VantorManager& manager = Manager<VantorManager>();
    switch (currentItem->def->id) {
    case SpeedArmy:
    case RestArmy:
        return manager.Vn_ArmyInfo && !manager.Vn_ArmyInfo->army.IsEmpty();
    case EnemyCity:
        return !manager.IsSelfCity(cityId);
    case OwnCity:
        return manager.IsSelfCity(cityId) && !manager.IsCampCity(cityId);
    default:
        return true;
    }
}

Task<> HeroesWarStrategyWindow::ClickUse() {
    if (!useEnabled_ || !currentItem || !currentItem->def) {
        co_return;
    }
    const Ref<HeroesWarStrategyDefine> row = currentItem->def;
    // These need an army first, so they leave before the price check and the question below; the
    // other window shows the price in its own text.
    if (row->id == SpeedArmy || row->id == RestArmy) {
        HeroesWarStrategyUseWindow::OpenWindow(row->id);
        co_return;
    }
    if (!enaugh) {
        UIUtils::SimpleTips(Localized(Texts::NothingToUse), 0.6F, 1.2F);
        co_return;
    }
    // The city is copied and the row is held before the first wait, so the request still concerns
    // what the player confirmed, even if the window shows something else by then. The handle tells
    // afterwards whether the window still exists.
    const int city = cityId;
    const Handle<HeroesWarStrategyWindow> self = this;
    if (!co_await UIUtils::MsgWindowAskAwait(
            Format(Localized(Texts::StrategyConfirm), CostName(costData.x),
                   Format("x{0}", costData.y), Localized(row->nameId)))) {
        co_return;
    }
    // The last argument is 0 because no army is involved; the army window passes an army's id
    // there.
    if (co_await Manager<VantorManager>().Send_CK_HeroesWarStrategy(city, row->id, 0)) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::heroes_war_use);
        // The sound belongs to the success and plays in any case, but only a window that still
        // exists can be closed.
        if (self) {
            FinishWindow();
        }
    }
}

// Turns each entry's key and value into an item and count pair and skips null entries. A null
// message opens nothing.
void HeroesWarStrategyWindow::OnItemGot(const Ref<wire::KC_HeroesWarItemPanle>& got) {
    if (!got) {
        return;
    }
    List<IntPair> list;
    for (const Ref<wire::KeyValue>& pair : got->items) {
        if (pair) {
            list.Add({pair->key, pair->vue});
        }
    }
    UIUtils::ShowItemGotWindow(list, false);
}

// An army's cell.

void HeroesWarStrategyUseItem::ShowData(const Ref<wire::HeroesWarArmyInfo>& army) {
    info = army;
    // Id 1 is called the first army and any other id the second.
    title->SetText(Localized(army->armyId == 1 ? Texts::FirstArmy : Texts::SecondArmy));
    // An army without a known head hero gets the empty portrait and a blank name.
    const Ref<HeroDefine> head = Manager<VantorManager>().ArmyHeadDic.GetOr(army->armyId);
    HeroHead::ShowOrEmpty(bgImg, heroImg, head);
    heroName->SetText(head ? Localized(head->nameId) : "");
}

void HeroesWarStrategyUseItem::Select(bool selected) { selectObj->SetActive(selected); }

void HeroesWarStrategyUseItem::OnClick() {
    if (window) {
        window->OnSelect(this);
    }
}

// The window of the armies.

void HeroesWarStrategyUseWindow::OpenWindow(int strategyId) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroesWarStrategyUseWindow>(PopUp)) {
        window->ShowData(strategyId);
    }
}

void HeroesWarStrategyUseWindow::ShowData(int strategyId) {
    // Stored before anything is drawn. With an unknown id it is null, the window is left unfilled
    // and ClickUse returns at once.
    define = TabtoyLoader::Config().HeroesWarStrategy.Find(
        [strategyId](const Ref<HeroesWarStrategyDefine>& row) { return row->id == strategyId; });
    if (!define) {
        return;
    }
    // Only the player's own bag is asked here, where the strategy window asks the season's too.
    costData = HeroesWarStrategyWindow::CostOf(*define, HeldInBag(ItemCost(*define).x));
    content->SetText(Format(Localized(Texts::StrategyConfirm), CostName(costData.x),
                            std::to_string(costData.y), Localized(define->nameId)));
    const Ref<wire::KC_HeroesWarArmyInfo>& armies = Manager<VantorManager>().Vn_ArmyInfo;
    const List<Ref<wire::HeroesWarArmyInfo>> list =
        armies ? armies->army.Where(
                     [](const Ref<wire::HeroesWarArmyInfo>& army) { return army != nullptr; })
               : List<Ref<wire::HeroesWarArmyInfo>>();
    // Counted after null armies are dropped, so each filled cell has an army and the marking loop
    // can read its id without a test.
    grid->SetCount(list.Count());
    items.Clear();
    for (int i = 0; i < list.Count() && i < grid->ItemUsed.Count(); ++i) {
        if (const Handle<HeroesWarStrategyUseItem> cell =
                grid->ItemUsed[i]->GetComponent<HeroesWarStrategyUseItem>()) {
            cell->window = this;
            cell->ShowData(list[i]);
            items.Add(cell);
        }
    }
    const int chosen = GetSelectArmy();
    // Cells may be reused from an earlier opening, so the old choice is dropped and each cell's
    // mark is set anew, on or off.
    currentItem = nullptr;
    for (const Handle<HeroesWarStrategyUseItem>& cell : items) {
        const bool mark = cell->info->armyId == chosen;
        cell->Select(mark);
        if (mark && !currentItem) {
            currentItem = cell;
        }
    }
}

// Prefers the first stationed army, then falls back to the first in the list whatever its state.
// If army 1 is on the march and army 2 is stationed, the result is 2; if neither is stationed, it
// is 1. Without armies, or when the fallback entry is null, it is 0.
int HeroesWarStrategyUseWindow::GetSelectArmy() const {
    const Ref<wire::KC_HeroesWarArmyInfo>& armies = Manager<VantorManager>().Vn_ArmyInfo;
    if (!armies || armies->army.IsEmpty()) {
        return 0;
    }
    for (const Ref<wire::HeroesWarArmyInfo>& army : armies->army) {
        if (army && army->state == VantorManager::ArmyStationed) {
            return army->armyId;
        }
    }
    return armies->army[0] ? armies->army[0]->armyId : 0;
}

void HeroesWarStrategyUseWindow::OnSelect(const Handle<HeroesWarStrategyUseItem>& item) {
    // The old mark is cleared first, so one cell at a time is marked. A second click on the chosen
    // cell leaves it chosen.
    if (currentItem && currentItem != item) {
        currentItem->Select(false);
    }
    currentItem = item;
    if (currentItem) {
        currentItem->Select(true);
    }
}

Task<> HeroesWarStrategyUseWindow::ClickUse() {
    if (!define || !currentItem || !currentItem->info) {
        co_return;
    }
    const Handle<HeroesWarStrategyUseWindow> self = this;
    // The city is sent as 0, since this request names an army instead. A refusal leaves both
    // windows open, so the player can choose again.
    if (!co_await Manager<VantorManager>().Send_CK_HeroesWarStrategy(0, define->id,
                                                                     currentItem->info->armyId)) {
        co_return;
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::heroes_war_use);
    if (self) {
        FinishWindow();
    }
    // The strategy window that led here may still be open and would cover the map. It is looked up
    // afresh, as it may have been closed during the wait.
    if (const Handle<HeroesWarStrategyWindow> strategies =
            UIManager::Instance().FindWindow<HeroesWarStrategyWindow>()) {
        strategies->FinishWindow();
    }
    VantorManager& manager = Manager<VantorManager>();
    // From here the code uses the managers and none of this window's members, which may be gone
    // after the wait. Without main data the camp city is 0.
    const int home = manager.Vn_WarMain ? manager.Vn_WarMain->campCityId : 0;
    // Both calls take the same city, so the view and the army display end at the camp.
    WarMapManager::Instance().CameraGotoCity(home);
    WarMapManager::Instance().ArmyPositionShow(home);
}

}  // namespace r47
