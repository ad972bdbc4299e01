// What other features may ask of the shop: the item market they open over their own. Defined in
// game/shop/.
#pragma once

#include "net/wire/shop.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

// Asks for the first recharge's panel and shows it in its window, over what is open; false when
// none came.
Task<bool> OpenFirstRechargeWindow(OpenFlags flags);

namespace UIUtils {

// Over the window below, which stays in sight: the markets of the list, or without one those
// shown in the market building, with mt chosen.
void OpenMarket(wire::MarketType mt, std::optional<List<int>> showMarkets = std::nullopt);
void OpenMarket(int mt, std::optional<List<int>> showMarkets = std::nullopt);
// The gold shop's recharge pages, over the window below.
void OpenRmbShopWindow();
// The buy button of the cell that the tutorial points at in the open market, or none.
Handle<Node> GetBlackManGoodItem();
// Asks the store to sell the gold shop's pack, which the server then credits; a refusal is told
// in a tip.
Task<> BuyFromStore(int id);
// How many of an item to buy for `coinNum` of the coin each, over the window below; `buy` gets
// the number chosen.
void OpenBuyAndUseChooser(int toBuyItemId, int coinItemId, int coinNum, Action<int> buy);
void CloseBuyAndUseChooser();

}  // namespace UIUtils
}  // namespace r47
