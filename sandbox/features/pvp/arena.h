// The arena's ladder, for the ranking board that shows it.
#pragma once

#include "sandbox/session.h"

namespace r47::sandbox {

// Every place of the server's ladder from the first down, as the board's rows: the holder, his
// guild and his defence's power; and the lord's own place, from 1.
List<List<std::string>> ArenaLadder(Session& session, int& mine);

}  // namespace r47::sandbox
