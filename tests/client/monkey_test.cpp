// A monkey: random taps, drags, holds and back keys against the sandbox, from a seed, with dropped
// connections, a stalled server and withheld replies among them. The client never crashes; while
// the sandbox is healthy it logs no error; and the main city window can always be reached again,
// by back keys once the waiting view has gone, or by a fresh login when the connection is lost or
// the client has been quit. The errors that a fault excuses are listed at the end, each with when
// it came.
//
// The short run is two thousand actions from a fixed seed. A seed and a number of actions play the
// same run every time (MonkeyReplayTest), so a failure's seed and step play it again. For a long
// one:
//
//     R47_MONKEY_ACTIONS=100000 R47_MONKEY_SEED=7 build/asan/bin/client_tests \
//         --gtest_filter='Monkey*'
//
// Every other stretch between two ways home plays on the world map: whenever the monkey is home
// then, it enters the map again, so that the map, its menus and its windows come under it as well
// as the city, and it leaves the map on its way home.
//
// Once in every fourth stretch it sets out onto the board of a war chapter, when it is home then,
// and plays there as anywhere else until the quit's question takes it home; in another it enters
// the three-camp war's map, or every other time the harem's house through its building's menu,
// until the way back or the back key takes it home. Of the stretches on the world map, one in four
// begins in a scenario that runs, on its map, and another in the break-through's window, each until
// the way home takes it back to the city. In the scenario it first watches a city's battle, its
// army sent to the city next to the lord's: every other time to the battle's end and the tap after
// it, else until its random play leaves it. Wherever a battle's way back leads, that scene must
// show a window once it has settled. One in eight, in place of the scenario, begins in the foreign
// invasion's window, opened as the quartermaster of the wall's stores opens it on the map, and
// every other time the monkey waits there for the event's counter-attack and sends its first team
// onto the raiders' coast.
//
// Every third stretch, from its second on, it plays with the developers' console set up, as a
// developer's build has it once the remote console has answered: its button, menu, panels of
// commands and log console lie over every screen within its reach, and on its way home it closes
// them as a developer would. A stretch without it takes it away again.
//
// A new guest plays the tutorial through as a player would, and then on as from the demo lord's
// city; his way back in through the login is as the guest whom the device remembers. The last
// lines list the scenes that a run played in.
//
// R47_MONKEY_FROM names buttons of the main city window, such as "diceBtn,dailyBtn": each time
// the monkey is home it taps one of them, so that it plays mostly in the windows they open; one
// of the city's menu, such as "palaceBtn", is tapped after the menu's More button.
#include <cstdlib>
#include <random>
#include <regex>

#include "app/app_settings.h"
#include "app/game_controller.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "app/scene_signals.h"
#include "app/simple_dialog.h"
#include "engine/canvas/label.h"
#include "engine/host/settings.h"
#include "engine/input/event_system.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/text/markup.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/common/facts.h"
#include "game/common/jumps.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/debug/commands/debug_console_setup.h"
#include "game/debug/console/debug_console.h"
#include "game/debug/console/log_console.h"
#include "game/debug/console/overlays.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/enemy_map_window.h"
#include "game/vantor/vantor_manager.h"
#include "game/warboard/board/war_map_window.h"
#include "game/warboard/gods_war_manager.h"
#include "net/server_connector.h"
#include "net/tcp_socket_solution.h"
#include "net/wire/login.h"
#include "net/wire/scenario.h"
#include "net/wire/warboard.h"
#include "platform/login/login_manager.h"
#include "platform/login/server_window.h"
#include "sandbox/features/world/world.h"
#include "tests/support/client/client_test.h"
#include "texts/campaign_map.h"
#include "texts/common.h"
#include "texts/debug.h"
#include "texts/login.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// How often the monkey must find its way back to the city, in actions.
constexpr int HomeEvery = 300;
// The stretch of eight that begins in the foreign invasion's window, and the quartermaster whose
// menu opens it.
constexpr int InvasionStretch = 5;
constexpr int Quartermaster = 301;
// The stretch of eight that begins in the harem's house.
constexpr int HaremStretch = 4;
constexpr int CounterAttackStage = 4;
// Taps and keys in the login scene before its way in counts as lost.
constexpr int SignInSteps = 20;
// A new lord's first battle and the intro map, which take their time, and the tour of his city,
// each of its dialogues' lines tapped twice.
constexpr int TutorialSteps = 400;
// The main city window's way to the world map.
constexpr std::string_view MapButton = "MainCityWindow/worldBtn";
// The war chapter whose board the monkey plays, and the general who leads its army there.
constexpr int WarChapter = 10001;
constexpr int WarGeneral = 1003;
// The scenario that the monkey starts, at its easy level, and the soldiers of its one army.
constexpr int Scenario = 1;
constexpr int ScenarioSoldiers = 102;
// The city next to the lord's in that scenario, whose battle the monkey watches; the time its army
// takes there, and the longest that the battle lasts.
constexpr int WatchedCity = 1102;
constexpr float MarchSeconds = 40;
constexpr float BattleSeconds = 180;
// The lines of a talk read through before a way counts as lost.
constexpr int TalkLines = 20;
// How long a scene that a battle led back to may take to set itself up again.
constexpr std::int64_t SettleMilliseconds = 3000;
// The login's question to a guest whom the device remembers, and its answer that keeps him.
constexpr int PlayOnAsGuest = Texts::GuestContinue;
// The harem's building in the city, whose menu's first button enters its house.
constexpr std::string_view HaremBuilding = "129_1024_Harem";
// The city's way to the break-through, behind the fold of its further buttons.
constexpr std::string_view MoreButtons = "MainCityWindow/moreFold/opener";
constexpr std::string_view BreakThroughButton = "MainCityWindow/breakThroughBtn";

enum class Fault { None, Drop, Stall, Withhold, Refuse };
R47_ENUM(Fault, None, Drop, Stall, Withhold, Refuse);

struct MonkeyTest : ClientTest {
    explicit MonkeyTest(const SettingOverrides& settings = {}) : ClientTest(settings) {
        TestLog::AllowErrors();
    }

    sandbox::GameServer& Server() { return *LiveClient::Servers().game; }

    int Below(int count) { return static_cast<int>(random() % count); }
    float Fraction() { return std::uniform_real_distribution<float>(0, 1)(random); }
    Vector2 AnyPoint() { return {Fraction(), Fraction()}; }
    static std::string Target(Vector2 point) { return Format("@{0},{1}", point.x, point.y); }

    // A point on something that takes a tap, found by trying a few at random; else any point.
    Vector2 AnyControl() {
        for (int attempt = 0; attempt < 24; ++attempt) {
            const Vector2 point = AnyPoint();
            const List<PointerHit> hits = EventSystem::RaycastAll(point * Vector2(Screen::Size()));
            if (!hits.IsEmpty() && EventSystem::FindHandler(hits[0].node, PointerAction::Click)) {
                return point;
            }
        }
        return AnyPoint();
    }

    // The sample account's way from the login window into its city, where it settles a second.
    void EnterCity() {
        ClientTest::EnterCity();
        Pilot::Wait(1);
    }

    // The main city window of a signed-in lord is on top and free: nothing of another covers its
    // bag button, nothing waits, and no tutorial leads the lord. Its own menus may be open.
    static bool AtHome() {
        if (!SceneDirector::Instance().IsInCityScene() ||
            !SceneDirector::Instance().LordSignedIn() ||
            UICanvasRoot::Instance()->waitingView->IsWaiting() || facts::guideLeads()) {
            return false;
        }
        return CityWindowOnTop();
    }

    // While the tutorial leads a new lord, a player goes on through its dialogues and taps where
    // its hand points, in the hole of its mask; what lies elsewhere the tutorial keeps from him.
    // False when no tutorial runs.
    static bool PlayTheTutorial() {
        if (!facts::isGuiding()) {
            return false;
        }
        if (const Handle<Node> next = FindReachable("DialogWindow/tapArea")) {
            TapNode(next);
        } else if (const Handle<Node> point = FindReachable("GuideView/point")) {
            TapNode(point);
        }
        return true;
    }

    static bool IsOpen(const LoginManager::ServerInfo& server) {
        return server.serverState != ToString(LoginManager::ServerNotOpen);
    }

    // The chosen server takes no one yet: its start button only says so.
    static bool ChosenServerClosed() {
        const Ref<LoginManager::ServerInfo>& chosen = Manager<LoginManager>().server();
        return chosen && !IsOpen(*chosen);
    }

    // A row of the server list that a finger would reach, of a server that is open.
    static Handle<Node> OpenServerRow() {
        for (const Handle<Node>& window : Select("ServerListView")) {
            for (const Handle<ServerListViewItem>& row :
                 window->GetComponentsInChildren<ServerListViewItem>()) {
                if (row->info && IsOpen(*row->info) && Reachable(row->node())) {
                    return row->node();
                }
            }
        }
        return {};
    }

    // The server list's tab of all servers, unless it is on.
    static Handle<Node> AllServersTab() {
        const Handle<Node> label = FindReachable("ServerListView/" + Labelled(Texts::AllServers));
        const Handle<Toggle> tab = label ? label->GetComponentInParent<Toggle>() : Handle<Toggle>();
        return tab && !tab->IsOn() ? label : Handle<Node>();
    }

    // One step of the way back in through the login scene, as a player would take it: away from
    // the question whether to leave, out of a side view, and on through sign-in, notice, server and
    // a new account's lord. A chosen server that is not open yet is swapped, through the list, for
    // one that is.
    void SignInStep() {
        const Handle<Node> toggle = FindReachable("ServerWindow/protocolToggle");
        const bool closed = ChosenServerClosed();
        // The guest plays on as himself, where the question's other answer would make a new one.
        const Handle<Node> asGuest =
            guest && !Select("MsgWindow/" + Labelled(PlayOnAsGuest)).IsEmpty()
                ? FindReachable("MsgWindow/ConfirmBtn")
                : Handle<Node>();
        if (asGuest) {
            TapNode(asGuest);
        } else if (const Handle<Node> cancel = FindReachable("MsgWindow/CancelBtn")) {
            TapNode(cancel);
        } else if (const Handle<Node> tourist =
                       guest ? FindReachable("LoginWindow/touristBtn") : Handle<Node>()) {
            TapNode(tourist);
        } else if (FindReachable("LoginWindow/loginBtn")) {
            Pilot::Type("LoginWindow/accountInput", "demo");
            Pilot::Type("LoginWindow/pwdInput", "demo");
            Pilot::Tap("LoginWindow/loginBtn");
        } else if (const Handle<Node> confirm =
                       FindReachable("NoticeBoardWindow/" + Labelled(Texts::Confirm))) {
            TapNode(confirm);
        } else if (toggle && !toggle->GetComponent<Toggle>()->IsOn()) {
            TapNode(toggle);
        } else if (const Handle<Node> row = closed ? OpenServerRow() : Handle<Node>()) {
            TapNode(row);
        } else if (const Handle<Node> all = closed ? AllServersTab() : Handle<Node>()) {
            TapNode(all);
        } else if (const Handle<Node> list =
                       closed ? FindReachable("ServerWindow/serverListBtn") : Handle<Node>()) {
            TapNode(list);
        } else if (const Handle<Node> start = FindReachable("ServerWindow/startBtn")) {
            TapNode(start);
        } else if (const Handle<Node> begin = FindReachable("CreateRoleWindow/startBtn")) {
            // A new account, which the monkey has signed in with, first needs a lord. A name that
            // another lord has taken already, a player swaps for another random one.
            const Handle<Node> another = Shown(Labelled(Texts::RoleNameUsed))
                                             ? FindReachable("CreateRoleWindow/randomNameBtn")
                                             : Handle<Node>();
            TapNode(another ? another : begin);
        } else if (const Handle<Node> close = Select("close").FindLast(&Reachable)) {
            TapNode(close);
        } else {
            Pilot::Back();
        }
    }

    // The longest that the waiting view may rightly stay up once the sandbox is healthy: a request
    // or a ping of a fault's time runs out, and then each try to reconnect may last its
    // connection's and its login's time-outs, with the pauses between the tries.
    static float LongestWait() {
        const AppSettings& settings = AppSettings::Value();
        const AppSettings::ConnectConfig& connect = settings.ConnectParameters;
        const float attempt = TCPSocketSolution::ConnectTimeOut + settings.MsgTimeOutConfig +
                              connect.ContinueTryInterval;
        return std::max(settings.MsgTimeOutConfig, settings.PlatformAPIRequestTimeout) +
               static_cast<float>(std::max(connect.ContinueTryCount, 1)) * attempt + 5;
    }

    // Back keys in the game; a client that has quit is started again, and at the login it signs
    // in again. While the waiting view is up the client rightly ignores the back key, so the
    // monkey waits, as a player would, rather than spend its keys.
    void GoHome(std::string_view why) {
        Log::Info("monkey, step {0}: going home {1}", step, why);
        const int errorsBefore = ErrorCount();
        // What the client logged on the way tells why it was lost, and is no fault's.
        const auto lost = [&](std::string_view what) {
            std::string text = Format("{0} ({1})", what, why);
            const List<std::string> errors = TestLog::Lines(LogLevel::Error);
            for (int i = errorsBefore; i < errors.Count(); ++i) {
                text += "\n  logged on the way: " + errors[i];
            }
            return PilotError(text);
        };
        int backKeys = 0;
        int consoleTaps = 0;
        bool signedInAgain = false;
        int signInSteps = 0;
        int tutorialSteps = 0;
        float waited = 0;
        int timeTaps = 0;
        while (!AtHome() || ConsoleOpen() || TimeStandsStill()) {
            ExpectTheWayBackWhole();
            scenesSeen.Add(AC_Scenes::ToStringQuick(SceneDirector::Instance().CurrentScene()));
            if (Application::IsQuitting()) {
                ++restarts;
                LiveClient::Stop();
                if (!Pilot::Await(LiveClient::Launch())) {
                    throw lost("the client did not start again");
                }
                ListenToTheClient();
            } else if (const Handle<Node> ok = FindReachable("OkButton");
                       LostConnectionShown() && ok) {
                // The dialog of a lost connection takes every tap, the console's too, until it is
                // answered.
                TapNode(ok);
            } else if (TimeStandsStill()) {
                if (++timeTaps > backKeysHome) {
                    throw lost("the console's time scale does not come back to 1");
                }
                PutTheTimeBack();
            } else if (CloseTheConsole()) {
                // Its menu's panels lie over the windows, and its log over their corner. A tap on
                // its button that leaves it open, time after time, is a way home lost too.
                if (++consoleTaps > backKeysHome) {
                    throw lost("the console's menu or log does not close");
                }
            } else if (UICanvasRoot::Instance()->waitingView->IsWaiting()) {
                if ((waited += 1) > LongestWait()) {
                    throw lost("the waiting view stays up");
                }
            } else if (SceneDirector::Instance().IsInLoginScene() &&
                       (LoginManager::skipPlateform() || !Select("AdminLoginWindow").IsEmpty())) {
                // The console's switch to the developers' login, which asks for a server's
                // address and a token that the monkey does not have: a developer switches it off
                // again with the same command and starts the client anew. Its window stays where
                // the console's deletion of the stored settings has switched it off already.
                if (LoginManager::skipPlateform()) {
                    Log::Info("monkey, step {0}: switching the developers' login off", step);
                    DebugConsole::GetInstance().SetupConsole();
                    DebugConsole::ExecuteCommand("CombineServer");
                }
                Application::Quit();
            } else if (SceneDirector::Instance().IsInLoginScene()) {
                if (++signInSteps > SignInSteps) {
                    throw lost("the login leads nowhere");
                }
                SignInStep();
            } else if (PlayTheTutorial()) {
                if (++tutorialSteps > TutorialSteps) {
                    throw lost("the tutorial leads nowhere");
                }
            } else if (backKeys >= backKeysHome && !signedInAgain && SignInThroughTheConsole()) {
                // A scene that a command of the console entered may keep no way back.
                signedInAgain = true;
                backKeys = 0;
            } else {
                if (++backKeys > backKeysHome) {
                    throw lost("the main city window is out of reach");
                }
                // A window that asks before it drops what was changed in it (the talents chosen
                // and not saved) asks again at every back key, which only closes the question:
                // a player on his way home answers that he would leave.
                if (const Handle<Node> leave = FindReachable("MsgWindow/ConfirmBtn")) {
                    TapNode(leave);
                } else {
                    Pilot::Back();
                }
            }
            Pilot::Wait(1);
        }
        logins += signInSteps > 0;
    }

    // The dialog of a lost connection is up.
    static bool LostConnectionShown() {
        const Handle<SimpleDialog> critical = GameController::Instance()
                                                  ? GameController::Instance()->CriticalDialog
                                                  : Handle<SimpleDialog>();
        return critical && critical->node()->ActiveInHierarchy();
    }

    // The game's time stands still, or runs slow, as the console's slider of the time scale may
    // leave it once its panel is gone, in a stretch with the console; and no dialog of a lost
    // connection holds it still. Every reply's time-out and every pause between the tries to
    // reconnect follow that time: the way home would wait for them in vain.
    bool TimeStandsStill() const {
        if (Application::IsQuitting() || Time::TimeScale() >= 1 || !DebugConsole::IsInitialised() ||
            (!DebugConsole::NeedToLog() && step / HomeEvery != consoleStretch)) {
            return false;
        }
        return !LostConnectionShown();
    }

    // The console's menu on the panel `Panel`, by a tap on its entry labelled `label`, as a
    // developer opens it. The console that its own button took away comes back first, as the
    // remote console logs in again. False when the console has no menu.
    template <class Panel>
    static bool OpenConsolePanel(std::string_view label) {
        if (!DebugConsole::NeedToLog()) {
            DebugConsole::GetInstance().SetupConsole();
            Pilot::Step(2);
        }
        const Ref<MainMenuTrigger> trigger =
            DebugConsole::GetInstance().GetConsoleComponent<MainMenuTrigger>();
        if (!trigger) {
            return false;
        }
        if (!trigger->ShowMenu) {
            if (const Handle<Node> console = Shown("\"Console\"")) {
                TapNode(console);
            }
            Pilot::Step(2);
        }
        const Ref<ConsoleMainMenu>& menu = trigger->MainMenu;
        if (menu->CurrentComponent() != menu->GetConsoleComponent<Panel>()) {
            if (const Handle<Node> entry = Shown(Labelled(label))) {
                TapNode(entry);
            }
            Pilot::Step(2);
        }
        return true;
    }

    // A developer puts the time back as he stopped it: in the console's panel of the time scale,
    // its slider at 1, as a drag of its handle leaves it.
    void PutTheTimeBack() {
        Log::Info("monkey, step {0}: putting the console's time scale back to 1", step);
        if (!OpenConsolePanel<TimerScaler>("TimerScaler")) {
            return;
        }
        if (const Handle<Slider> slider = ShownSlider()) {
            slider->SetValue(1);
        }
        Pilot::Step(2);
    }

    // The slider of the console's panel that shows, of the time scale.
    static Handle<Slider> ShownSlider() {
        return DebugConsole::GetInstance().node()->GetComponentsInChildren<Slider>().Find(
            [](const Handle<Slider>& slider) { return slider->node()->ActiveInHierarchy(); });
    }

    // The console's menu and log, as the way home finds them open: a developer closes each with
    // the button that opened it. False when none is open.
    static bool CloseTheConsole() {
        if (!DebugConsole::IsInitialised() || !DebugConsole::NeedToLog()) {
            return false;
        }
        const Ref<MainMenuTrigger> trigger =
            DebugConsole::GetInstance().GetConsoleComponent<MainMenuTrigger>();
        const bool logShown = Select("LogConsole/panel").Exists([](const Handle<Node>& panel) {
            return panel->ActiveInHierarchy();
        });
        const Handle<Node> button = trigger && trigger->ShowMenu ? Shown("\"Console\"")
                                    : logShown                   ? LogButton()
                                                                 : Handle<Node>();
        if (!button) {
            return false;
        }
        TapNode(button);
        return true;
    }

    // A selector of a text as it shows, in the language that the player has chosen: with the
    // console's language debugging on, its id stands in front of it.
    static std::string Labelled(int text) {
        // With the console's language debugging on, a text looked up since shows its id in front,
        // and one that a template made before does not.
        return LanguageManager::debugMod()
                   ? Format("~\"{0}\"", StripMarkup(LanguageManager::ToLanguageData(text)))
                   : Format("\"{0}\"", StripMarkup(Localized(text)));
    }

    // The log console's button. Made while the console's language debugging was on, it keeps the
    // text's id in front of it once that is switched off.
    static Handle<Node> LogButton() {
        const Handle<Node> button = Shown("LogConsole/" + Labelled(Texts::DebugLogButton));
        return button ? button
                      : Shown(Format("LogConsole/\"{0}{1}\"", Texts::DebugLogButton,
                                     StripMarkup(Localized(Texts::DebugLogButton))));
    }

    // The console's own, which it shows in English alone, but for the id in front of it.
    static std::string Labelled(std::string_view text) {
        return LanguageManager::debugMod() ? Format("~\"{0}\"", text) : Format("\"{0}\"", text);
    }

    // The console's button that shows the text in this frame's pass; the buttons of an earlier one
    // stay behind, hidden.
    static Handle<Node> Shown(std::string_view selector) {
        return Select(selector).Find(
            [](const Handle<Node>& node) { return node->ActiveInHierarchy(); });
    }

    // Whether the console's menu or its log is open.
    static bool ConsoleOpen() {
        if (!DebugConsole::IsInitialised() || !DebugConsole::NeedToLog()) {
            return false;
        }
        const Ref<MainMenuTrigger> trigger =
            DebugConsole::GetInstance().GetConsoleComponent<MainMenuTrigger>();
        return (trigger && trigger->ShowMenu) || LogShown();
    }

    // Whether the log console shows its lines and command line.
    static bool LogShown() {
        return Select("LogConsole").Exists([](const Handle<Node>& node) {
            const Handle<LogConsoleView> view = node->GetComponent<LogConsoleView>();
            return view && view->panel && view->panel->ActiveInHierarchy();
        });
    }

    // Where no back key leads home any more, in a stretch with the console, a developer signs in
    // again with its button for it, in its menu's panel of commands. False in another stretch.
    bool SignInThroughTheConsole() {
        if (!DebugConsole::IsInitialised() || step / HomeEvery != consoleStretch) {
            return false;
        }
        // The platforms' panel is one of commands too, and stands after it.
        if (!OpenConsolePanel<CommandButtonPanel>("Command")) {
            return false;
        }
        const Handle<Node> button = Shown(Labelled(Texts::ConsoleLoginAgain));
        if (!button) {
            return false;
        }
        Log::Info("monkey: signing in again through the console");
        TapNode(button);
        Pilot::Step(2);
        return true;
    }

    // The console over the stretches that play with it, set up once in each; away in the others.
    void ToTheConsole() {
        const int stretch = step / HomeEvery;
        if (!DebugConsole::IsInitialised()) {
            return;
        }
        DebugConsole& console = DebugConsole::GetInstance();
        if (stretch % 3 != 1) {
            if (DebugConsole::NeedToLog()) {
                console.UninstallConsole();
            }
            return;
        }
        if (stretch == consoleStretch) {
            return;
        }
        consoleStretch = stretch;
        Log::Info("monkey, step {0}: with the console set up", step);
        ++consoleStretches;
        console.SetupConsole();
    }

    void StartFault() {
        fault = static_cast<Fault>(1 + Below(4));
        faultLeft = 5 + Below(60);
        ++faults;
        Log::Info("monkey, step {0}: {1} for {2} actions", step, fault, faultLeft);
        switch (fault) {
        case Fault::Drop:
            Server().Drop();
            break;
        case Fault::Stall:
            Server().stalls = true;
            break;
        case Fault::Withhold:
            // One of the requests that the client has made so far.
            if (!Server().received.IsEmpty()) {
                const AnyMessage& request = Server().received[Below(Server().received.Count())];
                Server().withheld.Add(request.Type().msgId);
                Log::Info("monkey, step {0}: the answers to {1} withheld", step,
                          request.Type().name);
            }
            break;
        case Fault::Refuse:
            // Long enough for every try to reconnect to fail.
            Server().SetRefusing(true);
            Server().Drop();
            faultLeft += 100;
            break;
        case Fault::None:
            break;
        }
    }

    // Heals the sandbox and goes home. A ping of the fault's time may still time out and drop the
    // link, and what that fails and logs is the fault's, also while the monkey goes home; from then
    // on no error may be logged. Each is listed at the end with the time it came in.
    void EndFault() {
        Log::Info("monkey, step {0}: the sandbox is healthy again", step);
        Excuse("during a fault");
        Server().stalls = false;
        Server().withheld.Clear();
        Server().SetRefusing(false);
        fault = Fault::None;
        GoHome("after a fault");
        Excuse("on the way home after a fault");
        const AppSettings& settings = AppSettings::Value();
        echoEnds =
            Time::UnixMilliseconds() +
            static_cast<std::int64_t>(settings.PingInternal + 2 * settings.MsgTimeOutConfig + 4) *
                1000;
    }

    // Lets the errors logged since the last look pass, as what they are.
    void Excuse(std::string_view when) {
        const List<std::string> errors = TestLog::Lines(LogLevel::Error);
        for (int i = healthyErrors; i < errors.Count(); ++i) {
            excused.Add(Format("{0}, step {1}: {2}", when, step, errors[i]));
        }
        healthyErrors = errors.Count();
    }

    // The console's log shows a developer in red each command that fails where it is run (under
    // the command's name, as what the command itself raised) and each refusal that its rule gives
    // (a battle's record outside a battle). Those are its answers to the monkey's taps on its
    // buttons, not faults of the client; a fault of the code under a command (a null, a missing
    // asset) is still one.
    static bool ConsoleAnswer(std::string_view line) {
        static const List<std::string_view> Refusals = {"请先进入战斗场景!",
                                                        "请在登陆界面执行此命令", "输入正确功能Id",
                                                        "输入正确名次", "合服测试登录 开关："};
        if (Refusals.Exists([&](std::string_view refusal) { return line.starts_with(refusal); })) {
            return true;
        }
        return DebugConsoleSetup::Commands().Exists([&](const ConsoleCommand& command) {
            return line.starts_with(command.name + ": Error: ");
        });
    }

    // The console's disconnection ("断线"), which closes the game's connection for good: nothing
    // reconnects it but the console's reconnection ("重连"), and the game's requests fail
    // meanwhile, which their callers log. Those are the command's answers; a developer who has
    // pressed it reconnects with the console, and so does the monkey as soon as it finds the lord
    // offline. A link that the client gave up itself, its tries to reconnect spent, shows the
    // dialog of a lost connection instead: the way home answers that, with a new sign-in.
    static bool DisconnectedByTheConsole() {
        if (!DebugConsole::IsInitialised() || Application::IsQuitting() ||
            SceneDirector::Instance().IsInLoginScene() ||
            !SceneDirector::Instance().LordSignedIn() ||
            ServerConnector::GameSvrConnector().serverState() != ServerState::Idle) {
            return false;
        }
        return !LostConnectionShown();
    }

    void UndoTheConsolesDisconnection() {
        if (!DisconnectedByTheConsole()) {
            return;
        }
        Excuse("while the console's disconnection lasted");
        Log::Info("monkey, step {0}: reconnecting through the console", step);
        DebugConsole::ExecuteCommand("netconnect");
        Pilot::WaitUntil(
            [] {
                const ServerState state = ServerConnector::GameSvrConnector().serverState();
                return state == ServerState::Verified || state == ServerState::Idle;
            },
            "the console's reconnection", LongestWait());
        if (!ServerConnector::GameSvrConnector().IsValid()) {
            throw PilotError("the console's reconnection fails with a healthy sandbox");
        }
        Excuse("as the console reconnected");
    }

    void ExpectNoNewError() {
        const List<std::string> errors = TestLog::Lines(LogLevel::Error);
        for (; healthyErrors < errors.Count(); ++healthyErrors) {
            if (!ConsoleAnswer(errors[healthyErrors])) {
                throw PilotError("an error with a healthy sandbox: " + errors[healthyErrors]);
            }
            excused.Add(Format("the console's answer, step {0}: {1}", step, errors[healthyErrors]));
        }
    }

    // Of each run of the client: the windows that it opens, and the scenes to which a battle's
    // way back leads.
    void ListenToTheClient() {
        signals::windowOpened.Listen(
            Unowned([this](const std::string& name) { windowsSeen.Add(name); }));
        signals::backFromBattle.Listen(Unowned([this](AC_Scenes::Items scene) {
            cameBack = scene;
            cameBackAt = Time::UnixMilliseconds();
        }));
    }

    // A scene that a battle's way back led to shows something to tap or to leave by once it has
    // settled: a scene come back with no window at all leaves the player no way on, and the back
    // key does nothing there.
    void ExpectTheWayBackWhole() {
        if (!cameBack || SceneDirector::Instance().IsLoading() ||
            Time::UnixMilliseconds() < cameBackAt + SettleMilliseconds) {
            return;
        }
        const AC_Scenes::Items scene = *cameBack;
        cameBack.reset();
        if (Application::IsQuitting() || SceneDirector::Instance().CurrentScene() != scene ||
            LostConnectionShown()) {
            return;
        }
        if (!UIManager::Instance().ReturnPeekWin()) {
            throw PilotError(Format("the way back from a battle left {0} bare, with no window",
                                    AC_Scenes::ToStringQuick(scene)));
        }
    }

    static int ErrorCount() { return static_cast<int>(TestLog::Lines(LogLevel::Error).Count()); }

    void Act() {
        const int roll = Below(100);
        if (roll < 60) {
            Pilot::Tap(Target(AnyControl()));
        } else if (roll < 70) {
            Pilot::Tap(Target(AnyPoint()));
        } else if (roll < 82) {
            const Vector2 by = {Fraction() - 0.5F, Fraction() - 0.5F};
            Pilot::Drag(Target(AnyPoint()), Format("+{0},{1}", by.x, by.y), 0.1F + Fraction() / 2);
        } else if (roll < 86) {
            Pilot::Hold(Target(AnyControl()), 0.5F + Fraction());
        } else if (roll < 88) {
            Pilot::Wheel(Target(AnyPoint()), static_cast<float>(Below(7) - 3));
        } else if (roll < 97) {
            Pilot::Back();
        } else if (fault == Fault::None) {
            StartFault();
        }
        Pilot::Step(1 + Below(12));
    }

    // Onto the world map whenever the monkey is home in every other stretch.
    void ToTheMap() {
        if (step / HomeEvery % 2 == 0 || !AtHome()) {
            return;
        }
        if (const Handle<Node> button = FindReachable(MapButton)) {
            Log::Info("monkey, step {0}: onto the world map", step);
            ++mapVisits;
            TapNode(button);
            Pilot::Wait(1);
        }
    }

    // Onto a war chapter's board, once in every fourth stretch, when the monkey is home then and
    // the sandbox is healthy. The chapter's army is chosen on the drill ground by dragging a
    // general onto it, which random taps seldom do: the monkey joins the chapter and opens its
    // board as the chapter's details do on their confirmation.
    void ToTheBoard() {
        const int stretch = step / HomeEvery;
        if (stretch % 4 != 2 || stretch == boardStretch || fault != Fault::None || !AtHome()) {
            return;
        }
        boardStretch = stretch;
        const Handle<GodsWarManager> chapters = FindManager<GodsWarManager>();
        if (!chapters || chapters->InGodsWar()) {
            return;
        }
        Log::Info("monkey, step {0}: onto a war board", step);
        const List<Ref<wire::HeroTeamInfo>> army = {
            Share(wire::HeroTeamInfo{.heroId = WarGeneral, .soldId = 101, .soldNum = 500})};
        if (Pilot::Await(chapters->JoinMap(WarChapter, army))) {
            ++boardVisits;
            Pilot::Await(WarMapWindow::OpenChapter(WarChapter, false));
        }
    }

    // Onto the three-camp war's map, once in every eighth stretch, when the monkey is home then and
    // the sandbox is healthy, as the city's season button takes it there.
    void ToTheWarMap() {
        const int stretch = step / HomeEvery;
        if (stretch % 8 != 0 || stretch == warMapStretch || fault != Fault::None || !AtHome()) {
            return;
        }
        warMapStretch = stretch;
        const Handle<VantorManager> season = FindManager<VantorManager>();
        if (!season) {
            return;
        }
        Log::Info("monkey, step {0}: onto the three-camp war's map", step);
        Pilot::Await(season->EnterVantorScene());
        if (SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::VantorWarMap) {
            ++warMapVisits;
        }
    }

    // Into a scenario's map, once in every fourth stretch, when the monkey is home then and the
    // sandbox is healthy. The army is chosen in the scenario's windows, which random taps seldom
    // fill: the monkey starts the scenario as their start button does, or goes on with the one
    // that the server still runs, and plays on its map until the way home gives it up.
    void ToTheScenario() {
        const int stretch = step / HomeEvery;
        if (stretch % 4 != 1 || stretch % 8 == InvasionStretch || stretch == scenarioStretch ||
            fault != Fault::None || !AtHome()) {
            return;
        }
        scenarioStretch = stretch;
        const Handle<ScenarioBattleManager> scenarios = FindManager<ScenarioBattleManager>();
        if (!scenarios) {
            return;
        }
        Log::Info("monkey, step {0}: into a scenario", step);
        const List<Ref<wire::PlotFightHeroInfo>> army = {
            Share(wire::PlotFightHeroInfo{.heroId = WarGeneral, .soldId = ScenarioSoldiers})};
        if (Pilot::Await(scenarios->Send_CS_PlotFightStart(Scenario, 1, army))) {
            Pilot::Await(ScenarioBattleManager::LoadSceneAndStart(scenarios->fightData().define));
        }
        if (SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::PlotFightScene) {
            ++scenarioVisits;
            WatchACityBattle(stretch);
        }
    }

    // A city's battle of the scenario watched, as a player watches one: once its opening talk is
    // read, the army marches to the city next to the lord's, as the city's menu sends it; on its
    // arrival, the HUD's button opens the fight's window, whose button plays the battle. Every
    // other time it is watched to its end and the end tapped; else the random play goes on in
    // it. Either way leads back onto the scenario's map, where the monkey goes on.
    void WatchACityBattle(int stretch) {
        const Handle<ScenarioBattleManager> scenarios = FindManager<ScenarioBattleManager>();
        if (!scenarios) {
            return;
        }
        // The talk and the lesson come up over the map once it is shown; once they are through and
        // the count before the start has run, the scenario is ready for its armies to march.
        const auto readies = [this] {
            return Server().Received<wire::CS_PlotFightReady>().Count();
        };
        const int readiesBefore = readies();
        for (int line = 0; line < TalkLines && readies() == readiesBefore; ++line) {
            Pilot::Wait(0.5F);
            if (!PlayTheTutorial()) {
                if (const Handle<Node> next = FindReachable("DialogWindow/tapArea")) {
                    TapNode(next);
                }
            }
        }
        const List<int> armies = scenarios->fightData().ArmyListSelf_Free().Select(
            [](const Ref<wire::PlotFightArmyInfo>& army) { return army->armyIndex; });
        if (armies.IsEmpty() ||
            !Pilot::Await(scenarios->Send_CS_PlotFightMove(armies, WatchedCity, 0))) {
            return;
        }
        Log::Info("monkey, step {0}: marching to a city to watch its battle", step);
        // The march, and a talk on its arrival.
        Handle<Node> view;
        for (float waited = 0; waited < MarchSeconds && !view; waited += 0.5F) {
            Pilot::Wait(0.5F);
            if (const Handle<Node> next = FindReachable("DialogWindow/tapArea")) {
                TapNode(next);
            } else {
                view = Shown("ScenarioBattleMain/" + Labelled(Texts::ScenarioTeamView));
            }
        }
        if (!view) {
            return;
        }
        TapNode(view);
        Pilot::Wait(0.5F);
        const Handle<Node> watch =
            Shown("ScenarioBattleFight/" + Labelled(Texts::ScenarioFightWatch));
        if (!watch) {
            return;
        }
        // A battle about to end is not shown, and says so.
        TapNode(watch);
        for (float waited = 0;
             waited < LongestWait() && !SceneDirector::Instance().IsInGameplayScene();
             waited += 0.5F) {
            Pilot::Wait(0.5F);
        }
        if (!SceneDirector::Instance().IsInGameplayScene()) {
            return;
        }
        ++watchVisits;
        if (stretch / 8 % 2 == 1) {
            return;
        }
        Pilot::WaitUntil([] { return static_cast<bool>(Shown("GameEndWindow/tap")); },
                         "the watched battle's end", BattleSeconds);
        Log::Info("monkey, step {0}: tapping on after the watched battle", step);
        TapNode(Shown("GameEndWindow/tap"));
        Pilot::Wait(1);
    }

    // Into the foreign invasion's window, once in every eighth stretch, when the monkey is home
    // then and the sandbox is healthy, as the menu of the quartermaster of the wall's stores opens
    // it. Every other time it first waits for the counter-attack, the event's last stage, and
    // then sends its first team onto the raiders' coast as the window's button does. The window
    // is opened only after the wait: a page shown across a change of stage refills itself from
    // the next stage's panel, and logs that its own part of it is missing.
    void ToTheInvasion() {
        const int stretch = step / HomeEvery;
        if (stretch % 8 != InvasionStretch || stretch == invasionStretch || fault != Fault::None ||
            !AtHome()) {
            return;
        }
        invasionStretch = stretch;
        const bool counterAttack = stretch % 16 != InvasionStretch;
        ForeignMnager& invasion = Manager<ForeignMnager>();
        Ref<wire::SC_WKMainPanel> panel;
        if (counterAttack) {
            Log::Info("monkey, step {0}: waiting for the invasion's counter-attack", step);
            panel = Pilot::Await(invasion.GetPanel());
            for (int stage = 0; stage < 4 && panel && panel->stage != CounterAttackStage; ++stage) {
                Pilot::Wait(
                    static_cast<float>(panel->stageEndTime - Time::UnixMilliseconds()) / 1000 + 1);
                panel = Pilot::Await(invasion.GetPanel());
            }
        }
        Log::Info("monkey, step {0}: into the foreign invasion", step);
        Jumps::Open("NpcEvent", {.texts = {std::to_string(Quartermaster)}});
        Pilot::Wait(1);
        if (Select("ForeignWindow").IsEmpty()) {
            return;
        }
        ++invasionVisits;
        if (!counterAttack || !panel || panel->canFG == 0) {
            return;
        }
        Log::Info("monkey, step {0}: onto the counter-attack's map", step);
        if (Pilot::Await(invasion.StartFG(panel->waidiId, 1))) {
            ++counterAttackVisits;
            UIManager::Instance().OpenWindow<EnemyMapWindow>()->ShowMap(panel->waidiId, false);
            Pilot::Wait(1);
        }
    }

    // Into the harem's house, once in every eighth stretch (the fourth after the three-camp war's),
    // when the monkey is home then, as the harem's building and its menu take a player there.
    void ToTheHarem() {
        const int stretch = step / HomeEvery;
        if (stretch % 8 != HaremStretch || stretch == haremStretch || fault != Fault::None ||
            !AtHome()) {
            return;
        }
        haremStretch = stretch;
        // Tapped where it stands, as a finger would, with no wait for the city's camera to come
        // to rest; a building that something covers is left for another stretch.
        const Handle<Node> building = FindReachable(HaremBuilding);
        if (!building) {
            return;
        }
        Log::Info("monkey, step {0}: into the harem", step);
        TapNode(building);
        // The menu opens as the camera glides to the building, and may stand under the city
        // window's plates on its way: the way in is tapped as soon as it comes out from under them,
        // moving or not.
        Handle<Node> enter;
        for (int frame = 0; frame < 120 && !enter; ++frame) {
            Pilot::Step(1);
            enter = FindReachable("menu/slot0");
        }
        if (enter) {
            TapNode(enter);
            Pilot::Wait(2);
        }
        if (SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::Harem_6) {
            ++haremVisits;
        }
    }

    // Into the break-through's window, once in every fourth stretch, when the monkey is home then,
    // through the city's buttons.
    void ToTheBreakThrough() {
        const int stretch = step / HomeEvery;
        if (stretch % 4 != 3 || stretch == breakStretch || fault != Fault::None || !AtHome()) {
            return;
        }
        breakStretch = stretch;
        if (!FindReachable(BreakThroughButton)) {
            if (const Handle<Node> more = FindReachable(MoreButtons)) {
                TapNode(more);
            }
        }
        if (const Handle<Node> button = FindReachable(BreakThroughButton)) {
            Log::Info("monkey, step {0}: into the break-through", step);
            TapNode(button);
            Pilot::Wait(1);
            breakVisits += !Select("BreakThroughWindow").IsEmpty();
        }
    }

    // One of the buttons of R47_MONKEY_FROM, when the monkey is home.
    void SetOff() {
        if (starts.IsEmpty() || !AtHome()) {
            return;
        }
        const std::string start = starts[Below(starts.Count())];
        // A button of the city's menu is behind its More button.
        if (!FindReachable("MainCityWindow/" + start)) {
            if (const Handle<Node> more = FindReachable("MainCityWindow/moreBtn")) {
                TapNode(more);
                Pilot::Step();
            }
        }
        if (const Handle<Node> button = FindReachable("MainCityWindow/" + start)) {
            TapNode(button);
            Pilot::Wait(1);
        }
    }

    void Run(int actions) {
        healthyErrors = ErrorCount();
        ListenToTheClient();
        if (const char* from = std::getenv("R47_MONKEY_FROM")) {
            starts = Split(from, ',');
        }
        for (step = 0; step < actions; ++step) {
            ToTheScenario();
            ToTheInvasion();
            ToTheBreakThrough();
            ToTheHarem();
            ToTheMap();
            ToTheBoard();
            ToTheWarMap();
            SetOff();
            ToTheConsole();
            scenesSeen.Add(AC_Scenes::ToStringQuick(SceneDirector::Instance().CurrentScene()));
            Act();
            ExpectTheWayBackWhole();
            if (fault != Fault::None && --faultLeft <= 0) {
                EndFault();
            }
            // A request of a fault's time may still time out after it, and that is the fault's.
            if (fault == Fault::None && Time::UnixMilliseconds() < echoEnds) {
                Excuse("after a fault, as its requests ran out");
            }
            // Quitting cuts the requests in flight short, and their callers may log that.
            const bool quitting = Application::IsQuitting();
            if (fault == Fault::None && !quitting) {
                UndoTheConsolesDisconnection();
                ExpectNoNewError();
            }
            if (quitting || step % HomeEvery == HomeEvery - 1) {
                if (quitting) {
                    Excuse("as the client quit");
                }
                if (fault != Fault::None) {
                    EndFault();
                } else {
                    GoHome("on the way");
                }
                if (quitting) {
                    Excuse("on the way home after a quit");
                }
            }
        }
        if (fault != Fault::None) {
            EndFault();
        }
        GoHome("at the end");
        if (Time::UnixMilliseconds() < echoEnds) {
            Excuse("after a fault, as its requests ran out");
        }
        ExpectNoNewError();
    }

    // Its last lines: what it met, and the scenes that it played in.
    void Report(std::uint64_t seed, int actions) {
        std::printf(
            "seed %llu, %d actions: %d faults, %d logins, %d restarts, %d visits to the world map, "
            "%d to war boards, %d to the three-camp war's map, %d to scenarios, %d city battles "
            "watched there, %d to the "
            "break-through, %d to the invasion, %d to its counter-attack, %d to the harem, %d "
            "stretches with the console, %d errors logged, %d windows opened\n",
            static_cast<unsigned long long>(seed), actions, faults, logins, restarts, mapVisits,
            boardVisits, warMapVisits, scenarioVisits, watchVisits, breakVisits, invasionVisits,
            counterAttackVisits, haremVisits, consoleStretches, ErrorCount(),
            static_cast<int>(windowsSeen.Count()));
        List<std::string> scenes = scenesSeen.ToList();
        scenes.Sort();
        std::printf("  scenes: %s\n", Join(", ", scenes).c_str());
    }

    void ReportWhere() {
        // Sent somewhere, the monkey tells where it went.
        if (!starts.IsEmpty()) {
            List<std::string> names = windowsSeen.ToList();
            names.Sort();
            std::printf("  windows: %s\n", Join(", ", names).c_str());
        }
        for (const std::string& line : excused) {
            std::printf("  %s\n", line.c_str());
        }
    }

    std::mt19937_64 random;
    // Signs in again as the guest whom the device remembers, and not as the sample account.
    bool guest = false;
    int step = 0;
    Fault fault = Fault::None;
    int faultLeft = 0;
    int healthyErrors = 0;
    List<std::string> excused;
    std::int64_t echoEnds = 0;
    int faults = 0;
    int logins = 0;
    int restarts = 0;
    int mapVisits = 0;
    int boardVisits = 0;
    int boardStretch = -1;
    int warMapVisits = 0;
    int warMapStretch = -1;
    int scenarioVisits = 0;
    int scenarioStretch = -1;
    int watchVisits = 0;
    std::optional<AC_Scenes::Items> cameBack;
    std::int64_t cameBackAt = 0;
    int breakVisits = 0;
    int breakStretch = -1;
    int haremVisits = 0;
    int haremStretch = -1;
    int invasionVisits = 0;
    int counterAttackVisits = 0;
    int invasionStretch = -1;
    int consoleStretches = 0;
    int consoleStretch = -1;
    HashSet<std::string> windowsSeen;
    HashSet<std::string> scenesSeen;
    List<std::string> starts;
    // Back keys, a second apart, before the city counts as lost. A page that plays what was paid
    // for keeps the player until it has played it, and ten draws of the dial take some twenty
    // seconds.
    int backKeysHome = 30;
};

TEST_F(MonkeyTest, AlwaysFindsItsWayBackToTheCity) {
    const std::uint64_t seed = EnvironmentNumber("R47_MONKEY_SEED", 47);
    const int actions = static_cast<int>(EnvironmentNumber("R47_MONKEY_ACTIONS", 2000));
    RecordProperty("seed", std::to_string(seed));
    random.seed(seed);
    try {
        EnterCity();
        Run(actions);
    } catch (const PilotError& error) {
        const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
        FAIL() << Format(
                      "seed {0}, step {1}: {2}\n{3} windows on the stack, the top one {4}; in "
                      "scene {5}\n",
                      seed, step, error.what(), UIManager::Instance().WindowCount(),
                      top ? top->WinName() : "none",
                      static_cast<int>(SceneDirector::Instance().CurrentScene()))
               << Format("R47_MONKEY_SEED={0} R47_MONKEY_ACTIONS={1} plays the run again\n", seed,
                         step + 1)
               << DescribeScreen();
    }
    Report(seed, actions);
    // A run that lasts into the fourth stretch has been in a scenario, has watched a city's battle
    // there, and has been in the break-through.
    if (actions > 4 * HomeEvery) {
        EXPECT_GT(scenarioVisits, 0);
        EXPECT_GT(watchVisits, 0);
        EXPECT_GT(breakVisits, 0);
    }
    // One that lasts past the sixth has been in the invasion's window, and past the fourteenth on
    // its counter-attack's map.
    if (actions > (InvasionStretch + 1) * HomeEvery) {
        EXPECT_GT(invasionVisits, 0);
    }
    if (actions > (InvasionStretch + 9) * HomeEvery) {
        EXPECT_GT(counterAttackVisits, 0);
    }
    // One past the fifth stretch has been in the harem.
    if (actions > (HaremStretch + 1) * HomeEvery) {
        EXPECT_GT(haremVisits, 0);
    }
    ReportWhere();
}

// A new guest lord meets the tutorial at his first entry, his first battle, the intro map and the
// tour of his city: the way home is through it, and no back key leaves it.
struct MonkeyNewLordTest : MonkeyTest {
    // A guest who opens the console's log over the tutorial, its button made with the language
    // debugging as `debugging` has it and the debugging switched over since, finds his way home,
    // closing the log, to the tutorial's end. The button shows its text with the id in front of it
    // while the debugging is on.
    void GoesHomeWithTheLogOpenedWhileTheDebuggingWas(bool debugging) {
        guest = true;
        LanguageManager::debugMod() = debugging;
        DebugConsole::GetInstance().SetupConsole();
        Pilot::Step(2);
        Pilot::Tap(debugging ? "LogConsole/~\"Log\"" : "LogConsole/\"Log\"");
        Pilot::Step(2);
        ASSERT_TRUE(LogShown());
        DebugConsole::ExecuteCommand("debugLanguage");
        ASSERT_EQ(LanguageManager::debugMod(), !debugging);

        GoHome("through the tutorial with the log open");
        EXPECT_TRUE(AtHome());
        EXPECT_FALSE(LogShown());
        EXPECT_EQ(facts::mandatoryGuideProgress(), 20111);
    }
};

TEST_F(MonkeyNewLordTest, PlaysTheTutorialOfANewLordToItsEndAndIsHome) {
    Pilot::Tap("LoginWindow/touristBtn");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Tap("CreateRoleWindow/startBtn");
    Pilot::Expect("GameplayHud");
    EXPECT_FALSE(AtHome());

    GoHome("through the tutorial");
    EXPECT_TRUE(AtHome());
    EXPECT_FALSE(facts::isGuiding());
    EXPECT_EQ(facts::mandatoryGuideProgress(), 20111);
}

// Signed out with the console's language debugging on, which puts each text's id before it: the
// login's question to the guest reads "11183Play on" (seed 13, step 7606 of a long run).
TEST_F(MonkeyNewLordTest, SignsInAgainAsTheGuestWithTheTextsIdsShown) {
    guest = true;
    Pilot::Tap("LoginWindow/touristBtn");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Tap("CreateRoleWindow/startBtn");
    Pilot::Expect("GameplayHud");
    GoHome("through the tutorial");
    const std::int64_t lord = facts::playerId();
    LanguageManager::debugMod() = true;
    LoginManager::Logout();
    Pilot::Expect("LoginWindow/loginBtn");
    GoHome("as the guest with the texts' ids shown");
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(facts::playerId(), lord);
}

// A new guest of a device whose settings were cleared, as the console's command clears them, is
// given a city beside the wolves nearest to it: his map makes room for the city, and the
// tutorial's search, which found them there, led his finger to his own city and waited for the
// wolves' window for good (seed 13, step 5900 of a long run). It finds wolves that his map shows.
TEST_F(MonkeyNewLordTest, AGuestWhoseCityStandsOnTheNearestWolvesIsLedToOthersAndPlaysOn) {
    guest = true;
    Pilot::Tap("LoginWindow/touristBtn");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Tap("CreateRoleWindow/startBtn");
    Pilot::Expect("GameplayHud");
    GoHome("through the tutorial");
    const std::int64_t first = facts::playerId();

    // Accounts that have no lord yet, as other sign-ins leave them, up to the number whose city
    // the stand-in lays on a pack of level 1 wolves: the next guest's.
    const auto onWolves = [this](IntPair city) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const Ref<wire::SC_ViewMoveOne> object =
                    sandbox::WorldObjects::At(Server(), city.x + dx, city.y + dy);
                if (object && object->sceneTypeSub == 12001 && object->level == 1) {
                    return true;
                }
            }
        }
        return false;
    };
    int number = Server().Accounts().Count();
    while (!onWolves(sandbox::CityPlace(number))) {
        ASSERT_LT(++number, 64) << "no city of a new lord stands on wolves";
    }
    while (Server().Accounts().Count() < number) {
        Server().AccountOf(Format("signed in elsewhere {0}", Server().Accounts().Count()));
    }
    StoredSettings::DeleteAll();
    LoginManager::Logout();
    Pilot::Expect("LoginWindow/touristBtn");
    GoHome("through the second guest's tutorial");
    EXPECT_TRUE(AtHome());
    EXPECT_NE(facts::playerId(), first);
    EXPECT_EQ(facts::mandatoryGuideProgress(), 20111);
    EXPECT_EQ(Server().Accounts().Last()->State<sandbox::Lord>().profile.x,
              sandbox::CityPlace(number).x);
}

// A second guest whose name the first has taken already, as two draws of the name table may give
// it, draws another: the server refuses the name for good (seed 7, step 15753 of a long run).
TEST_F(MonkeyNewLordTest, ANewLordWhoseNameIsTakenDrawsAnotherAndPlaysOn) {
    guest = true;
    GoHome("through the first guest's tutorial");
    const std::int64_t first = facts::playerId();
    const std::string taken = Server().Accounts().Last()->State<sandbox::Lord>().profile.name;

    StoredSettings::DeleteAll();
    LoginManager::Logout();
    Pilot::Tap("LoginWindow/touristBtn");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Type("CreateRoleWindow/nameInput", taken);
    GoHome("through the second guest's tutorial");
    EXPECT_TRUE(AtHome());
    EXPECT_NE(facts::playerId(), first);
    EXPECT_NE(Server().Accounts().Last()->State<sandbox::Lord>().profile.name, taken);
}

// The console's log, open over the tutorial's hand, which no back key leads past: the way through
// closes it first, also with the console's language debugging switched on after the log's button
// was made, which shows its text without the id that a text looked up since carries (seed 17,
// step 29239 of a long run).
TEST_F(MonkeyNewLordTest,
       ClosesTheConsolesLogOverTheTutorialAlsoWithTheTextsIdsShownSinceItsMaking) {
    GoesHomeWithTheLogOpenedWhileTheDebuggingWas(false);
}

// The same with the language debugging switched off since the log's making, whose button still
// shows its text with the id in front of it (seed 53, step 14999 of a long run).
TEST_F(MonkeyNewLordTest,
       ClosesTheConsolesLogOverTheTutorialAlsoWithTheTextsIdsHiddenSinceItsMaking) {
    GoesHomeWithTheLogOpenedWhileTheDebuggingWas(true);
}

// Through the tutorial, and on as the monkey plays from the demo lord's city, with the faults and
// the stretches elsewhere; its way back in through the login is as the guest whom the device
// remembers (its random taps may make another).
TEST_F(MonkeyNewLordTest, PlaysOnFromTheEndOfTheTutorialAndAlwaysFindsItsWayBack) {
    const std::uint64_t seed = EnvironmentNumber("R47_MONKEY_SEED", 47);
    const int actions = static_cast<int>(EnvironmentNumber("R47_MONKEY_ACTIONS", 600));
    random.seed(seed);
    guest = true;
    try {
        Pilot::Tap("LoginWindow/touristBtn");
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
        Pilot::Tap("ServerWindow/startBtn");
        Pilot::Tap("CreateRoleWindow/startBtn");
        Pilot::Expect("GameplayHud");
        GoHome("through the tutorial");
        Run(actions);
        EXPECT_TRUE(AtHome());
    } catch (const PilotError& error) {
        FAIL() << Format("seed {0}, step {1}: {2}\n", seed, step, error.what())
               << Format("R47_MONKEY_SEED={0} R47_MONKEY_ACTIONS={1} plays the run again\n", seed,
                         step + 1)
               << DescribeScreen();
    }
    Report(seed, actions);
    ReportWhere();
}

// The way in from a server screen whose chosen server is not open yet, which the start button only
// tells: through the list of all servers to one that is open. With none open, a player could not
// get in either, and the monkey must say so.
struct MonkeyServerChoiceTest : MonkeyTest {};

TEST_F(MonkeyServerChoiceTest, SwapsAServerThatIsNotOpenForOneThatIs) {
    ToServerScreen();
    Pilot::Tap("ServerWindow/serverListBtn");
    Pilot::Tap("ServerListView/\"All servers\"");
    Pilot::Tap("ServerListView/~\"Five Plains\"");
    Pilot::Expect("ServerWindow/~\"Five Plains\"");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Expect("~\"This realm opens next season.\"");

    GoHome("from a server that is not open");
    EXPECT_TRUE(AtHome());
    EXPECT_NE(Manager<LoginManager>().server()->serverName, "Five Plains");
}

TEST_F(MonkeyServerChoiceTest, FindsNoWayInWhenNoServerIsOpen) {
    LiveClient::Servers().platform->Edit([](sandbox::PlatformState& state) {
        for (sandbox::ListedServer& server : state.servers) {
            server.state = LoginManager::ServerNotOpen;
        }
    });
    ToServerScreen();
    try {
        GoHome("with every server closed");
        ADD_FAILURE() << "the monkey got in with every server closed";
    } catch (const PilotError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("the login leads nowhere"));
    }
    EXPECT_TRUE(SceneDirector::Instance().IsInLoginScene());
}

// The way home through a reconnection that a stall has set off: the server swallows the login of
// the new link, so that, with the sandbox healed, the client waits out that login's time-out and
// the pause before its next try. Back keys do nothing all that while, and afterwards each closes
// the window on top, down to the main city window. A longer time-out than the sample's makes the
// wait outlast the twelve back keys that this monkey is given by far.
struct MonkeyReconnectionTest : MonkeyTest {
    MonkeyReconnectionTest() : MonkeyTest({{"MsgTimeOutConfig", "12"}}) { backKeysHome = 12; }
};

TEST_F(MonkeyReconnectionTest, WaitsOutAReconnectionOnItsWayHome) {
    EnterCity();
    Pilot::Tap("MainCityWindow/moreBtn");
    Pilot::Tap("MainCityWindow/lordBtn");
    Pilot::Tap("PlayerDetailWindow/\"VIP\"");
    Pilot::Tap("PlayerVipWindow/_helpButton");
    Pilot::Expect("TipPanelWindow");
    const int windows = UIManager::Instance().WindowCount();
    const int logins = Server().Received<wire::CS_Login>().Count();

    Server().stalls = true;
    Pilot::WaitUntil([&] { return Server().Received<wire::CS_Login>().Count() > logins; },
                     "the login of a new link", 60);
    Server().stalls = false;
    Pilot::Back();
    EXPECT_TRUE(UICanvasRoot::Instance()->waitingView->IsWaiting());
    EXPECT_EQ(UIManager::Instance().WindowCount(), windows);
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "network is waiting view!"));

    GoHome("after a stall");
    EXPECT_TRUE(ServerConnector::GameSvrConnector().IsValid());
    EXPECT_EQ(UIManager::Instance().WindowCount(), 1);
    for (const std::string_view gone :
         {"TipPanelWindow", "PlayerVipWindow", "PlayerDetailWindow"}) {
        EXPECT_TRUE(TestLog::Has(LogLevel::Info, Format("close window {0}!", gone))) << gone;
    }
}

// A seed and a number of actions play a run again exactly: the same monkey once more, on a fresh
// client, data folder and sandbox, as a new process would have them, logs the very lines that the
// first run did, faults, reconnections and all.
struct MonkeyReplayTest : MonkeyTest {
    List<std::string> Play(std::uint64_t seed, int actions) {
        random.seed(seed);
        try {
            EnterCity();
            Run(actions);
        } catch (const PilotError& error) {
            ADD_FAILURE() << Format("seed {0}, step {1}: {2}", seed, step, error.what());
        }
        // What a wall clock measured differs from run to run, and so does the device's id that a
        // fresh data folder is given (the console's server state shows it): only what the seed
        // decides is compared.
        static const std::regex DeviceId("macAddr: \"[0-9a-f]*\"");
        return TestLog::All()
            .GetRange(logStart, TestLog::All().Count() - logStart)
            .Where([](const std::string& line) {
                return line.find(Log::WallTimeMark) == std::string::npos;
            })
            .Select([](const std::string& line) {
                return std::regex_replace(line, DeviceId, "macAddr: ?");
            });
    }

    void StartAfresh() {
        Application::Quit();
        ResetAppState();
        for (const auto& entry : std::filesystem::directory_iterator(TestFolder())) {
            std::filesystem::remove_all(entry.path());
        }
        step = 0;
        fault = Fault::None;
        faultLeft = 0;
        excused.Clear();
        echoEnds = 0;
        faults = logins = restarts = mapVisits = boardVisits = warMapVisits = 0;
        scenarioVisits = watchVisits = breakVisits = invasionVisits = counterAttackVisits = 0;
        haremVisits = 0;
        cameBack.reset();
        boardStretch = warMapStretch = scenarioStretch = breakStretch = invasionStretch = -1;
        haremStretch = -1;
        consoleStretch = -1;
        consoleStretches = 0;
        windowsSeen.Clear();
        scenesSeen.Clear();
        logStart = TestLog::All().Count();
        LiveClient::Start({.data = TestFolder()});
    }

    int logStart = 0;
};

TEST_F(MonkeyReplayTest, PlaysTheSameRunTwiceFromOneSeed) {
    constexpr std::uint64_t Seed = 47;
    const int actions = static_cast<int>(EnvironmentNumber("R47_REPLAY_ACTIONS", 400));
    const List<std::string> first = Play(Seed, actions);
    const int firstFaults = faults;
    StartAfresh();
    const List<std::string> second = Play(Seed, actions);

    EXPECT_GT(firstFaults, 0);
    EXPECT_EQ(faults, firstFaults);
    int same = 0;
    while (same < std::min(first.Count(), second.Count()) && first[same] == second[same]) {
        ++same;
    }
    if (same < first.Count() || same < second.Count()) {
        std::ostringstream report;
        report << "the runs part after " << same << " of " << first.Count() << " and "
               << second.Count() << " lines\nboth:\n";
        for (int i = std::max(same - 8, 0); i < same; ++i) {
            report << "  " << first[i] << "\n";
        }
        report << "first:\n  " << first.GetOr(same, "(none)") << "\nsecond:\n  "
               << second.GetOr(same, "(none)");
        ADD_FAILURE() << report.str();
    }
}

// The developers' console over the city, as the monkey's stretches with it have it.
struct MonkeyConsoleTest : MonkeyTest {
    MonkeyConsoleTest() {
        consoleStretch = 0;
        EnterCity();
        DebugConsole::GetInstance().SetupConsole();
    }
};

TEST_F(MonkeyConsoleTest, ClosesTheConsolesMenuAndLogOnItsWayHome) {
    Pilot::Tap("\"Console\"");
    Pilot::Expect("\"Close the console\"");
    Pilot::Tap("LogConsole/\"Log\"");
    Pilot::Step(2);
    EXPECT_TRUE(LogShown());

    GoHome("with the console open");
    EXPECT_TRUE(AtHome());
    Pilot::ExpectGone("\"Close the console\"");
    EXPECT_FALSE(LogShown());
    EXPECT_TRUE(DebugConsole::NeedToLog());
}

// A battle scene of the catalogue that the build has not filled holds no battle: entered, it would
// leave an empty world with no window and no way back, and the scene switches refuse it. One that
// holds a battle is entered.
TEST_F(MonkeyConsoleTest, ASceneSwitchRefusesABattleSceneThatHoldsNoBattle) {
    DebugConsole::ExecuteCommand("gameplay3");
    Pilot::Wait(3);
    EXPECT_TRUE(SceneDirector::Instance().IsInCityScene());
    EXPECT_TRUE(AtHome());
    EXPECT_TRUE(TestLog::Has(LogLevel::Error,
                             "gameplay3: Error: The scene Gameplay_shachang holds no battle"));
    EXPECT_FALSE(TestLog::Has(LogLevel::Info, "666"));

    DebugConsole::ExecuteCommand("gameplay1");
    Pilot::Wait(3);
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::Gameplay3D);
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "666"));
}

// The intro's first scene, which the console plays on the intro map for a lord whose tutorial is
// over, leaves him under its clouds, where no back key leads: the monkey signs in again with the
// console's button, as a developer would.
TEST_F(MonkeyConsoleTest, SignsInAgainThroughTheConsoleWhereNoBackKeyLeadsHome) {
    DebugConsole::ExecuteCommand("bt4");
    Pilot::WaitUntil([] { return TestLog::Has(LogLevel::Info, "ToGuideScene_1"); },
                     "the intro's first scene", 120);
    EXPECT_FALSE(AtHome());
    Pilot::ExpectGone("cloudAnimation");

    try {
        GoHome("from the intro map");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(AtHome());
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "monkey: signing in again through the console"));
}

// The developers' login, switched on by the console, and the stored settings deleted by it too: the
// switch is off again, but the login's window for a developer's server and token stays up, and the
// monkey starts the client anew (seed 17, step 21955 of a long run).
TEST_F(MonkeyConsoleTest, StartsAgainFromTheDevelopersLoginOnceTheStoredSettingsAreGone) {
    DebugConsole::ExecuteCommand("CombineServer");
    ASSERT_TRUE(LoginManager::skipPlateform());
    Pilot::Await(LoginManager::Logout());
    Pilot::Expect("AdminLoginWindow");
    DebugConsole::ExecuteCommand("DeleteSettingData");
    ASSERT_FALSE(LoginManager::skipPlateform());

    try {
        GoHome("from the developers' login with the settings deleted");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(restarts, 1);
}

// The dialog of a connection lost for good comes over the console's open menu and takes every tap:
// the monkey answers it first, and then closes the menu (seed 17, step 74399 of a long run).
TEST_F(MonkeyConsoleTest, AnswersTheDialogOfALostConnectionBeforeItClosesTheConsole) {
    Pilot::Tap("\"Console\"");
    Pilot::Expect("\"Close the console\"");
    const Task<> dialog =
        GameController::Instance()->ShowCriticalTips("The connection to the server is lost.");
    Pilot::Expect("OkButton");

    try {
        GoHome("with the console's menu under the dialog of a lost connection");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(dialog.IsCompleted());
    EXPECT_TRUE(AtHome());
    Pilot::ExpectGone("\"Close the console\"");
}

// A link that the client gave up itself, after a fault, stands idle as the console's
// disconnection leaves it, but under the dialog of a lost connection: the monkey leaves the
// console's reconnection alone, which knows nothing of that link, and answers the dialog on its
// way home (seed 17, step 70277 of a long run of a new guest).
TEST_F(MonkeyConsoleTest, LeavesALinkThatTheClientGaveUpToTheDialogOfALostConnection) {
    DebugConsole::ExecuteCommand("netclose");
    Pilot::Step(2);
    ASSERT_EQ(ServerConnector::GameSvrConnector().serverState(), ServerState::Idle);
    const Task<> dialog =
        GameController::Instance()->ShowCriticalTips("The connection to the server is lost.");
    Pilot::Expect("OkButton");

    try {
        UndoTheConsolesDisconnection();
    } catch (const PilotError& error) {
        FAIL() << error.what();
    }
    EXPECT_EQ(ServerConnector::GameSvrConnector().serverState(), ServerState::Idle);
    EXPECT_FALSE(dialog.IsCompleted());
    try {
        GoHome("with the dialog of a lost connection over an idle link");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(dialog.IsCompleted());
    EXPECT_TRUE(AtHome());
}

// The console's disconnection leaves the game offline for good, and the handbook's button, whose
// request fails, logs that it has no data: the monkey lets that pass as the command's answer and
// reconnects with the console, as a developer would, and the button opens the handbook again
// (seed 7, step 55257 of a long run of a new guest).
TEST_F(MonkeyConsoleTest, ReconnectsThroughTheConsoleThatClosedTheConnection) {
    DebugConsole::ExecuteCommand("netclose");
    Pilot::Step(2);
    ASSERT_EQ(ServerConnector::GameSvrConnector().serverState(), ServerState::Idle);
    Pilot::Tap("MainCityWindow/handbookBtn");
    Pilot::Wait(2);
    ASSERT_TRUE(TestLog::Has(LogLevel::Error, "获取数据失败"));

    try {
        UndoTheConsolesDisconnection();
        ExpectNoNewError();
    } catch (const PilotError& error) {
        FAIL() << error.what();
    }
    EXPECT_TRUE(ServerConnector::GameSvrConnector().IsValid());
    Pilot::Tap("MainCityWindow/handbookBtn");
    Pilot::Expect("HeroHandbookWindow");
}

// The console's slider of the time scale, dragged to 0, stops the game's time, and every reply's
// time-out with it: the login of a reconnection that a stall set off is never given up. On its way
// home the monkey first puts the time back to 1 in the console, as a developer would, and then
// waits the reconnection out (seed 13, step 72547 of a long run, in a battle that the console had
// started).
TEST_F(MonkeyConsoleTest, PutsTheTimeThatTheConsoleStoppedBackBeforeItWaitsOutAReconnection) {
    Pilot::Tap("\"Console\"");
    Pilot::Tap("\"TimerScaler\"");
    Pilot::Expect("\"TimeScale: 1.00\"");
    const Handle<Slider> slider = ShownSlider();
    ASSERT_TRUE(slider);
    Pilot::Drag(Target(ScreenPointOf(slider->handle) / Vector2(Screen::Size())), "+-0.9,0");
    Pilot::Expect("\"TimeScale: 0.00\"");
    Pilot::Tap("\"Console\"");
    Pilot::Step(2);
    ASSERT_EQ(Time::TimeScale(), 0);

    // The pings that find a stall follow the game's time as well: it runs until the new link's
    // login has gone out, and stands still from then on, as the long run had it.
    Time::SetTimeScale(1);
    const int logins = Server().Received<wire::CS_Login>().Count();
    Server().stalls = true;
    Pilot::WaitUntil([&] { return Server().Received<wire::CS_Login>().Count() > logins; },
                     "the login of a new link", 60);
    Time::SetTimeScale(0);
    Server().stalls = false;
    try {
        GoHome("after a stall, with the game's time stopped");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(AtHome());
    EXPECT_NEAR(Time::TimeScale(), 1, 1e-6);
    EXPECT_TRUE(ServerConnector::GameSvrConnector().IsValid());
}

// The player's own choice of language, Chinese, changes the texts of the console's buttons as well:
// the monkey finds its button to sign in again by the text in that language (seed 17, step 36346 of
// a long run, in a battle scene that a button of the console had opened).
TEST_F(MonkeyConsoleTest, SignsInAgainThroughTheConsoleInTheLanguageThatThePlayerChose) {
    GameSettingManager::GetInstance().SetLanguange(static_cast<int>(LanguageType::Ch));
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Expect("LoginWindow/loginBtn");
    try {
        GoHome("signed out by the change of language");
        ASSERT_TRUE(AtHome());
        DebugConsole::ExecuteCommand("EnterHeroesWarMap");
        Pilot::WaitUntil(
            [] {
                return SceneDirector::Instance().CurrentScene() ==
                           SceneDirector::SceneId::VantorWarMap &&
                       !SceneDirector::Instance().IsLoading();
            },
            "the three-camp war's map");
        Pilot::Wait(1);
        GoHome("from the war's map in Chinese");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(LanguageManager::CurLanguageType(), LanguageType::Ch);
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "monkey: signing in again through the console"));
}

// Signed out, no scene that shows a lord's own state is entered: the console's intro map, which
// would show the city's windows with no lord behind them, and none of the others. The player
// stays at the login, and signs in again into the city of the lord (seed 13, step 7744 of a long
// run: the intro map's way to the city led into a city without its buildings; step 85859: a
// window of the city's buttons on the intro map failed to fetch its data).
TEST_F(MonkeyConsoleTest, NoSceneOfALordIsEnteredAfterASignOut) {
    Pilot::Await(LoginManager::Logout());
    Pilot::Expect("LoginWindow/loginBtn");
    EXPECT_FALSE(SceneDirector::Instance().LordSignedIn());
    const int errors = ErrorCount();

    DebugConsole::ExecuteCommand("EnterGuideScene");
    Pilot::Wait(3);
    EXPECT_TRUE(SceneDirector::Instance().IsInLoginScene());
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "GuideMap needs a signed-in lord, and none is"));
    using enum SceneDirector::SceneId;
    for (const SceneDirector::SceneId scene :
         {MyCity, WorldMap, VantorWarMap, PlotFightScene, Harem_6}) {
        Pilot::Await(SceneDirector::Instance().EnterScene(scene));
        EXPECT_TRUE(SceneDirector::Instance().IsInLoginScene()) << AC_Scenes::ToStringQuick(scene);
    }
    Pilot::Expect("LoginWindow/loginBtn");
    EXPECT_EQ(ErrorCount(), errors) << TestLog::Lines(LogLevel::Error).Last();

    try {
        GoHome("from the login with no lord signed in");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(AtHome());
    EXPECT_TRUE(SceneDirector::Instance().LordSignedIn());
    EXPECT_EQ(ErrorCount(), errors) << TestLog::Lines(LogLevel::Error).Last();
}

// A lord is signed in only once all that the login waits for has come: with his profile there and
// the tutorial's progress not yet (seed 7, step 37332 under the address sanitizer: the console's
// intro map while the login still waited, and from it a city without its buildings).
TEST_F(MonkeyConsoleTest, NoSceneOfALordIsEnteredBeforeTheSignInIsWhole) {
    Manager<GuideManager>().isMustStart = false;
    ASSERT_TRUE(FindManager<PlayerManager>()->mPlayerData());
    EXPECT_FALSE(SceneDirector::Instance().LordSignedIn());
    Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::WorldMap));
    EXPECT_TRUE(SceneDirector::Instance().IsInCityScene());
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "WorldMap needs a signed-in lord, and none is"));

    Manager<GuideManager>().isMustStart = true;
    Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::WorldMap));
    EXPECT_TRUE(SceneDirector::Instance().IsInWorldMapScene());
}

// The console's scene switch onto the three-camp war's map, with no window there, and then its
// battle scene, whose way back leads onto that map again, with the texts' ids shown: the button to
// sign in again reads "228066Sign in again" (seed 7, step 15659 of a long run).
TEST_F(MonkeyConsoleTest, SignsInAgainThroughTheConsoleWithTheTextsIdsShown) {
    DebugConsole::ExecuteCommand("debugLanguage");
    DebugConsole::ExecuteCommand("EnterHeroesWarMap");
    Pilot::WaitUntil(
        [] {
            return SceneDirector::Instance().CurrentScene() ==
                       SceneDirector::SceneId::VantorWarMap &&
                   !SceneDirector::Instance().IsLoading();
        },
        "the three-camp war's map");
    Pilot::Wait(1);
    EXPECT_FALSE(AtHome());
    try {
        GoHome("from the war's map with the texts' ids shown");
    } catch (const PilotError& error) {
        FAIL() << error.what() << DescribeScreen();
    }
    EXPECT_TRUE(AtHome());
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "monkey: signing in again through the console"));
}

}  // namespace
}  // namespace r47
