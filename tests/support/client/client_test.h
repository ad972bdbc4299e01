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
    explicit ClientTest(LiveClient::Options options) {
        if (options.data.empty()) {
            options.data = TestFolder();
        }
        LiveClient::Start(options);
    }

    // The sample account's way from the login window to the screen of servers.
    static void ToServerScreen() {
        Pilot::Type("LoginWindow/accountInput", "demo");
        Pilot::Type("LoginWindow/pwdInput", "demo");
        Pilot::Tap("LoginWindow/loginBtn");
        Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
        Pilot::Expect("ServerWindow/startBtn");
    }

    // On from there into its city.
    static void EnterCity() {
        ToServerScreen();
        Pilot::Tap("ServerWindow/startBtn");
        Pilot::Expect("MyCityUIInterface");
    }

    // From the city onto the world map, once the map's view has come.
    static void EnterWorldMap() {
        Pilot::Tap("MainCityWindow/worldBtn");
        Pilot::Expect("WorldMapUIWindow/position");
        Pilot::Wait(2);
    }
};

}  // namespace r47
