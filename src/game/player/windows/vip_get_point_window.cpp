/*
 * Lists the backpack's items of the VIP kind and lets the player use them from their rows.
 * DoEnable only subscribes to item changes and marks the next refresh as the first; the rows
 * appear once Refresh is called or an item changes. Using an item goes to the item manager, and
 * the change it reports leads back into Refresh, which rebuilds every row.
 */
#include "game/player/windows/vip_get_point_window.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "texts/player.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(VipPointGetListItem, Component, Fields(ItemView, ItemName), Methods(OnButtonClicke));
R47_COMPONENT(VipGetPointWindow, WindowBase, Fields(Mod, Empty), Methods(OnClose));

void VipPointGetListItem::Show(const Ref<ItemBase>& item) {
    item_ = item;
    const Ref<ItemShowControler> controler =
        ItemShowControler::Make()->SetItemUUID(item->id)->ShowItemToView(*ItemView);
    // A single item shows its count too.
    if (controler->ItemNum() == 1) {
        // Has to follow ShowItemToView, which fills the same view.
        ItemView->GetItemNumText()->SetText("1");
    }
    const Ref<ItemDefine> define = item->ItemDefine();
    ItemName->SetText(define ? Localized(define->nameId) : "");
}

// The count is read at the click, not when the row was drawn. A single item is used at once; for
// more, a dialog asks how many and calls UseItem with the answer, where 0 does nothing.
void VipPointGetListItem::OnButtonClicke() {
    const int count = item_->ItemNumer();
    if (count == 1) {
        UseItem(1);
    } else if (count > 1) {
        UIUtils::OpenItemUseDialogByConfigID(static_cast<int>(item_->ModelID()), count,
                                             {this, &VipPointGetListItem::UseItem});
    }
}

void VipPointGetListItem::UseItem(int count) {
    if (count != 0) {
        Manager<ItemManager>().UseItemByID(item_->id, count);
    }
}

void VipGetPointWindow::DoEnable() {
    Listen(Manager<ItemManager>().OnItemChangeAction, &VipGetPointWindow::OnItemCHage);
    isFirstRefresh_ = true;
}

bool VipGetPointWindow::Refresh() {
    Mod->node()->SetActive(false);
    for (const Handle<VipPointGetListItem>& row : items_) {
        Destroy(row->node());
    }
    items_.Clear();
    List<Ref<ItemBase>> held;
    for (const auto& [uuid, item] : Manager<ItemManager>().backPack.items) {
        const Ref<ItemDefine> define = item->ItemDefine();
        // Items without a definition are dropped here, and the sort below relies on that when it
        // reads the grade unchecked.
        if (define && define->kind == static_cast<int>(wire::ItemType::ItemVip)) {
            held.Add(item);
        }
    }
    held.Sort([](const Ref<ItemBase>& a, const Ref<ItemBase>& b) {
        return a->ItemDefine()->grade > b->ItemDefine()->grade;
    });
    for (const Ref<ItemBase>& item : held) {
        const Handle<VipPointGetListItem> row = Instantiate(Mod, Mod->node()->Parent());
        row->node()->SetLocalScale(Mod->node()->LocalScale());
        row->node()->SetActive(true);
        row->Show(item);
        items_.Add(row);
    }
    Empty->SetActive(items_.IsEmpty());
    if (items_.IsEmpty()) {
        // The tip is for a window that had nothing to show from the start. When a later refresh
        // finds the list empty, as after the last item is used, the window closes without it.
        if (isFirstRefresh_) {
            UIUtils::SimpleTips(Localized(Texts::VipNoPointItems));
        }
        FinishWindow();
    }
    isFirstRefresh_ = false;
    return !items_.IsEmpty();
}

}  // namespace r47
