// The screens of the sign-in, over the title picture.
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "game/common/facts.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/player/player_manager.h"
#include "game/harem/harem_function.h"
#include "game/warboard/gods_war_manager.h"
#include "net/server_connector.h"
#include "net/wire/harem.h"
#include "net/wire/warboard.h"
#include "platform/login/login_manager.h"
#include "tests/support/client/client_test.h"
#include "tests/support/test.h"
#include "ui/framework/scene_loading_view.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct LoginScreen : ClientTest {};

// The title's lettering stands above the sign-in window, where the window's top cut it off, on a
// wide screen and an old one as on one of 16:9.
TEST_F(LoginScreen, TheTitleStandsClearAboveTheSignInWindow) {
    for (const Vector2Int& size : {Vector2Int(1280, 720), Vector2Int(2340, 1080),
                                   Vector2Int(1024, 768), Vector2Int(960, 540)}) {
        Pilot::Resize(size);
        Pilot::Step(3);
        const Rect title = Canvases::ScreenRect(Pilot::Expect("LoadingScreen/logo"));
        const Rect window = Canvases::ScreenRect(Pilot::Expect("LoginWindow/mainRoot"));
        // Counted from the bottom of the screen.
        EXPECT_GE(title.y, window.y + window.height - 0.5F) << size.x << "x" << size.y;
        EXPECT_LE(title.y + title.height, static_cast<float>(Screen::Size().y) + 0.5F);
    }
}

// The end of a dance party in another lord's house waits for its notice to be confirmed and then
// leaves the harem for the city. When a shortcut has taken the player to the city meanwhile, the
// harem's window and the notice wait under the city's; signing out from there closes them with
// every window, and the sign-in stays, with no city entered of the game that was left.
TEST_F(LoginScreen, ASignOutWhileAGuestsPartyEndsStaysAtTheSignIn) {
    constexpr std::int64_t Host = 30101;
    for (const bool signsOut : {false, true}) {
        SCOPED_TRACE(signsOut ? "signed out" : "confirmed");
        EnterCity();
        Stage::Server().Push(
            wire::SC_HaremDanceInvite{.playerId = Host,
                                      .playerName = "Cao Mengde",
                                      .endTime = UIUtils::ClientTimeMillisecond() + 60'000,
                                      .modelId = 106,
                                      .houseId = 1});
        Pilot::Await(HaremFunction::OpenHaremHouse(Host, 1));
        Pilot::Expect("HaremMainWindow");
        Stage::Server().Push(wire::SC_HaremDanceBreakOff{.playerId = Host, .modelId = 106});
        Pilot::Expect("MsgWindow/\"The dance party has ended.\"");
        const int before = static_cast<int>(TestLog::Lines(LogLevel::Info).Count());
        if (signsOut) {
            Pilot::Await(
                SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, true));
            LoginManager::Logout();
            Pilot::Expect("LoginWindow/loginBtn");
        } else {
            Pilot::Tap("MsgWindow/ConfirmBtn");
        }
        Pilot::Wait(3);
        const List<std::string> lines = TestLog::Lines(LogLevel::Info);
        const List<std::string> entered =
            lines.GetRange(before, lines.Count() - before).Where([](const std::string& line) {
                return line.starts_with("SceneDirector Start Enter -> ");
            });
        if (signsOut) {
            EXPECT_EQ(entered, (List<std::string>{"SceneDirector Start Enter -> MyCity",
                                                  "SceneDirector Start Enter -> Login"}));
            Pilot::Expect("LoginWindow/accountInput");
        } else {
            EXPECT_EQ(entered, List<std::string>{"SceneDirector Start Enter -> MyCity"});
            Pilot::Expect("MainCityWindow/bagBtn");
            LoginManager::Logout();
            Pilot::Expect("LoginWindow/loginBtn");
        }
    }
}

// A battle or a scene that the developers' console entered from the sign-in comes back to it with
// no sign-out, and the connection may have signed the lord in meanwhile: the sign-in ends his
// session, and the next login starts from empty managers, where a new guest's city opened the war
// chapter that the lord who was left still ran (seed 7, step 6737 of a long run of the monkey).
// The lord who signs in again is told of his own chapter anew.
TEST_F(LoginScreen, ASignInOverASessionThatNoSignOutEndedStartsFromEmptyManagers) {
    EnterCity();
    const List<Ref<wire::HeroTeamInfo>> army = {
        Share(wire::HeroTeamInfo{.heroId = 1003, .soldId = 101, .soldNum = 500})};
    ASSERT_TRUE(Pilot::Await(Manager<GodsWarManager>().JoinMap(10001, army)));
    // Signed in again over a new link, the lord is told of the chapter that he runs.
    Stage::Server().Drop();
    Pilot::WaitUntil([] { return facts::warBoardNeedsReconnect(); }, "the running chapter", 60);

    Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::Login, true));
    Pilot::Expect("LoginWindow/loginBtn");
    EXPECT_EQ(ServerConnector::GameSvrConnector().serverState(), ServerState::Idle);
    EXPECT_FALSE(facts::warBoardNeedsReconnect());
    EXPECT_FALSE(FindManager<PlayerManager>()->mPlayerData());

    EnterCity();
    Pilot::Expect("WarMapWindow");
    EXPECT_TRUE(facts::warBoardNeedsReconnect());
}

// The sandbox in the client's process answers from the client's own tables. A timer of it that
// falls due while the client starts again, as the three-camp war's marches of other lords do,
// waits until the start-up has read them through its update: read sooner, they came from the
// built-in bundles, and the start warned of the tables' bundle opened before the update. It still
// runs at its own time.
TEST_F(LoginScreen, ASandboxTimerDueWhileTheClientStartsAgainWaitsForItsTables) {
    LiveClient::Stop();
    sandbox::ServerClock& clock = LiveClient::Servers().game->clock;
    const std::int64_t due = Time::UnixMilliseconds();
    std::optional<std::int64_t> ranAt;
    clock.At(due, Unowned([&] {
                 EXPECT_TRUE(TabtoyLoader::GlobalConfig());
                 ranAt = clock.NowMilliseconds();
             }));
    ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
    EXPECT_FALSE(ranAt);
    Pilot::Step();
    EXPECT_EQ(ranAt, due);
    EXPECT_FALSE(TestLog::Has(LogLevel::Error, "不应该在此时被加载"));
    Pilot::Expect("LoginWindow/loginBtn");
}

// What a player meets before he is in the game reads in the language that he chose. Each case
// opens a screen of the sign-in in a client started in Chinese and looks for texts of it.
struct ScreenBeforeTheGame {
    std::string name;
    std::function<void()> open;
    List<std::string> shows;
};

void PrintTo(const ScreenBeforeTheGame& screen, std::ostream* out) { *out << screen.name; }

struct LoginScreenInChinese : LoginScreen, testing::WithParamInterface<ScreenBeforeTheGame> {};

TEST_P(LoginScreenInChinese, ShowsItsTextsInChineseToAPlayerWhoChoseIt) {
    GameSettingManager::GetInstance().SetLanguange(static_cast<int>(LanguageType::Ch));
    Pilot::Tap("MsgWindow/ConfirmBtn");
    // The change signs out, which in the login scene ends the game: the next start speaks Chinese.
    LiveClient::Stop();
    ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
    GetParam().open();
    for (const std::string& selector : GetParam().shows) {
        Pilot::Expect(selector);
    }
}

void SignIn() {
    Pilot::Type("LoginWindow/accountInput", "demo");
    Pilot::Type("LoginWindow/pwdInput", "demo");
    Pilot::Tap("LoginWindow/loginBtn");
}

INSTANTIATE_TEST_SUITE_P(
    LoginScreen, LoginScreenInChinese,
    testing::Values(
        ScreenBeforeTheGame{
            "TheSignIn", [] {}, {"LoginWindow/\"登录\"", "LoginWindow/\"游客登录\""}},
        ScreenBeforeTheGame{"ARefusedSignIn",
                            [] {
                                Pilot::Type("LoginWindow/accountInput", "demo");
                                Pilot::Type("LoginWindow/pwdInput", "wrong");
                                Pilot::Tap("LoginWindow/loginBtn");
                            },
                            {"~\"密码错误。\""}},
        ScreenBeforeTheGame{"TheNewAccount",
                            [] { Pilot::Tap("LoginWindow/registerBtn"); },
                            {"RegisterView/\"新账号\"", "RegisterView/\"获取验证码\""}},
        ScreenBeforeTheGame{"TheGuestsNoticeInTheCommonDialog",
                            [] { Pilot::Tap("LoginWindow/touristBtn"); },
                            {"MsgWindow/~\"您正以游客身份游戏\"", "MsgWindow/\"提示\"",
                             "MsgWindow/ConfirmBtn/\"确定\""}},
        ScreenBeforeTheGame{"TheNotice",
                            SignIn,
                            {"NoticeBoardWindow/\"公告\"", "NoticeBoardWindow/\"确定\"",
                             "NoticeBoardWindow/~\"欢迎您，主公。\""}},
        ScreenBeforeTheGame{"TheServers",
                            [] {
                                SignIn();
                                Pilot::Tap("NoticeBoardWindow/\"确定\"");
                            },
                            {"ServerWindow/\"进入\"", "ServerWindow/\"服务器\""}},
        ScreenBeforeTheGame{"TheTerms",
                            [] {
                                SignIn();
                                Pilot::Tap("NoticeBoardWindow/\"确定\"");
                                Pilot::Tap("ServerWindow/protocolBtn");
                            },
                            {"ServerWindow/\"服务条款\"", "ServerWindow/~\"本条款约束\""}},
        ScreenBeforeTheGame{"TheNewLord",
                            [] {
                                Pilot::Tap("LoginWindow/touristBtn");
                                Pilot::Tap("MsgWindow/ConfirmBtn");
                                Pilot::Tap("NoticeBoardWindow/\"确定\"");
                                Pilot::Tap("ServerWindow/startBtn");
                            },
                            {"CreateRoleWindow/\"创建主公\"", "CreateRoleWindow/\"开始\""}}),
    [](const auto& info) { return info.param.name; });

// The client covers its scene switches with the loading view: the way from the servers into the
// city and on to the world map shows it while the scene loads, and takes it away once it has come.
TEST_F(LoginScreen, TheWayIntoTheCityAndOntoTheWorldMapGoesUnderTheLoadingView) {
    ToServerScreen();
    const Handle<SceneLoadingView> view = UICanvasRoot::Instance()->SceneLoading;
    ASSERT_TRUE(view);
    for (const auto& [tap, scene] : List<std::pair<std::string, SceneDirector::SceneId>>{
             {"ServerWindow/startBtn", SceneDirector::SceneId::MyCity},
             {"MainCityWindow/worldBtn", SceneDirector::SceneId::WorldMap}}) {
        SCOPED_TRACE(tap);
        EXPECT_FALSE(view->node()->ActiveSelf());
        Pilot::Tap(tap);
        bool shown = false;
        Pilot::WaitUntil(
            [&] {
                shown = shown || view->node()->ActiveSelf();
                return SceneDirector::Instance().CurrentScene() == scene &&
                       !SceneDirector::Instance().IsLoading();
            },
            "the scene");
        EXPECT_TRUE(shown);
        EXPECT_FALSE(view->node()->ActiveSelf());
    }
}

}  // namespace
}  // namespace r47
