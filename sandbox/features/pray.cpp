#include "net/wire/draws.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// TODO(activity): offer prayers.
R47_SANDBOX_ANSWER(CS_PrayInfo) { session.Push(wire::SC_PrayInfo{}); }

}  // namespace r47::sandbox
