// The fixture for tests of managers: the stage, with only the managers that a test names.
//
//     struct Bag : GameTest {
//         Bag() { Enter<PlayerManager, ItemManager>(); }
//     };
#pragma once

#include "app/game_document.h"
#include "sandbox/game_server.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {

struct GameTest : StageTest {
    // Makes the managers, logs in to the sandbox, and waits for all that it pushes on entry.
    template <class... Managers>
    static void Enter(const std::string& userId = "demo") {
        GameDocument::SetFactories({GameDocument::Make<Managers>...});
        GameDocument::Init();
        LogIn(userId);
    }

    // Returns once the client has handled the message.
    static void Push(MessageView message);

    // The server's side of the connection, for setting its state up and looking at it.
    static sandbox::Session& Session();
    // Lets the client handle what was sent through it.
    static void Settle();

    // The requests of a type that the server has had, once it has had all that the client sent.
    template <class T>
    static List<Ref<T>> Sent() {
        Settle();
        return Session().server->template Received<T>();
    }

private:
    static void LogIn(const std::string& userId);
};

}  // namespace r47
