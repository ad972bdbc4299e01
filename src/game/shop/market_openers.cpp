#include "game/common/faces/shop.h"
#include "game/shop/windows/item_market_items.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

void UIUtils::OpenMarket(wire::MarketType mt, std::optional<List<int>> showMarkets) {
    if (const Handle<ItemMarketWindow> window =
            UIManager::Instance().OpenWindow<ItemMarketWindow>(PopUp)) {
        window->OpenMarket(mt, std::move(showMarkets));
    }
}

void UIUtils::OpenMarket(int mt, std::optional<List<int>> showMarkets) {
    OpenMarket(static_cast<wire::MarketType>(mt), std::move(showMarkets));
}

Handle<Node> UIUtils::GetBlackManGoodItem() {
    const Handle<ItemMarketWindow> window = UIManager::Instance().FindWindow<ItemMarketWindow>();
    const Handle<ItemMarketListViewItem> cell = window ? window->GetEquipItem() : nullptr;
    return cell && cell->BuyButton ? cell->BuyButton->node() : nullptr;
}

}  // namespace r47
