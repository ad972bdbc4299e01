// One cell of a page of the gold shop: the template that shows it and what it shows. The gold
// shop's manager makes them; a cell of any window that sells the gold shop's packs takes one.
#pragma once

#include <string>

#include "config/tables/shop.h"
#include "net/wire/shop.h"

namespace r47 {

struct RmbShopDisplayRow {
    std::string templateName;
    Ref<RmbShopDefine> row;
    // Only on the time-limited page: the offer that the device drew.
    Ref<wire::RmbShopClientCacheItem> offer;
};

}  // namespace r47
