/*
 * Holds what the gold shop's cells share: prices read from the store, a repeating timer, and the
 * buy click, which hands the pack's id to a jump target.
 */
#include "game/common/shop/rmb_shop_item.h"

#include <cmath>

#include "engine/scene/time.h"
#include "game/common/jumps.h"
#include "platform/store/store.h"

namespace r47 {

R47_COMPONENT(IRmbShopItem, Component, Methods(OnClickBuy));

std::string IRmbShopItem::PriceText(int id) {
    const std::optional<StoreProduct> product = Store::ProductOf(id);
    return product ? product->priceText : "";
}

int IRmbShopItem::OldPrice(int id, float valueSlogan) {
    const std::optional<StoreProduct> product = Store::ProductOf(id);
    // A price of 6.5 with a ratio of 1.5 gives 9.75, shown as 10.
    return product ? static_cast<int>(std::ceil(product->price * valueSlogan)) : 0;
}

bool IRmbShopItem::IntervalPassed(float interval) {
    if (!timing_) {
        return false;
    }
    elapsed_ += Time::DeltaTime();
    if (elapsed_ <= interval) {
        return false;
    }
    // The overshoot is dropped, not carried into the next interval.
    elapsed_ = 0;
    return true;
}

void IRmbShopItem::OnClickBuy() {
    if (_config && CanBuy()) {
        Jumps::Open("BuyFromStore", {.texts = {std::to_string(_config->id)}});
    }
}

}  // namespace r47
