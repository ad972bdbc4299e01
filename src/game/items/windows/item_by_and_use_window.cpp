/*
 * Lists items to use or buy, and asks for confirmation before an action with a cost.
 * ItemByAndUseWindow::Show sorts the ids and fills one row per id; from then on a row keeps itself
 * current by running its own Show again, with the stored id and flag, when the item-change event
 * fires. UseItemHint stands apart from the list: it displays a cost and runs the callback it was
 * given, so the paying is left to that callback.
 */
#include "game/items/windows/item_by_and_use_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/layout.h"
#include "game/common/faces/items.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "net/wire/equipment.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"

namespace r47 {

using UseItemHintUI = UseItemHint::UI;
R47_COMPONENT(ItemByAndUseItem, Component,
              Fields(itemView, HaveItem, NotHaveItem, BtnTxt, costText),
              Methods(OnUseClick, OnBuyAndUseClick));
R47_COMPONENT(ItemByAndUseWindow, WindowBase, Fields(mod, tittleTxt));
R47_RECORD(UseItemHintUI, Fields(hintContent, costIcon, costItem, layout), Optional(confirmName));
R47_COMPONENT(UseItemHint, WindowBase, Fields(ui), Methods(OnClick_Confirm, OnClick_Cancel));

// Passes no cancel action, so cancelling the question just closes it.
void UIUtils::OpenUseItemHint(std::string showContent, std::string costInfo, Action<> ok) {
    if (const auto hint = UIManager::Instance().OpenWindow<UseItemHint>(PopUp)) {
        hint->Init(std::move(showContent), std::move(costInfo), std::move(ok));
    }
}

namespace {

constexpr int GoldId = static_cast<int>(wire::ItemResType::Gold);

}  // namespace

void ItemByAndUseItem::OnEnable() {
    Listen(Manager<ItemManager>().OnItemChangeAction, &ItemByAndUseItem::RefreshItems);
}

// The two count tests are opposites, so one of the two nodes is shown and the other hidden. The
// price is rounded up, 2.3 gold showing as 3, and an unknown id shows 0. The flag is kept because
// it also decides what the buy button does.
void ItemByAndUseItem::Show(int id, bool isRes) {
    id_ = id;
    isRes_ = isRes;
    num_ = UIUtils::GetItemNumByConfigId(id);
    itemView->SetConfigId(id, num_, true);
    HaveItem->SetActive(num_ > 0);
    NotHaveItem->SetActive(num_ < 1);
    const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(id);
    costText->SetText(ToString(row ? CeilToInt(row->gold) : 0));
    BtnTxt->SetText(Localized(isRes ? Texts::BuyAndUse : Texts::BuyItem));
}

// Looks the item up at the time of the click, as the row keeps an id and not the bag entry. If the
// bag no longer has it, nothing happens.
void ItemByAndUseItem::OnUseClick() {
    ItemManager& items = Manager<ItemManager>();
    if (const Ref<ItemBase> entry = items.GetItemBaseByModelID(id_)) {
        items.UseItem(entry, 1);
    }
}

// A resource item is bought and used in one call, while other items are just bought. Clicks are
// dropped while isBuying_ is set, so a second tap during a purchase does not buy twice.
void ItemByAndUseItem::OnBuyAndUseClick() {
    if (isBuying_) {
        return;
    }
    if (isRes_) {
        isBuying_ = true;
        Manager<ItemManager>().BuyAddUseResItem(id_, 1);
        isBuying_ = false;
        return;
    }
    FastBuy(this, id_);
}

// Static, with the row passed as a handle, because the row may be destroyed while the purchase is
// awaited. The handle is tested again before the flag is cleared.
Task<void> ItemByAndUseItem::FastBuy(Handle<ItemByAndUseItem> row, int id) {
    row->isBuying_ = true;
    co_await ItemManager::FastBuyById(id, 1, row);
    if (row) {
        row->isBuying_ = false;
    }
}

void ItemByAndUseWindow::Show(List<int>& items, std::string tittle, bool isRes) {
    if (tittle.empty()) {
        tittle = Localized(Texts::UseItemsTitle);
    }
    // Sorts the caller's own list, since it came by reference. Negating the grade puts the highest
    // first: grades 2, 5, 3 become keys -2, -5, -3 and come out as 5, 3, 2. Unknown ids get key 0
    // and so follow any positive grade.
    items.SortBy([](int id) {
        const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(id);
        return row ? -row->grade : 0;
    });
    items_ = items;
    tittleTxt->SetText(tittle);
    rows_.Begin(mod);
    for (const int id : items_) {
        rows_.Take()->Show(id, isRes);
    }
    rows_.End();
}

void UseItemHint::Init(std::string showContent, std::string costInfo, Action<> ok, Action<> no) {
    SetCost(costInfo);
    ui.hintContent->SetText(std::move(showContent));
    confirm_ = std::move(ok);
    cancel_ = std::move(no);
}

// Fewer than two parts, as in an empty text or "12", hides the cost area. "12:3" means three of
// item 12.
void UseItemHint::SetCost(std::string_view costInfo) {
    const List<std::string> parts = Split(costInfo, ':');
    if (parts.Count() < 2) {
        ui.layout->SetActive(false);
        return;
    }
    ui.layout->SetActive(true);
    const int itemId = ParseInt(parts[0]);
    const int needNum = ParseInt(parts[1]);
    const UIUtils::ItemCost cost = UIUtils::GetItemCostMes(itemId, needNum);
    // With enough of the item the label reads needed/held, such as "3/8". Otherwise the gold price
    // replaces it, in red if the gold held is below it: 500 is red when 200 is held. The colour is
    // a notice and does not block confirming.
    if (cost.enough) {
        ui.costIcon->SetSprite(UIUtils::GetItemIconByConfigID(itemId));
        ui.costItem->SetText(Format("{0}/{1}", needNum, cost.held));
    } else {
        ui.costIcon->SetSprite(UIUtils::GetItemIconByConfigID(GoldId));
        const bool poor = UIUtils::GetItemNumByConfigId(GoldId) < cost.gold;
        ui.costItem->SetText(poor ? ColorUtils::withColor(ToString(cost.gold), "C3362F")
                                  : ToString(cost.gold));
    }
    // Comes last so that the layout is worked out from the new icon and text.
    Layout::ForceRebuild(*ui.layout);
}

void UseItemHint::OnClick_Confirm() {
    if (confirm_) {
        confirm_();
    }
    FinishWindow();
}

void UseItemHint::OnClick_Cancel() {
    if (cancel_) {
        cancel_();
    }
    FinishWindow();
}

}  // namespace r47
