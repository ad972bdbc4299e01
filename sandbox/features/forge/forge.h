// Gear on the server's side, as the bag's answers reach it.
#pragma once

#include "net/wire/equipment.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// Takes a piece of gear apart for the scrap that its attributes are worth.
void CutGear(Session& session, const wire::CS_ItemCut& request);
// Puts an exclusive treasure on a hero, or takes it off for hero 0, and replies; false when the
// item is no treasure.
bool DressTreasure(Session& session, std::int64_t uuid, int heroId);
// Puts a new exclusive treasure in the bag, at the star of its grade; false for another item.
bool GrantTreasure(Session& session, int modelId);

}  // namespace r47::sandbox
