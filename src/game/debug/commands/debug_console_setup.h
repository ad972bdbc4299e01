// The game's side of the developers' console: it installs the console as the client starts, fills
// it once the remote console has switched it on, and holds the game's debug commands. Every command
// writes what it finds to the log; the GM commands go to the server, whose pushes bring what they
// change.
#pragma once

#include "game/debug/console/debug_console.h"

namespace r47::DebugConsoleSetup {

// The first step of the start-up: the inactive console, and an attempt of the remote link at the
// build's address.
void Init();
// The last step of a start-up that succeeded: the platforms' buttons, when the console is on.
void RegisterServer();

// The commands, in the order in which the console registers them and shows their buttons.
const List<ConsoleCommand>& Commands();

// Sends a GM text and writes how it ended: the reply's type, or why none came. The wait always
// ends.
Task<> gm(std::string cmd);

// The request counter of `pvprank`.
int& Times();

}  // namespace r47::DebugConsoleSetup
