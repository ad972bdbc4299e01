// How much the player holds of one resource.
#pragma once

#include "config/tables/items.h"
#include "net/wire/items.h"
#include "net/wire/player.h"

namespace r47 {

struct ResourceInfoItem {
    explicit ResourceInfoItem(const Ref<wire::ResourceData>& record);
    ResourceInfoItem(wire::ItemResType type, int amount);

    int Num() const { return data ? data->num : count; }
    // Has no effect on Num once a record is bound.
    void SetNum(int amount) { count = amount; }

    // The resource type, which is also an item id.
    int configId = 0;
    Ref<ItemDefine> itemDefine;
    // With the capacity and production. The currencies have none until the server sends one.
    Ref<wire::ResourceData> data;
    int count = 0;
};

}  // namespace r47
