/*
 * Draws the packs on offer in two views of the spring window. On Init each view asks the activity
 * manager for its packs, by activity id or by type, and shows them in cells. List rows are filled
 * through OnGetItemByIndex callbacks that read currentList, so that list has to be set before the
 * row count. A cell draws its own texts and goods, while the shared base class draws the button
 * and passes a tap on to the store.
 */
#include "game/spring/windows/giftbag_views.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/shop.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/grid_layout.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/faces/shop.h"
#include "game/common/items/item_cells.h"
#include "game/common/shop/rmb_shop_item.h"
#include "texts/spring.h"
#include "ui/effects/ui_effects.h"

namespace r47 {

R47_COMPONENT(GiftPackCell, Component, Fields(btn_buy, text_price), Methods(OnClick_Buy));
R47_COMPONENT(Item_DayView, GiftPackCell,
              Fields(text_title, listView, text_times, text_getnow, text_getextra),
              Optional(img_getnow, img_getextra));
R47_COMPONENT(LineItem_DayView, Component, Fields(mItemList));
R47_COMPONENT(Item_LimitView, GiftPackCell, Fields(text_limit, item, text_name));
R47_COMPONENT(Giftbag_DayView, SpringViewBase, Fields(grid, item));
R47_COMPONENT(Giftbag_LimitView, SpringViewBase, Fields(listView), Optional(text_time));

namespace {

constexpr int Gold = 10;

std::string Bought(const wire::RMBShopInfo& info) {
    return Format("{0}/{1}", info.buyNum, info.buyNumMax);
}

}  // namespace

// A pack's cell.

void GiftPackCell::ShowBuyButton() {
    // A pack counts as full from buyNum equal to buyNumMax on: 3 of 3 is full, 2 of 3 is not. A
    // cell without data is not full and gets an empty price.
    const bool full = data && data->info->buyNum >= data->info->buyNumMax;
    btn_buy->SetStatus(full, full);
    text_price->SetText(full                ? Localized(Texts::PackSoldOut)
                        : data->define_shop ? IRmbShopItem::PriceText(data->define_shop->id)
                                            : "");
}

void GiftPackCell::OnClick_Buy() {
    if (data && data->define_shop) {
        UIUtils::BuyFromStore(data->define_shop->id);
    }
}

// A pack of the day.

void Item_DayView::SetData(const Ref<ClientShopTriggerInfo>& info) {
    data = info;
    const Ref<RmbShopDefine>& shop = info->define_shop;
    text_title->SetText(LanguageManager::ToLanguage(shop->nameId));
    text_times->SetText(Localized(Texts::BoughtTimes, Bought(*info->info)));
    text_getextra->SetText(ToString(shop->goodsValue) + " " + Localized(Texts::GoldWorth));
    ShowBuyButton();
    currentList = ParseExcelStringTool::GetIntVec2(shop->goods);
    if (currentList.IsEmpty()) {
        Log::Error("商品配置不对 id:{0}", shop->id);
        // What the cell showed of the pack before is gone: a tap buys the pack now named.
        text_getnow->SetText("0");
        if (isInit) {
            listView->SetCount(0);
        }
        return;
    }
    // In each pair x is the item's id and y its amount. Leading gold moves to its own label and
    // leaves the list, so gold and three other goods leave three for the rows. When something else
    // comes first, it stays in the list and the gold label shows 0.
    if (currentList[0].x == Gold) {
        text_getnow->SetText(ToString(currentList[0].y));
        currentList.RemoveAt(0);
    } else {
        Log::Warning("第一个配置不是黄金，没办法处理获得黄金显示");
        text_getnow->SetText("0");
    }
    // Rounds up so that a half-filled last row still counts: 3 goods give (3 + 2 - 1) / 2 = 2
    // rows, and 5 give 3. Gold alone leaves 0 rows.
    const int rows = (currentList.Count() + mItemCountPerRow - 1) / mItemCountPerRow;
    // The callback is handed over once, by Show; later packs only set the count. Passing through 0
    // makes the count change even when the new pack has as many rows as the one before, whose
    // goods would otherwise have no reason to be redrawn.
    if (isInit) {
        listView->SetCount(0);
        listView->SetCount(rows);
        return;
    }
    listView->Show(rows, {this, &Item_DayView::OnGetItemByIndex});
    isInit = true;
}

Handle<ListRow> Item_DayView::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    if (index < 0) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("LineItem");
    const Handle<LineItem_DayView> line = row->node()->GetComponentInChildren<LineItem_DayView>();
    for (int c = 0; c < line->mItemList.Count(); ++c) {
        // Row 1, column 0 is place 1 * 2 + 0 = 2, the third of the goods. Cells past the end of
        // the goods are switched off, and the test of ActiveSelf below then keeps currentList from
        // being read out of range.
        const int at = index * mItemCountPerRow + c;
        const Handle<ItemIconAndBack>& cell = line->mItemList[c];
        cell->SetActive(c < mItemCountPerRow && currentList.HasIndex(at));
        if (cell->node()->ActiveSelf()) {
            cell->ShowData(currentList[at].x, currentList[at].y, false, 1);
        }
    }
    return row;
}

// A pack of one kind.

void Item_LimitView::SetData(const Ref<ClientShopTriggerInfo>& info) {
    data = info;
    text_limit->SetText(Localized(Texts::BuyLimit) + Bought(*info->info));
    const List<IntPair> goods = ParseExcelStringTool::GetIntVec2(info->define_shop->goods);
    if (goods.IsEmpty()) {
        text_name->SetText("");
        Log::Error("商品配置RmbShopDefine不对 id:{0}", info->define_shop->id);
    } else {
        item->ShowData(goods[0].x, goods[0].y, true, 0.8F);
        // The name comes from the item table, not from the pack, and is blank when the table has
        // no row for the item.
        const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine.Find(goods[0].x);
        text_name->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    }
    ShowBuyButton();
}

// The packs of the day.

void Giftbag_DayView::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    SpringViewBase::Init(std::move(mainwindow), std::move(tabitem));
    InitItems();
    const ISpringViewHost* host = Host();
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    const List<Ref<ClientShopTriggerInfo>> packs =
        host && activities ? activities->GetShopListByActivityId(host->ActiveId())
                           : List<Ref<ClientShopTriggerInfo>>();
    // Runs over the cells, not the packs, so that cells left over are hidden: with 2 packs the
    // third is switched off. Packs beyond the third are not drawn.
    for (int i = 0; i < Cells; ++i) {
        const Handle<Item_DayView>& cell = (*itemlist)[i];
        cell->SetActive(packs.HasIndex(i));
        if (packs.HasIndex(i)) {
            cell->SetData(packs[i]);
        }
    }
}

void Giftbag_DayView::InitItems() {
    if (itemlist) {
        return;
    }
    // The template itself serves as the first cell, so the loop starts at 1 and makes two copies
    // beside it. The filled optional is what keeps a second Init from copying again.
    itemlist.emplace(List<Handle<Item_DayView>>{item});
    for (int i = 1; i < Cells; ++i) {
        const Handle<Item_DayView> copy = Instantiate(item, item->node()->Parent());
        copy->node()->SetLocalScale(1);
        itemlist->Add(copy);
    }
    grid->SetEnabled(true);
}

void Giftbag_DayView::CloseWindow() {
    SpringViewBase::CloseWindow();
    if (ISpringViewHost* host = Host()) {
        host->CloseUI();
    }
}

// The packs of one kind.

void Giftbag_LimitView::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    SpringViewBase::Init(std::move(mainwindow), std::move(tabitem));
    const ISpringViewHost* host = Host();
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    currentList = host && activities ? activities->GetShopListByType(host->ActiveId())
                                     : List<Ref<ClientShopTriggerInfo>>();
    // On a second Init the list already has its callback. currentList is replaced before the
    // recount, so rows asked for during it show the new packs.
    if (isInit) {
        listView->SetCount(0, true);
        listView->SetCount(currentList.Count(), true);
        return;
    }
    listView->Show(currentList.Count(), {this, &Giftbag_LimitView::OnGetItemByIndex});
    isInit = true;
}

Handle<ListRow> Giftbag_LimitView::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    if (!currentList.HasIndex(index)) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("Item");
    row->node()->GetComponentInChildren<Item_LimitView>()->SetData(currentList[index]);
    return row;
}

void Giftbag_LimitView::CloseWindow() {
    SpringViewBase::CloseWindow();
    if (ISpringViewHost* host = Host()) {
        host->CloseUI();
    }
}

}  // namespace r47
