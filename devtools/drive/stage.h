// The least of the client that a window needs: content, tables, the canvas root and a connection to
// the sandbox, on a manual clock. There is no start-up, no login and no manager.
#pragma once

#include <filesystem>

#include "sandbox/game_server.h"

namespace r47::Stage {

// It lasts until the application's state is reset.
void SetUp(const std::filesystem::path& dataFolder);

// The sandbox's game server, which is polled before every frame.
sandbox::GameServer& Server();
void Attach(const Ref<sandbox::GameServer>& server);

// Steps the frames until what is due next on the server's clock has run and what it pushed has
// reached the client's handlers, however far off that is; false when nothing is due.
bool StepToNextDue();

// Verifies the connection as a player without a role, so that nothing is pushed unasked.
void Connect();
// The same as a given account; "demo" has a role, and is sent all that a player gets on entering.
void ConnectAs(const std::string& userId);

}  // namespace r47::Stage
