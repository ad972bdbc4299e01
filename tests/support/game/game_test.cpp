/*
 * Plays the client against the sandbox server, stepping the pilot after each exchange so that a
 * test can check the outcome at once.
 */
#include "tests/support/game/game_test.h"

namespace r47 {

void GameTest::Push(MessageView message) {
    Stage::Server().Push(message);
    Settle();
}

sandbox::Session& GameTest::Session() { return *Stage::Server().Sessions().Last(); }

void GameTest::Settle() { Pilot::Step(2); }

void GameTest::LogIn(const std::string& userId) {
    // Set before connecting, so that the login finds a role.
    Stage::Server().AccountOf(userId)->hasRole = true;
    Stage::ConnectAs(userId);
    Pilot::WaitUntil([] { return GameDocument::AllManagerInitCompleted(); },
                     "the managers' first data");
    Settle();
}

}  // namespace r47
