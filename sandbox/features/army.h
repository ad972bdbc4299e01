// The soldiers at home, for the features that give them to armies.
#pragma once

#include "sandbox/session.h"

namespace r47::sandbox {

// By soldier id.
Dict<int, int>& IdleSoldiers(Session& session);
void PushSoldiers(Session& session);

}  // namespace r47::sandbox
