// The app store, through the account platform: the products that it sells by the game's pack ids,
// with their prices, and the payment of one, which the platform reports to the game server. The
// game server credits the goods by itself, and pushes them.
#pragma once

#include "platform/account/platform_interface.h"

namespace r47 {

struct StoreProduct {
    int productId = 0;
    // As the store writes it for the player: "¥6.00".
    std::string priceText;
    double price = 0;
    std::string currencyCode;
};

namespace PlatformApi {

struct StoreProducts {
    struct Output : BasePlatformOutput {
        List<StoreProduct> products;
    };
};

}  // namespace PlatformApi

namespace Store {

// Asks the store for its products, replacing those it gave before; false when it did not answer.
Task<bool> LoadProducts();
// Empty until the store has named the product.
std::optional<StoreProduct> ProductOf(int productId);
// Pays for one product of the signed-in player; gives the store's result, whose RetDesc says why a
// refused payment was refused.
Task<BasePlatformOutput> Purchase(int productId);

}  // namespace Store
}  // namespace r47
