/*
 * Lists the store's products and pays for one of them, both by calls to the login server.
 * LoadProducts fills a catalogue that is kept in the app state and ProductOf reads it, so nothing
 * is found before a first successful load. Purchase sends the account's credentials with the
 * product id and does not consult the catalogue.
 */
#include "platform/store/store.h"

#include "platform/account/platform_api.h"
#include "platform/channels/sdk_manager.h"

namespace r47 {

R47_RECORD(StoreProduct, Fields(productId, priceText, price, currencyCode));

namespace PlatformApi {

R47_RECORD(StoreProducts::Output, Fields(products));

}  // namespace PlatformApi

namespace {

constexpr auto LoginServer = &PlatformAPISetting::LoginServerInfo;

struct StoreCatalogue : Object {
    Dict<int, StoreProduct> products;
};

// Both strings are empty while no account is signed in.
std::pair<std::string, std::string> Credentials() {
    const Ref<AccountInfo>& account = SDKManager::accountInfo();
    if (!account) {
        return {};
    }
    return {account->UserId, account->Token};
}

}  // namespace

Task<bool> Store::LoadProducts() {
    const PlatformApi::StoreProducts::Output output =
        co_await PlatformInterface::Call<PlatformApi::StoreProducts::Output>(LoginServer,
                                                                             "store/products", {});
    if (!PlatformInterface::IsSuccess(output)) {
        Log::Warning("The store did not list its products: {0}", output.RetDesc());
        co_return false;
    }
    Dict<int, StoreProduct>& products = AppState<StoreCatalogue>().products;
    // Cleared only after a successful answer, so a failed call leaves the earlier products and
    // prices in place.
    products.Clear();
    for (const StoreProduct& product : output.products) {
        products.Set(product.productId, product);
    }
    co_return true;
}

std::optional<StoreProduct> Store::ProductOf(int productId) {
    if (const StoreProduct* product = AppState<StoreCatalogue>().products.Find(productId)) {
        // A copy, which stays valid when the next LoadProducts clears the catalogue.
        return *product;
    }
    return std::nullopt;
}

Task<BasePlatformOutput> Store::Purchase(int productId) {
    const auto [userId, token] = Credentials();
    co_return co_await PlatformInterface::Call(
        LoginServer, "store/pay",
        {{"userId", userId}, {"userToken", token}, {"productId", productId}});
}

}  // namespace r47
