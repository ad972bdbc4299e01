/*
 * Opens the item market window for other parts of the game, by enum, by number or by a jump
 * written as texts, and finds the node of a buy button inside it. The window does the real work;
 * when it is not there, these calls do nothing or give null.
 */
#include "game/common/faces/shop.h"
#include "game/common/jumps.h"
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

// The market chosen, then those to show; without them, those of the market building. A text that
// is no number counts as 0.
R47_JUMP("OpenMarket", [](const JumpArgs& args) {
    // Left without a value when only the market is named, which is not the same as an empty list.
    // The texts 3, 3, 5 open market 3 and show markets 3 and 5.
    std::optional<List<int>> shown;
    for (int i = 1; i < args.texts.Count(); ++i) {
        shown = shown.value_or(List<int>());
        shown->Add(args.Int(i).value_or(0));
    }
    UIUtils::OpenMarket(args.Int(0).value_or(0), std::move(shown));
});

Handle<Node> UIUtils::GetBlackManGoodItem() {
    const Handle<ItemMarketWindow> window = UIManager::Instance().FindWindow<ItemMarketWindow>();
    // The window, its cell and the button may each be missing, and any gap gives null.
    const Handle<ItemMarketListViewItem> cell = window ? window->GetEquipItem() : nullptr;
    return cell && cell->BuyButton ? cell->BuyButton->node() : nullptr;
}

}  // namespace r47
