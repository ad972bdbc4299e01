// The fixture for tests of the whole client, started and waiting in the Login scene. To watch the
// start-up itself, use LiveClient directly.
#pragma once

#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "tests/support/test.h"

namespace r47 {

struct ClientTest : testing::Test {
    explicit ClientTest(const SettingOverrides& settings = {}) {
        LiveClient::Start({.data = TestFolder(), .settings = settings});
    }
};

}  // namespace r47
