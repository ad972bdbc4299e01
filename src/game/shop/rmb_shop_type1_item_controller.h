// The offers of the gold shop's time-limited page: each label offers a few of its packs, drawn at
// random on the device, for a while after they were drawn or until they are bought. The choice is
// kept in a document of the account, so that it lasts across starts.
#pragma once

#include "config/tables/shop.h"
#include "net/wire/shop.h"

namespace r47 {

class RmbShopType1ItemController {
public:
    static RmbShopType1ItemController& Instance();

    // The packs that the label offers at that second of the server's clock, drawn anew from the
    // candidates where it is short of its count: the kept ones first, the new ones as drawn.
    List<Ref<wire::RmbShopClientCacheItem>> GetItemsByLabel(
        int labelId, std::int64_t timeStampInSec, const List<Ref<RmbShopDefine>>& configs);

    // More than the label's time away from its drawing, either way.
    static bool CheckExpired(const wire::RmbShopClientCacheItem& item, std::int64_t nowTime,
                             const RmbShopType1LabelDefine& labelConfig);
    static bool CheckPurchased(const wire::RmbShopClientCacheItem& item);
    // The pack has been paid for: its offer goes at the next look at its label.
    static void MarkPurchased(int shopItemId);
};

}  // namespace r47
