// The item markets of the sample city: the grocery with its refresh, the fortress market with its
// stock and its goods not open yet, and the choice of how many to buy.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/faces/shop.h"
#include "game/shop/windows/item_market_items.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

void OpenMarket(wire::MarketType type) {
    UIUtils::OpenMarket(type);
    Pilot::Expect("ItemMarketWindow/\"Buy\"");
}

}  // namespace

R47_GALLERY_IN(City, ItemMarketWindow) { OpenMarket(wire::MarketType::MktpGrocery); }

R47_GALLERY_IN(City, ItemMarketWindow_Stock) { OpenMarket(wire::MarketType::MktpFortress); }

R47_GALLERY_IN(City, ItemMarketChooseNumWindow) {
    OpenMarket(wire::MarketType::MktpGrocery);
    const auto market = UIManager::Instance().FindWindow<ItemMarketWindow>();
    const auto window = UIManager::Instance().OpenWindow<ItemMarketChooseNumWindow>(PopUp);
    window->Show(market->ListViewData().Find(
        [](const Ref<ItemMarketPage1ListViewData>& row) { return row->GoodsData->goodsNum > 1; }));
}

}  // namespace r47
