// The fixture for tests that talk to the account platform: the stage, pointed at the sandbox.
#pragma once

#include "sandbox/servers.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {

struct PlatformTest : StageTest {
    PlatformTest();

    // Whether any line of the log, at any level, holds the text.
    static bool Logged(std::string_view part);

    const Ref<sandbox::Servers> servers =
        New<sandbox::Servers>(sandbox::ServersOptions{.inProcess = true});
    sandbox::AccountPlatform& platform = *servers->platform;
};

}  // namespace r47
