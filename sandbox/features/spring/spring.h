// What other answers tell the spring festival.
#pragma once

#include "sandbox/session.h"

namespace r47::sandbox {

// Visits of the festival's limited recruitment, which count towards its visit reward.
void CountSpringVisits(Session& session, int visits);
// A pack that the store has been paid for, which counts as bought if it is a gift bag offered.
void CreditGiftBag(Session& session, int productId);

}  // namespace r47::sandbox
