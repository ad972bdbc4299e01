/*
 * Fills the window of one worn treasure and carries out its two choices, taking the treasure off
 * or handing the hero on to the change window. The change window sets the worn treasure beside the
 * one picked from a list of unworn candidates and sends the exchange. Its _selectedId is the
 * shared state: a row's click sets it through OnSelect, and the rows read it back to draw their
 * mark. Both windows need Show after they are opened, since the hero or item comes in only there.
 */
#include "game/forge/windows/treasure_info_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/windows/hero2_treasure_view.h"
#include "net/wire/equipment.h"
#include "net/wire/items.h"
#include "texts/forge.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(TreasureInfoWindow, WindowBase, Fields(ifo, power, icon, name),
              Methods(OnDress, OnClose));
R47_COMPONENT(Hero2TreasureChangeItem, Component, Fields(propUIs, itemView));
R47_COMPONENT(Hero2TreasureChangeListViewItem, BaseListViewItem, Fields(win, itemView, SelectObj),
              Methods(OnClick));
R47_COMPONENT(Hero2TreasureChangeWindow, WindowBase,
              Fields(item1, item2, ItemListView, buttonObj, emptyObj),
              Methods(OnChangeClick, OnClose));

namespace {

using namespace TabtoyLoaderExtension;

constexpr int OutfitOnly = static_cast<int>(wire::ItemType::ItemOutfitonly);

}  // namespace

// --- the info window --------------------------------------------------------------------------

void TreasureInfoWindow::Show(const Ref<ItemBase>& item) {
    // Stored before the test, so showing null also forgets the earlier item and OnDress then does
    // nothing.
    _item = item;
    if (!item) {
        return;
    }
    ifo->Show(item);
    const Ref<ItemDefine> row = item->ItemDefine();
    if (row) {
        name->SetText(ItemNameWithColor(row));
        icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->iconName));
    }
    // The item may carry no equipOnly block, in which case the power reads 0.
    const Ref<wire::EquipOnlyInfo>& info = item->itemData->equipOnly;
    power->SetText(std::to_string(info ? info->power : 0));
}

// With isChange the hero wearing the treasure is passed to the change window and this one closes
// at once; otherwise the treasure is taken off and the window closes after the answer.
Task<> TreasureInfoWindow::OnDress(bool isChange) {
    const Ref<ItemBase> treasure = _item;
    if (!treasure) {
        co_return;
    }
    const int heroId = treasure->itemData->heroId;
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(heroId);
    // A hero id of 0 marks a treasure nobody wears, so there is nothing to change or take off.
    if (heroId == 0 || !hero) {
        co_return;
    }
    if (isChange) {
        if (const auto window =
                UIManager::Instance().OpenWindow<Hero2TreasureChangeWindow>(PopUp)) {
            window->Show(hero);
        }
        FinishWindow();
        co_return;
    }
    // The window may be gone when the request returns, so the handle is tested before
    // FinishWindow.
    const Handle<TreasureInfoWindow> self = this;
    // A failure is only logged; the window closes either way.
    if (!co_await Manager<ItemManager>().RemoveItemOnHero(treasure)) {
        Log::Error("失败");
    }
    if (self) {
        FinishWindow();
    }
}

// --- the change window ------------------------------------------------------------------------

void Hero2TreasureChangeItem::Show(const Ref<ItemBase>& equip) {
    // Stays empty for no treasure or one without equipOnly, so the attributes below show 0 instead
    // of keeping old numbers.
    List<Ref<wire::Propertys>> values;
    if (equip) {
        if (equip->itemData->equipOnly) {
            values = equip->itemData->equipOnly->props;
        }
        itemView->SetActive(true);
        itemView->SetConfigId(static_cast<int>(equip->ModelID()), 0, true);
    } else {
        itemView->SetActive(false);
    }
    const List<int> keys = Hero2treasureView::GetBaseProps();
    // Keys and cells are paired by position and the shorter list sets the end: with 4 keys and 3
    // cells the fourth key is not shown.
    for (int i = 0; i < keys.Count() && i < propUIs.Count(); ++i) {
        const Ref<wire::Propertys> prop =
            values.Find([&](const Ref<wire::Propertys>& p) { return p->key == keys[i]; });
        propUIs[i]->ShowData(UIUtils::PropertyName(keys[i]),
                             std::to_string(prop ? static_cast<int>(prop->value) : 0));
    }
}

void Hero2TreasureChangeListViewItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    item = data.As<Ref<ItemBase>>();
    itemView->SetConfigId(static_cast<int>(item->ModelID()), item->ItemNumer(), true);
    // The mark is worked out afresh whenever the row is filled, so the row keeps no selection of
    // its own.
    SelectObj->SetActive(win && win->SelectedId() == item->id);
}

void Hero2TreasureChangeListViewItem::OnClick() {
    if (win && item) {
        win->OnSelect(item->id);
    }
}

List<Ref<ItemBase>> Hero2TreasureChangeWindow::Candidates(int heroId) {
    const int id = Hero2treasureView::GetDelfaultTreasureOfHero(heroId);
    List<Ref<ItemBase>> found;
    for (const auto& [uuid, item] : Manager<ItemManager>().backPack.items) {
        const Ref<ItemDefine> row = item->ItemDefine();
        // Only unworn items of the exclusive kind pass; a hero id other than 0 means the item is
        // already on someone.
        if (!row || row->kind != OutfitOnly || item->itemData->heroId != 0) {
            continue;
        }
        const std::optional<Hero2treasureView::TreasureItemData> data =
            Hero2treasureView::GetTreasureDataOfItem(row);
        if (data && data->id == id) {
            found.Add(item);
        }
    }
    // The negated grade turns the ascending sort around: grades 2, 5, 3 get keys -2, -5, -3 and
    // come out as 5, 3, 2. The row can't be null here, as items without one were skipped above.
    found.SortBy([](const Ref<ItemBase>& item) { return -item->ItemDefine()->grade; });
    return found;
}

// Clears what an earlier showing left, so OnChangeClick does nothing until Show has set a hero and
// a row has been picked.
void Hero2TreasureChangeWindow::DoEnable() {
    _selectedId = 0;
    _hero = nullptr;
}

void Hero2TreasureChangeWindow::Show(const Ref<Hero>& hero) {
    _hero = hero;
    if (!hero) {
        FinishWindow();
        return;
    }
    item1->Show(Hero2treasureView::GetTreasureOnHero(hero->Id()));
    const List<Ref<ItemBase>> candidates = Candidates(hero->Id());
    ItemListView->UpdateList(candidates);
    emptyObj->SetActive(candidates.IsEmpty());
    if (candidates.IsEmpty()) {
        UIUtils::SimpleTips(Texts::TreasureNoneToWear);
        FinishWindow();
        return;
    }
    // Begins with nothing picked: the change button is hidden and the second panel is empty.
    SetSelectedId(0);
}

void Hero2TreasureChangeWindow::SetSelectedId(std::int64_t id) {
    _selectedId = id;
    buttonObj->SetActive(id != 0);
    if (id == 0) {
        item2->Show(nullptr);
        return;
    }
    // The rows compare their ids with _selectedId, so the refresh has to come after it is set.
    ItemListView->UpdateList();
    item2->Show(Manager<ItemManager>().GetItemBaseByID(id));
}

Task<> Hero2TreasureChangeWindow::OnChangeClick() {
    if (!_hero || _selectedId == 0) {
        co_return;
    }
    const Handle<Hero2TreasureChangeWindow> self = this;
    // Both ids are read before the wait; afterwards the window is touched only if its handle still
    // holds.
    const bool done = co_await Manager<ItemManager>().DressItem(_selectedId, _hero->Id());
    if (!self) {
        co_return;
    }
    if (done) {
        FinishWindow();
    } else {
        // After a refusal the window stays open with its selection, so another treasure can be
        // tried.
        UIUtils::SimpleTips(Texts::OneKeyDressFailed);
    }
}

}  // namespace r47
