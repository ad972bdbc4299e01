/*
 * Lets the player pick rewards from a box and sends the picks. Show reads the options and the pick
 * limit from the item's data and makes a cell for each option. A tap goes from the cell to
 * BoxItemView, which changes SelectedItemIds and has the cells redraw from that shared list.
 */
#include "game/items/windows/box_item_view.h"

#include "app/language_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "texts/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(BoxItemViewItem, Component, Fields(Box, ItemSelectedView, ItemShow),
              Methods(OnSelectedButtonClicked));
R47_COMPONENT(BoxItemView, Component, Fields(ItemMod), Methods(OnCofirm));

void BoxItemViewItem::ShowItem(int itemId, int num) {
    itemId_ = itemId;
    ItemShow->SetConfigId(itemId, num, true);
    RefreshSelectedState();
}

void BoxItemViewItem::RefreshSelectedState() {
    ItemSelectedView->SetActive(Box->SelectedItemIds.Contains(itemId_));
}

void BoxItemViewItem::OnSelectedButtonClicked() { Box->OnItemSelected(itemId_); }

// ItemMod is only the pattern for the cells; Show activates its copies.
void BoxItemView::Awake() { ItemMod->SetActive(false); }

void BoxItemView::Show(Ref<ItemBase> item, int num) {
    SelectedItemIds.Clear();
    boxItem_ = std::move(item);
    toUseItemNum_ = num;
    // "11:5,12:3#1" offers 5 of item 11 and 3 of item 12, with one pick allowed. Without a '#'
    // part the limit is 0.
    const List<std::string> sections = Split(boxItem_->ItemDefine()->data, '#');
    selectedNum_ = sections.Count() > 1 ? ParseInt(sections[1]) : 0;
    for (const Handle<BoxItemViewItem>& cell : items_) {
        if (cell) {
            Destroy(cell->node());
        }
    }
    items_.Clear();
    for (const std::string& option : Split(sections.First(), ',')) {
        const List<std::string> pair = Split(option, ':');
        const Handle<BoxItemViewItem> cell = Instantiate(ItemMod, ItemMod->node()->Parent());
        cell->node()->SetLocalScale(ItemMod->node()->LocalScale());
        // Must come before ShowItem, which reads the box's selection.
        cell->Box = this;
        cell->ShowItem(ParseInt(pair.First()), pair.Count() > 1 ? ParseInt(pair[1]) : 0);
        cell->SetActive(true);
        items_.Add(cell);
    }
}

void BoxItemView::OnItemSelected(int id) {
    if (SelectedItemIds.Contains(id)) {
        SelectedItemIds.RemoveAll([&](int picked) { return picked == id; });
    } else if (SelectedItemIds.Count() < selectedNum_) {
        // With a limit of 1 a new pick replaces the old one; with a higher limit the player must
        // first undo a pick.
        SelectedItemIds.Add(id);
    } else if (selectedNum_ == 1) {
        SelectedItemIds = {id};
    } else {
        UIUtils::SimpleTips(Localized(Texts::BoxPickLimit, selectedNum_));
        return;
    }
    for (const Handle<BoxItemViewItem>& cell : items_) {
        cell->RefreshSelectedState();
    }
}

void BoxItemView::OnCofirm() {
    // Fewer picks than the limit are accepted, but not none.
    if (SelectedItemIds.IsEmpty()) {
        UIUtils::SimpleTips(Texts::BoxPickNone);
        return;
    }
    ItemManager::OpenChoiceBox(boxItem_->id, toUseItemNum_, SelectedItemIds);
    SetActive(false);
}

}  // namespace r47
