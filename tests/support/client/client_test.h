// The fixture for tests of the whole client, started and waiting in the Login scene. To watch the
// start-up itself, use LiveClient directly.
#pragma once

#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/selector.h"
#include "devtools/drive/stage.h"
#include "engine/input/event_system.h"
#include "engine/scene/application.h"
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

    // Whether a finger on the node would land on it, and not on something over it.
    static bool Reachable(const Handle<Node>& node) {
        const List<PointerHit> hits = EventSystem::RaycastAll(ScreenPointOf(node));
        return !hits.IsEmpty() && (hits[0].node == node || hits[0].node->IsChildOf(node));
    }

    static Handle<Node> FindReachable(std::string_view selector) {
        return Select(selector).Find(&Reachable);
    }

    static void TapNode(const Handle<Node>& node) {
        const Vector2 point = ScreenPointOf(node) / Vector2(Screen::Size());
        Pilot::Tap(Format("@{0},{1}", point.x, point.y));
    }

    // The main city window is on top: what covers its bag button is its own.
    static bool CityWindowOnTop() {
        const List<Handle<Node>> windows = Select("MainCityWindow");
        const List<Handle<Node>> buttons = Select("MainCityWindow/bagBtn");
        if (windows.IsEmpty() || buttons.IsEmpty()) {
            return false;
        }
        const List<PointerHit> hits = EventSystem::RaycastAll(ScreenPointOf(buttons[0]));
        return !hits.IsEmpty() && hits[0].node->IsChildOf(windows[0]);
    }
};

}  // namespace r47
