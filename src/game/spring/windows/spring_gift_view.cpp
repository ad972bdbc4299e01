/*
 * Lists the packs named by the activity's parameter and draws each from its shop row. Init, at
 * each choice of the tab, and the shop's OnSC_GetRmbShopInfo, while the view listens, both end in
 * OnRmbShopInfo, which reads the packs anew and has the list ask OnGetItemByIndex for rows. Limits
 * and the buttons' states are worked out again as the rows are filled, so a purchase shows only
 * after such a refresh.
 */
#include "game/spring/windows/spring_gift_view.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "engine/canvas/label.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/faces/shop/rmb_shop_manager.h"
#include "game/common/items/item_cells.h"
#include "texts/common.h"
#include "texts/spring.h"
#include "ui/effects/ui_effects.h"

namespace r47 {

R47_COMPONENT(SpringGiftItem, IRmbShopItem,
              Fields(text_title, item, text_oldprice, text_price, obj_zhekou, text_zhekou, btn_buy),
              Methods(OnClick_Buy));
R47_COMPONENT(SpringGiftView, SpringViewBase, Fields(listview));

using namespace TabtoyLoaderExtension;

// Keeps the order and any repeats: "12,x,30" gives 12 and 30, and text without a number gives an
// empty list.
List<int> SpringGiftPacks(const std::string& parm) {
    List<int> packs;
    for (const std::string& part : Split(parm, ',')) {
        if (const std::optional<int> id = TryParseInt(part)) {
            packs.Add(*id);
        }
    }
    return packs;
}

// A pack.

void SpringGiftItem::SetData(int shopid) {
    shopId = shopid;
    _config = ToRmbShopDefine.Find(shopid);
    // The rest of the card keeps what it showed before; only shopId has changed.
    if (!_config) {
        Log::Error("找不到对应的RmbShopDefine配置   Id:{0}", shopid);
        return;
    }
    text_title->SetText(LanguageManager::ToLanguage(_config->nameId));
    // Made once for each card, because rows are reused and SetData runs on the same card many
    // times.
    if (!pool) {
        pool.emplace(item);
    }
    const List<IntPair> goods = ParseExcelStringTool::GetIntVec2(_config->goods);
    const List<Handle<ItemIconAndBack>> cells = pool->ContentList(goods.Count());
    for (int i = 0; i < cells.Count(); ++i) {
        cells[i]->ShowData(goods[i].x, goods[i].y, false, 1);
    }
    // A limit below 1 means none, and the label is hidden.
    const bool limited = _config->limitNum >= 1;
    obj_zhekou->SetActive(limited);
    if (limited) {
        text_zhekou->SetText(Localized(Texts::BuyLimit) +
                             Localized(Texts::TimesCount, _config->limitNum));
    }
    // An Error from the price lookups is logged and ends only the price part: the goods above
    // stay, and the button below still gets its state.
    try {
        text_price->SetText(PriceText(shopId));
        const int oldPrice = OldPrice(shopId, _config->valueSlogan);
        text_oldprice->SetActive(oldPrice >= 1);
        if (oldPrice >= 1) {
            text_oldprice->SetText(ToString(oldPrice));
        }
    } catch (const Error& error) {
        Log::Error("SpringGiftItem {0}: {1}", shopId, error.what());
    }
    const bool full = !CanBuy();
    btn_buy->SetStatus(full, full);
}

// Counts purchases against the limit: with a limit of 3, two bought still allows one more and
// three doesn't. Without a limit the manager isn't asked.
bool SpringGiftItem::CanBuy() const {
    return !_config || _config->limitNum < 1 ||
           Manager<RmbShopManager>().GetItemBuyNum(shopId) < _config->limitNum;
}

// The view.

void SpringGiftView::OnEnable() {
    if (const Handle<RmbShopManager> shop = FindManager<RmbShopManager>()) {
        Listen(shop->OnSC_GetRmbShopInfo, &SpringGiftView::OnRmbShopInfo);
    }
}

void SpringGiftView::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    SpringViewBase::Init(std::move(mainwindow), std::move(tabitem));
    OnRmbShopInfo();
}

void SpringGiftView::OnRmbShopInfo() {
    const ISpringViewHost* host = Host();
    // The window sets its id before it calls Init, so this is already the row of the tab just
    // chosen. No host or no row gives an empty list.
    const Ref<ActivityDefine> row = host ? ToActivityDefine.Find(host->ActiveId()) : nullptr;
    currentList = row ? SpringGiftPacks(row->parm) : List<int>();
    if (isInit) {
        // Goes by way of 0, so that rows are filled again even when the number of packs stays the
        // same, say 4 before and after.
        listview->SetCount(0);
        listview->SetCount(currentList.Count());
        return;
    }
    // Show binds the row callback and is called once, guarded by isInit; currentList has to be set
    // before it, since the callback reads it.
    listview->Show(currentList.Count(), {this, &SpringGiftView::OnGetItemByIndex});
    isInit = true;
}

Handle<ListRow> SpringGiftView::OnGetItemByIndex(Handle<RecyclingList> listView, int index) {
    // An index outside the present list gets no row.
    if (!currentList.HasIndex(index)) {
        return nullptr;
    }
    const Handle<ListRow> row = listView->TakeRow("GiftItem");
    row->node()->GetComponentInChildren<SpringGiftItem>()->SetData(currentList[index]);
    return row;
}

void SpringGiftView::CloseWindow() {
    SpringViewBase::CloseWindow();
    if (ISpringViewHost* host = Host()) {
        // The window's close button only calls this method, so the view itself has to close the
        // window.
        host->CloseUI();
    }
}

}  // namespace r47
