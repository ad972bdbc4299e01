// What other answers tell the spring festival.
#pragma once

#include "sandbox/session.h"

namespace r47::sandbox {

// Visits of the festival's limited recruitment, which count towards its visit reward.
void CountSpringVisits(Session& session, int visits);

}  // namespace r47::sandbox
