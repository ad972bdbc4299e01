// The bag on the server's side: one stack of each item, and one piece of each piece of gear.
#pragma once

#include "net/wire/items.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// `session.State<Bag>()`. The sample account starts with one of each kind of item.
struct Bag {
    explicit Bag(const Account& account);

    // In the bag, not on heroes.
    int Count(int modelId) const;
    Ref<wire::SC_ItemAddUpdate> Find(std::int64_t uuid) const { return items.GetOr(uuid); }

    Dict<std::int64_t, Ref<wire::SC_ItemAddUpdate>> items;
    std::int64_t nextUuid = 1;
};

// Whether an item lives in the bag rather than among the lord's resources and points.
bool IsBagItem(int itemId);
// Adds or takes away, and pushes the change.
void ChangeBag(Session& session, int modelId, int amount);

}  // namespace r47::sandbox
