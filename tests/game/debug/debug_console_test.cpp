// The developers' console: its command line and buttons, the places of its controls, its log
// switch, its overlays' figures and the remote console's login.
#include "game/debug/console/debug_console.h"

#include "app/language_manager.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/scene/main_thread.h"
#include "game/debug/build_settings.h"
#include "game/debug/commands/debug_console_setup.h"
#include "game/debug/console/debug_console_remote.h"
#include "game/debug/console/gui_helper.h"
#include "game/debug/console/log_console.h"
#include "game/debug/console/network_flow_watcher.h"
#include "game/debug/console/overlays.h"
#include "net/udp_socket.h"
#include "sandbox/features/debug/remote_console.h"
#include "tests/support/ui/stage_test.h"
#include "texts/debug.h"

namespace r47 {
namespace {

// A console set up by hand, with a command that keeps what it was given.
struct Console : StageTest {
    // Each handler below adds the words it was given, so one entry stands for one run, whichever
    // command it was. Tests tell the commands apart by the order of the entries.
    List<List<std::string>> runs;

    // In each entry the text row comes first, 0 meaning none; the first flag gives the command a
    // button and the second passes the rest of the line as one string. The two numbers are the
    // fewest and the most words it takes. The handlers capture the fixture itself, so they must
    // not run once it is gone.
    Console() {
        DebugConsole::Init(nullptr);
        DebugConsole::GetInstance().SetupConsole();
        DebugConsole::GetInstance().RegisterCommands({
            {"gm",
             {Texts::ConsoleGmCommand, false, true},
             1,
             1,
             [this](const List<std::string>& w) { runs.Add(w); }},
            {"two", {0, true, false}, 2, 2, [this](const List<std::string>& w) { runs.Add(w); }},
            {"bare",
             {Texts::ConsoleServerState, true, false},
             0,
             0,
             [this](const List<std::string>& w) { runs.Add(w); }},
        });
    }

    // The panel hangs under the menu, and the menu under its trigger, so it is reached in two
    // steps. The reference is to the live panel, and what it lists follows later changes.
    CommandButtonPanel& Commands() {
        return *DebugConsole::GetInstance()
                    .GetConsoleComponent<MainMenuTrigger>()
                    ->MainMenu->GetConsoleComponent<CommandButtonPanel>();
    }
};

// Only the command's name and the blank after it are taken off. The second line keeps its double
// blank and its quotes, which an ordinary command's splitting into words would lose.
TEST_F(Console, AListStringCommandGetsTheRestOfItsLineAsItStands) {
    for (const auto& [line, argument] : List<std::pair<std::string, std::string>>{
             {"gm buildlv 0 10", "buildlv 0 10"}, {"gm addres  10 \"x\"", "addres  10 \"x\""}}) {
        // The runs of the line before are dropped, so that a count of 1 speaks for this line
        // alone.
        runs.Clear();
        DebugConsole::ExecuteCommand(line);
        ASSERT_EQ(runs.Count(), 1) << line;
        EXPECT_EQ(runs[0], List<std::string>{argument}) << line;
    }
}

TEST_F(Console, ACommandRunsOnlyWithAsManyWordsAsItTakes) {
    // No words at all, where the command asks for at least one.
    DebugConsole::ExecuteCommand("gm");
    // A list-string command's rest counts as one word: one too many for a command that takes none.
    DebugConsole::GetInstance().RegisterCommands(
        {{"none", {0, false, true}, 0, 0, [this](const List<std::string>& w) { runs.Add(w); }}});
    DebugConsole::ExecuteCommand("none x");
    DebugConsole::ExecuteCommand("two 1");
    DebugConsole::ExecuteCommand("nothing 1");
    // None of the four lines above may run: "gm" has too few words, "none x" one too many, "two 1"
    // one too few, and "nothing" is not registered.
    EXPECT_TRUE(runs.IsEmpty());
    DebugConsole::ExecuteCommand("none");
    // Quotes hold a word together and are then dropped, so this line has two words, "a b" and "c",
    // not three.
    DebugConsole::ExecuteCommand("two \"a b\" c");
    ASSERT_EQ(runs.Count(), 2);
    // The first entry is the bare "none" before it, which is why the words are looked for at index
    // 1.
    EXPECT_EQ(runs[1], (List<std::string>{"a b", "c"}));
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "Unknown command: nothing"));
}

TEST_F(Console, PresetCommandsGetButtonsLabelledWithTheirInfoInTheSessionsLanguageOrTheirName) {
    // Of the three commands "gm" is missing, as its button flag is off. "two" has no text row and
    // falls back on its name in either language.
    const auto& buttons = Commands().Commands();
    ASSERT_EQ(buttons.Count(), 2);
    EXPECT_EQ(buttons[0], (std::pair<std::string, std::string>{"two", "two"}));
    EXPECT_EQ(buttons[1], (std::pair<std::string, std::string>{"bare", "Server state"}));
    // A label is read as it is drawn, so a session that turns to Chinese reads the Chinese row.
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    EXPECT_EQ(Commands().Commands()[1].second, "服务器状态");
    EXPECT_EQ(Commands().Commands()[0].second, "two");
}

TEST_F(Console, TheOverlaysSpeakTheSessionsLanguage) {
    const auto menu = DebugConsole::GetInstance().GetConsoleComponent<MainMenuTrigger>()->MainMenu;
    const auto platforms = menu->GetConsoleComponent<ServerCommandButtonPanel>();
    EXPECT_EQ(platforms->ComponentName(), "Platforms");
    EXPECT_EQ(ConsoleRemoteDeviceInfo::Clock(DateTime(2026, 12, 31, 14, 5, 3)), "14:05:03");
    // The panel found above is asked again rather than looked up anew, so its name has to be read
    // at each call and not kept from when it was built.
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    EXPECT_EQ(platforms->ComponentName(), "切换平台");
    EXPECT_EQ(ConsoleRemoteDeviceInfo::Clock(DateTime(2026, 12, 31, 14, 5, 3)), "14时05分03秒");
}

TEST_F(Console, ThePlatformsGetAButtonEachThatSwitchesToThem) {
    // Each platform's number goes into the command its button runs: "Live" with 2 becomes "changep
    // 2".
    DebugConsole::GetInstance().RegisterServerCommands({{"Local", 0}, {"Test", 1}, {"Live", 2}});
    const auto menu = DebugConsole::GetInstance().GetConsoleComponent<MainMenuTrigger>()->MainMenu;
    const auto& buttons = menu->GetConsoleComponent<ServerCommandButtonPanel>()->Commands();
    ASSERT_EQ(buttons.Count(), 3);
    EXPECT_EQ(buttons[2], (std::pair<std::string, std::string>{"changep 2", "Live"}));
    // The plain panel comes first, and keeps its own list.
    EXPECT_EQ(menu->GetConsoleComponent<CommandButtonPanel>()->Commands().Count(), 2);
}

TEST_F(Console, TheControlsStandWhereTheScreenFractionsPutThem) {
    Pilot::Resize({1920, 1080});
    // A frame runs after the resize and before the rectangles are asked for, since they are
    // fractions of the screen's size.
    Pilot::Step();
    ImmediateGui& gui = *DebugConsole::GetInstance().Gui();
    // The helper measures against whichever gui is current. It is given a plain pointer, which the
    // last line of the test takes away again so that nothing later measures against this console's
    // gui.
    GUIHelper::SetCurrent(&gui);
    // Each fraction is taken of its own side: 0.01 of 1920 is 19.2, and 0.18 of 1080 is 194.4.
    const GuiRect console = GUIHelper::RatioRect(0.01F, 0.18F, 0.075F, 0.07F);
    EXPECT_NEAR(console.x, 19.2F, 0.01F);
    EXPECT_NEAR(console.y, 194.4F, 0.01F);
    // Indexes count from 0 with five to a row, so index 5 opens the second row. Its x is the left
    // margin, 0.1837112 of 1920 cut to 352; its y is the top margin 71, one height of 75 and a gap
    // of 5. Sizes are cut to whole pixels, not rounded: 0.07 of 1080 is 75.6.
    const GuiRect sixth = GUIHelper::LayoutIndexRect(5, 5, 0.15F, 0.07F, 0.1837112F, 0.06644553F);
    EXPECT_EQ(sixth.x, 352);
    EXPECT_EQ(sixth.y, 71 + 75 + 5);
    EXPECT_EQ(sixth.width, 288);
    EXPECT_EQ(DebugConsole::FontSize(), 30);
    GUIHelper::SetCurrent(nullptr);
}

// The same entry hides its buttons on one tap and brings them back on the next. The frames stepped
// after each tap let the menu be drawn in its new state before it is looked at or tapped again.
TEST_F(Console, TheMenuOpensWithTheCommandsAndAClickOnTheCurrentEntryHidesIt) {
    Pilot::Step(2);
    Pilot::ExpectGone("\"Command\"");
    Pilot::Tap("\"Console\"");
    Pilot::Step(2);
    Pilot::Expect("\"Server state\"");
    Pilot::Tap("\"Command\"");
    Pilot::Step(2);
    Pilot::ExpectGone("\"Server state\"");
    Pilot::Tap("\"Command\"");
    Pilot::Step(2);
    Pilot::Tap("\"Server state\"");
    Pilot::Step(2);
    // The button runs "bare", which takes no words, so its run adds one empty list.
    EXPECT_EQ(runs.Count(), 1);
}

TEST_F(Console, TheLogShowsItsLinesInTheirLevelsColoursWithoutTheirOwnMarkUpAndCutShort) {
    const Handle<LogConsoleView> view =
        DebugConsole::GetInstance().node()->GetComponentInChildren<LogConsoleView>(Search::All);
    ASSERT_TRUE(view);
    view->OnToggle();
    Log::Info("DebugConsole <b>Setup</b> <color=#FF0000>red</color> <i>kept</i>\nsecond line");
    Log::Warning(std::string(200, 'a'));
    Pilot::Step(2);
    // The lines are counted from the end below, because setting the console up may have logged
    // some before these.
    const List<std::string> shown = Split(view->lines->Text(), "\n");
    ASSERT_GE(shown.Count(), 4);
    // Bold and colour tags are taken out, while the brackets of other tags are swapped for
    // look-alikes, so that they show as text and are not read as mark-up. The message's line break
    // makes two lines, each wrapped in a colour of its own.
    EXPECT_EQ(shown[shown.Count() - 4],
              "<color=#E8E8E8>DebugConsole Setup red ‹i›kept‹/i›</color>");
    EXPECT_EQ(shown[shown.Count() - 3], "<color=#E8E8E8>second line</color>");
    // Of the 200 letters 150 are kept and an ellipsis is put after them. The colour is the
    // warning's, not the one of the lines before.
    EXPECT_EQ(shown[shown.Count() - 2], "<color=#FFD060>" + std::string(150, 'a') + "…</color>");
}

TEST_F(Console, AfterItsUninstallNothingShowsAndTheLogSwitchIsOff) {
    // Checked first, so that the switch found off below is known to be the uninstall's doing.
    EXPECT_TRUE(DebugConsole::NeedToLog());
    DebugConsole::GetInstance().UninstallConsole();
    EXPECT_FALSE(DebugConsole::NeedToLog());
    Pilot::Step(2);
    Pilot::ExpectGone("\"Console\"");
}

// Between Init and SetupConsole a line is swallowed, between SetupConsole and UninstallConsole it
// is handed on, and after that it is swallowed again.
TEST(ConsoleLogTest, APlayersBuildSaysNothingUntilTheConsoleIsSetUp) {
    List<std::string> seen;
    // This handler goes in before Init, because the console's own is laid over the one it finds
    // and hands lines on to it.
    const Log::Handler before =
        Log::SetHandler([&](LogLevel, std::string_view text) { seen.Add(std::string(text)); });
    // The flag is shared by the whole process, so its old value is kept and put back below,
    // whatever it was.
    const bool speaks = std::exchange(CustomLogHandler::SpeaksBeforeSetup(), false);
    DebugConsole::Init(nullptr);
    Log::Error("before");
    DebugConsole::GetInstance().SetupConsole();
    Log::Info("after");
    DebugConsole::GetInstance().UninstallConsole();
    Log::Warning("once more");
    CustomLogHandler::SpeaksBeforeSetup() = speaks;
    // The handler above refers to a local list, so it must not stay in place after the test
    // returns.
    Log::SetHandler(before);
    EXPECT_FALSE(seen.Contains("before"));
    EXPECT_TRUE(seen.Contains("after"));
    EXPECT_FALSE(seen.Contains("once more"));
}

// A client started again in the same process sets the console up anew over the log's handler that
// the last start left.
TEST(ConsoleLogTest, AStartAgainInOneProcessHandsEachLineOnOnce) {
    List<std::string> seen;
    const Log::Handler before =
        Log::SetHandler([&](LogLevel, std::string_view text) { seen.Add(std::string(text)); });
    // Were each Init to lay another handler over the last, one line would reach the list three
    // times.
    for (int start = 0; start < 3; ++start) {
        DebugConsole::Init(nullptr);
    }
    DebugConsole::GetInstance().SetupConsole();
    Log::Info("a line");
    // The console takes its lines on the main thread, so what was posted there is run before they
    // are counted.
    MainThread::RunPosted();
    // Counted while the console is still up, as the uninstall follows.
    const int shown = DebugConsole::GetInstance().Log().Lines().Count(
        [](const auto& line) { return line.second == "a line"; });
    DebugConsole::GetInstance().UninstallConsole();
    Log::SetHandler(before);
    EXPECT_EQ(seen.Count([](const std::string& line) { return line == "a line"; }), 1);
    EXPECT_EQ(shown, 1);
}

TEST(FpsDetectorTest, ShowsTheRateOfRealTimeWhateverTheTimeScale) {
    FpsDetector fps;
    EXPECT_EQ(fps.Text(), "");
    // Fifteen frames of a thirtieth of a second make half a second, and 15 / 0.5 gives 30.0.
    for (int i = 0; i < 15; ++i) {
        fps.Sample(1.0 / 30);
    }
    EXPECT_EQ(fps.Text(), "30.0");
    // Frames of no length, as at a time scale of 0 they are not, give no NaN.
    for (int i = 0; i < 40; ++i) {
        fps.Sample(0);
    }
    // Frames without length add no time to divide by, so the last figure stays.
    EXPECT_EQ(fps.Text(), "30.0");
}

// The watcher is drawn as a component of the console, so the console is set up before the
// watcher's Init. Traffic is reported through static calls and read back from the one instance.
struct FlowWatcher : StageTest {
    FlowWatcher() {
        DebugConsole::Init(nullptr);
        DebugConsole::GetInstance().SetupConsole();
        NetworkFlowWatcher::Init();
    }
    NetworkFlowWatcher& Watcher() { return *NetworkFlowWatcher::Instance(); }
};

TEST_F(FlowWatcher, ShowsBytesASecondOverHalfASecondOfRealTime) {
    EXPECT_EQ(Watcher().CurFlowWatchResult().ToString(),
              "↑ 0.0 bytes  ↓ 0.0 bytes  total:0.0 bytes");
    NetworkFlowWatcher::OnTurnSend(1001, 1024);
    NetworkFlowWatcher::OnTurnRecv(1002, 400);
    // After a quarter of a second the period is still open, so the rate reads 0 although bytes
    // have been counted.
    Watcher().Advance(0.25);
    EXPECT_EQ(Watcher().CurFlowWatchResult().SendPerSec, 0);
    Watcher().Advance(0.25);
    // The half second is full: 1024 bytes in 0.5 s are 2048 a second, or 2.0 KB, and 400 are 800.
    // The total is the plain sum, 1424 bytes or 1.4 KB, not a rate.
    EXPECT_EQ(Watcher().CurFlowWatchResult().ToString(), "↑ 2.0 KB  ↓ 800.0 bytes  total:1.4 KB");
}

TEST_F(FlowWatcher, CountsPastTwoGigabytesWithoutGoingNegative) {
    for (int i = 0; i < 3; ++i) {
        NetworkFlowWatcher::OnTurnRecv(1, std::numeric_limits<int>::max());
        // Closes the period directly, without letting its half second pass.
        Watcher().FlowWatchUpdate();
    }
    // The total runs on over all three periods, while the rate is twice the bytes of the last one.
    // Both are past the range of int, and the LL keeps the expected values from overflowing as
    // well.
    EXPECT_EQ(Watcher().CurFlowWatchResult().TotalRecv, 3LL * std::numeric_limits<int>::max());
    EXPECT_EQ(Watcher().CurFlowWatchResult().RecvPerSec, 2LL * std::numeric_limits<int>::max());
}

TEST_F(FlowWatcher, WarnsOnceOfAMessageSentMoreThanTwentyTimesInAPeriod) {
    // Twenty sends are still allowed and the twenty-first is too many. Closing a period starts the
    // count afresh, otherwise the second round would stand at 41.
    for (const auto& [sends, warns] : List<std::pair<int, bool>>{{20, false}, {21, true}}) {
        for (int i = 0; i < sends; ++i) {
            NetworkFlowWatcher::OnTurnSend(3005, 10);
        }
        Watcher().FlowWatchUpdate();
        EXPECT_EQ(TestLog::Lines(LogLevel::Warning).Count(), warns ? 1 : 0) << sends;
    }
}

TEST_F(FlowWatcher, AConsoleSetUpAnewDrawsTheWatcherThatKeptCounting) {
    const Ref<NetworkFlowWatcher> watcher = NetworkFlowWatcher::Instance();
    DebugConsole& host = DebugConsole::GetInstance();
    host.UninstallConsole();
    host.SetupConsole();
    // Setting the console up does not bring the watcher back by itself. Init does, and it adds the
    // instance that exists instead of making another, so the figures run on.
    EXPECT_FALSE(host.GetConsoleComponent<NetworkFlowWatcher>());
    NetworkFlowWatcher::Init();
    EXPECT_EQ(host.GetConsoleComponent<NetworkFlowWatcher>(), watcher);
    EXPECT_EQ(NetworkFlowWatcher::Instance(), watcher);
}

TEST_F(FlowWatcher, TheMostFrequentIsTheHighestCountAndOfEqualCountsTheLastBegun) {
    EXPECT_EQ(NetworkFlowWatcher::GetMostFrequentMsgId({}), -1);
    EXPECT_EQ(NetworkFlowWatcher::GetMostFrequentMsgId({{7, 5}, {9, 5}}), 9);
    EXPECT_EQ(NetworkFlowWatcher::GetMostFrequentMsgId({{7, 6}, {9, 5}}), 7);
    // Only sent messages are ranked: one that was received leaves the id at -1 and the count at 0.
    NetworkFlowWatcher::OnTurnRecv(1, 10);
    Watcher().FlowWatchUpdate();
    EXPECT_EQ(Watcher().CurFlowWatchResult().MostFrequentMsgId, -1);
    EXPECT_EQ(Watcher().CurFlowWatchResult().MostFrequentMsgCount, 0);
}

// The remote side answers with the MD5 digest of the challenge and the login secret joined in that
// order, here "ab" and "c".
TEST(RemoteConsoleTest, TheLoginDatagramHasItsKeysInOrderWithNullsWhereNothingIsSaid) {
    EXPECT_EQ(DebugConsoleRemote::MessageText("r47", "pc_abc", "2026_12_31_00_00_00", "QWERTYUI",
                                              std::nullopt),
              R"({"appName":"r47","deviceInfo":"pc_abc","launchTime":"2026_12_31_00_00_00",)"
              R"("loginStr":"QWERTYUI","log":null})");
    // The digest of "abc", in lower-case digits: an answer in upper case is another text.
    EXPECT_EQ(DebugConsoleRemote::ExpectedAnswer("ab", "c"), "900150983cd24fb0d6963f7d28e17f72");
}

// The console is made ready but not set up, because setting it up is what a successful login has
// to do.
struct RemoteLogin : StageTest {
    RemoteLogin() { DebugConsole::Init(nullptr); }

    // Waits in short turns until no attempt is under way, and gives up after 50 so that a stuck
    // one fails the test instead of hanging it. The two frames afterwards let the outcome take
    // effect.
    static void Settle() {
        for (int i = 0; i < 50 && DebugConsoleRemote::Attempting(); ++i) {
            MainThread::WaitForBackgroundWork(1);
        }
        Pilot::Step(2);
    }
};

TEST_F(RemoteLogin, ARightAnswerSetsTheConsoleUpAndAWrongOneLeavesItOff) {
    // The wrong answer comes first: after a right one the console would already be up, and its
    // staying off could not be seen.
    for (const bool right : {false, true}) {
        const sandbox::StandInRemoteConsole remote(right);
        DebugConsoleRemote::Connect(remote.Address(), "r47");
        Settle();
        EXPECT_EQ(DebugConsoleRemote::Enabled(), right);
        EXPECT_EQ(DebugConsole::NeedToLog(), right);
        EXPECT_FALSE(DebugConsoleRemote::Attempting());
        ASSERT_EQ(remote.Received().Count(), 1);
        EXPECT_THAT(remote.Received()[0], testing::HasSubstr(R"("appName":"r47")"));
    }
}

TEST_F(RemoteLogin, AnAttemptAskedForWhileAnotherWaitsIsMadeOnceThatOneFails) {
    const sandbox::StandInRemoteConsole wrong(false);
    const sandbox::StandInRemoteConsole right(true);
    DebugConsoleRemote::Connect(wrong.Address(), "r47");
    // Asked for while the first attempt still waits. It must be neither dropped nor sent at once,
    // and each remote gets exactly one datagram in the end.
    DebugConsoleRemote::Connect(right.Address(), "r47");
    Settle();
    EXPECT_TRUE(DebugConsoleRemote::Enabled());
    EXPECT_EQ(wrong.Received().Count(), 1);
    EXPECT_EQ(right.Received().Count(), 1);
}

TEST_F(RemoteLogin, AnAnswerFromAnotherAddressIsPassedOverForTheOneAskedsOwn) {
    // A bare socket plays the remote console by hand, so the test decides who answers and in what
    // order.
    const UdpSocket asked(true);
    const UdpSocket other(true);
    DebugConsoleRemote::Connect(Format("127.0.0.1:{0}", asked.LocalPort()), "r47");
    const std::optional<UdpDatagram> login = asked.Receive(2000);
    ASSERT_TRUE(login);
    const std::string key = R"("loginStr":")";
    // The challenge starts right after the key and its opening quote and runs up to the next
    // quote, so "loginStr":"QWERTYUI" would give QWERTYUI.
    const std::size_t start = login->bytes.find(key) + key.size();
    const std::string challenge = login->bytes.substr(start, login->bytes.find('"', start) - start);
    // A wrong answer from elsewhere would end the attempt, were it taken.
    other.SendTo(login->from, "wrong");
    asked.SendTo(login->from, DebugConsoleRemote::ExpectedAnswer(
                                  challenge, DebugBuildSettings::RemoteConsoleLogin));
    Settle();
    EXPECT_TRUE(DebugConsoleRemote::Enabled());
}

TEST_F(RemoteLogin, NoAddressMakesNoAttempt) {
    DebugConsoleRemote::Connect("", "r47");
    EXPECT_FALSE(DebugConsoleRemote::Attempting());
    // The start is not even logged, so an empty address is turned away before anything is begun.
    EXPECT_FALSE(TestLog::Has(LogLevel::Info, "RemoteDebugConsoleSetup start"));
}

TEST_F(RemoteLogin, AnUninstallClosesTheLinkAndAConnectLogsInAnew) {
    const sandbox::StandInRemoteConsole remote(true);
    DebugConsoleRemote::Connect(remote.Address(), "r47");
    Settle();
    ASSERT_TRUE(DebugConsoleRemote::Enabled());
    // Asked for while the link is up, this sends no second login: the remote's count stays at 1.
    DebugConsoleRemote::Connect(remote.Address(), "r47");
    Settle();
    EXPECT_EQ(remote.Received().Count(), 1);
    DebugConsole::GetInstance().UninstallConsole();
    // The console and the link are taken down separately. Only with the link closed does the next
    // Connect log in again and bring the count to 2.
    DebugConsoleRemote::Uninstall();
    EXPECT_FALSE(DebugConsoleRemote::Enabled());
    DebugConsoleRemote::Connect(remote.Address(), "r47");
    Settle();
    EXPECT_TRUE(DebugConsoleRemote::Enabled());
    EXPECT_EQ(remote.Received().Count(), 2);
}

}  // namespace
}  // namespace r47
