// The game's debug commands: what they send to the server, in which order and frame, what they
// refuse, and what they write to the log.
#include "app/app_settings.h"
#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "core/components/bloom_bhv.h"
#include "devtools/drive/pilot.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/debug/build_settings.h"
#include "game/debug/commands/debug_console_setup.h"
#include "game/debug/console/console_log.h"
#include "game/debug/console/log_console.h"
#include "game/debug/windows/bloom_debug_window.h"
#include "net/server_connector.h"
#include "net/wire/debug.h"
#include "net/wire/login.h"
#include "net/wire/tutorial.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// Registers the command list directly and then sets the console up; StartedConsole below goes
// through DebugConsoleSetup::Init instead.
struct Commands : GameTest {
    Commands() {
        Enter<PlayerManager, GuideManager>();
        DebugConsole::Init(
            [](DebugConsole& host) { host.RegisterCommands(DebugConsoleSetup::Commands()); });
        DebugConsole::GetInstance().SetupConsole();
    }

    // Texts of the GM commands sent so far in the test, oldest first. Running another command does
    // not empty the list, so a test that runs several has to remember the count before its own.
    static List<std::string> GmTexts() {
        return Sent<wire::CS_GmCommand>().Select(
            [](const Ref<wire::CS_GmCommand>& message) { return message->cmd; });
    }

    // Pairs of the command a button runs and the text it shows, reached through the trigger, its
    // main menu and the menu's button panel.
    static List<std::pair<std::string, std::string>> Buttons() {
        return DebugConsole::GetInstance()
            .GetConsoleComponent<MainMenuTrigger>()
            ->MainMenu->GetConsoleComponent<CommandButtonPanel>()
            ->Commands();
    }
};

TEST_F(Commands, ShortcutsSendTheirGmTextsInOrder) {
    // addres expands to seven messages, for 10 to 16, while gm passes on what follows its name
    // with both spaces kept.
    const List<std::pair<std::string, List<std::string>>> cases{
        {"addres",
         {"addres 10 10000000", "addres 11 10000000", "addres 12 10000000", "addres 13 10000000",
          "addres 14 10000000", "addres 15 10000000", "addres 16 10000000"}},
        {"build 20", {"buildlv 0 20"}},
        {"BuildLv10", {"buildlv 0 10"}},
        {"WarTowerAutoFightAndAddSoldier", {"autoteam 1", "prison wtgo"}},
        {"COmpleteCurrentQuests", {"quests"}},
        {"gm additem 2101  3", {"additem 2101  3"}},
    };
    for (const auto& [line, texts] : cases) {
        // Only what this line adds is compared, so a message too many fails as well as one
        // missing. No frame is stepped before the check: these commands must send at once.
        const int before = GmTexts().Count();
        DebugConsole::ExecuteCommand(line);
        EXPECT_EQ(GmTexts().GetRange(before, GmTexts().Count() - before), texts) << line;
    }
}

// The treasure materials: 63 kinds ten each, then nine kinds a hundred thousand each.
TEST_F(Commands, BuildTreasureAsksForTheFirstKindsTenEachAndTheLastNineAHundredThousand) {
    DebugConsole::ExecuteCommand("BuildTreasure");
    // The requests need not go out together, so the test steps 80 times, more than once for each
    // of the 72.
    Pilot::Step(80);
    const List<std::string> texts = GmTexts();
    // 63 + 9 = 72. The ids jump after index 62: 4006401 + 62 = 4006463, then 4006501 up to
    // 4006509.
    ASSERT_EQ(texts.Count(), 72);
    EXPECT_EQ(texts[0], "additem 4006401 10");
    EXPECT_EQ(texts[62], "additem 4006463 10");
    EXPECT_EQ(texts[63], "additem 4006501 100000");
    EXPECT_EQ(texts[71], "additem 4006509 100000");
}

TEST_F(Commands, AGmCommandLogsTheReplysTypeAndAnOverriddenWaitItsFailure) {
    DebugConsole::ExecuteCommand("gm buildlv 0 10");
    // Sent before the first reply has been waited for, so this wait takes the place of the first
    // one's, whose failure is then logged.
    DebugConsole::ExecuteCommand("gm quests");
    Settle();
    Pilot::Step(2);
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "SC_GmCommand"));
    // The replaced wait is looked for among the Info lines, not the errors.
    EXPECT_TRUE(TestLog::Lines(LogLevel::Info).Exists([](const std::string& line) {
        return Contains(line, "Override") || Contains(line, "override");
    }));
}

TEST_F(Commands, PresetButtonsStandInDeclarationOrderAndGmIsNoneButTakesItsWholeLine) {
    const List<std::pair<std::string, std::string>>& buttons = Buttons();
    ASSERT_GE(buttons.Count(), 5);
    // A command with no text of its own shows its name, hence the equal halves; the next one has
    // the text "60 fps".
    EXPECT_EQ(buttons[0], (std::pair<std::string, std::string>{"UserId", "UserId"}));
    EXPECT_EQ(buttons[1], (std::pair<std::string, std::string>{"HighFPS", "60 fps"}));
    EXPECT_EQ(buttons[9].second, "Close the console");
    EXPECT_EQ(buttons.Last(),
              (std::pair<std::string, std::string>{"DebugDeviceInfo", "DebugDeviceInfo"}));
    // gm needs the rest of its line, which a button running a bare name could not give.
    EXPECT_FALSE(buttons.Exists([](const auto& button) { return button.first == "gm"; }));
    // Every button runs its bare name, so no command with an argument has one.
    for (const ConsoleCommand& command : DebugConsoleSetup::Commands()) {
        if (command.item.IsPreset) {
            EXPECT_EQ(command.minArguments, 0) << command.name;
        }
    }
}

TEST_F(Commands, AChineseSessionReadsTheButtonsAsTheCommandsInfoTextsStand) {
    // The fixture has already set the console up, so the Chinese texts below show that a button's
    // text is not fixed at set-up but follows the language in force when it is read.
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    const List<std::pair<std::string, std::string>> buttons = Buttons();
    EXPECT_EQ(buttons[1].second, "60帧");
    EXPECT_EQ(buttons[9].second, "关闭console");
    // There is no info text here, so the name stands in either language.
    EXPECT_EQ(buttons[0].second, "UserId");
}

TEST_F(Commands, VipRefusesAWrongCodeAndAsksForEveryItemAndResourceWithTheRightOne) {
    DebugConsole::ExecuteCommand("vip 000000x");
    // Leaves time for requests that might go out on later frames before their absence is checked.
    Pilot::Step(3);
    EXPECT_TRUE(GmTexts().IsEmpty());
    if (DebugBuildSettings::VipCode.empty()) {
        GTEST_SKIP() << "a build without the code refuses every one";
    }
    // The list is a copy, but its entries are shared with the loaded config. The limits set below
    // therefore reach the command, and have to be put back afterwards.
    const List<Ref<ItemDefine>> items = List(TabtoyLoader::Config().Item);
    ASSERT_GT(items.Count(), 20);
    // A stack limit above 500 is asked for whole; one of 500 or less as 10.
    const List<std::pair<int, std::string>> limits{
        {500, "10"}, {501, "501"}, {999, "999"}, {0, "10"}, {499, "10"}};
    List<int> kept;
    for (int i = 0; i < limits.Count(); ++i) {
        // Writes the test's limit and keeps the old one in a single step.
        kept.Add(std::exchange(items[i]->addedMax, limits[i].first));
    }
    DebugConsole::ExecuteCommand(Format("vip {0}", DebugBuildSettings::VipCode));
    // One step for each ten items and ten more: 200 items get 30.
    Pilot::Step(items.Count() / 10 + 10);
    const List<std::string> texts = GmTexts();
    // The limits go back before the next ASSERT, since a failed one leaves the test at once and
    // the changed config would stay behind.
    for (int i = 0; i < limits.Count(); ++i) {
        items[i]->addedMax = kept[i];
    }
    // One request for each item, in config order, then seven for the resources 10 to 16.
    ASSERT_EQ(texts.Count(), items.Count() + 7);
    for (int i = 0; i < limits.Count(); ++i) {
        EXPECT_EQ(texts[i], Format("additem {0} {1}", items[i]->id, limits[i].second))
            << limits[i].first;
    }
    EXPECT_EQ(texts[items.Count()], "addres 10 10000");
    EXPECT_EQ(texts.Last(), "addres 16 10000");
}

TEST_F(Commands, CloseFuncClearsTheEventsBitOnlyWhenItIsSetAndSendsTheMaskEither) {
    // 0b1000000 | 1 is 65. Event 70 falls on bit 6 (70 - 64), so clearing it leaves 1. In the
    // second case that bit is not set and the mask goes out as it was; flipping the bit would have
    // sent 65.
    for (const auto& [mask, line, saved] :
         List<std::tuple<std::int64_t, std::string, std::int64_t>>{
             {0b1000000 | 1, "closefunc 70", 1},
             {1, "closefunc 70", 1},
             {std::numeric_limits<std::int64_t>::min(), "closefunc 63",
              std::numeric_limits<std::int64_t>::min()}}) {
        Manager<GuideManager>().eventId = mask;
        DebugConsole::ExecuteCommand(line);
        ASSERT_FALSE(Sent<wire::CS_SaveEventNewPlayer>().IsEmpty()) << line;
        // Messages of earlier cases are still in the list, so only the last one belongs to this
        // case.
        EXPECT_EQ(Sent<wire::CS_SaveEventNewPlayer>().Last()->schedule, saved) << mask;
    }
}

TEST_F(Commands, GuideSavesAGroupAndSendsNothingForZeroOrAWord) {
    DebugConsole::ExecuteCommand("guide abc");
    DebugConsole::ExecuteCommand("guide 0");
    // Checked after both lines, so neither the word nor the zero has sent a save.
    EXPECT_TRUE(Sent<wire::CS_SaveMustNewPlayer>().IsEmpty());
    DebugConsole::ExecuteCommand("guide 10903");
    ASSERT_EQ(Sent<wire::CS_SaveMustNewPlayer>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_SaveMustNewPlayer>()[0]->schedule, 10903);
}

TEST_F(Commands, FunctionIdsAndRanksBelowOneAreRefusedWithTheirErrors) {
    // Zero, a word and a negative number are refused alike, as none gives an id or rank of at
    // least 1.
    for (const auto& [line, error] :
         List<std::pair<std::string, std::string>>{{"openfunc 0", "输入正确功能Id"},
                                                   {"openguide x", "输入正确功能Id"},
                                                   {"openguideid -3", "输入正确功能Id"},
                                                   {"pvprank 0", "输入正确名次"}}) {
        TestLog::ExpectError(error);
        // The count before and after shows that a refusal logs one error, not merely that its text
        // turned up at some time.
        const int before = TestLog::Lines(LogLevel::Error).Count();
        DebugConsole::ExecuteCommand(line);
        EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), before + 1) << line;
        EXPECT_THAT(TestLog::Lines(LogLevel::Error).Last(), testing::HasSubstr(error)) << line;
    }
    EXPECT_EQ(DebugConsoleSetup::Times(), 0);
}

TEST_F(Commands, TheSwitchesFlipAndFlipBack) {
    // Compared with the state found at the start, so the test holds whichever way bloom was set;
    // the second flip also puts it back.
    const bool bloom = BloomBhv::IsEnable();
    DebugConsole::ExecuteCommand("bloom");
    EXPECT_NE(BloomBhv::IsEnable(), bloom);
    DebugConsole::ExecuteCommand("bloom");
    EXPECT_EQ(BloomBhv::IsEnable(), bloom);
    // Of these rates only 60 goes down to 30. 45 goes up to 60 like 30, so the switch is not a
    // plain swap of two values.
    for (const auto& [rate, next] : List<std::pair<int, int>>{{45, 60}, {60, 30}, {30, 60}}) {
        Time::SetTargetFrameRate(rate);
        DebugConsole::ExecuteCommand("hfr");
        EXPECT_EQ(Time::TargetFrameRate(), next) << rate;
    }
}

TEST_F(Commands, DialogListRefusesAPartThatIsNoNumberBeforeShowingAnything) {
    TestLog::ExpectError("is not a 32-bit integer");
    // The double space leaves an empty part between 101 and 102. The parts are read as numbers
    // before the first dialog opens, so even the valid 101 must leave no trace in the log or on
    // the screen.
    DebugConsole::ExecuteCommand("dialoglist 101  102");
    Pilot::Step(2);
    EXPECT_FALSE(TestLog::Has(LogLevel::Info, "[101"));
    EXPECT_FALSE(UIManager::Instance().FindWindow("DialogWindow"));
}

TEST_F(Commands, DeviceInfoWritesNineEntriesFramedByRules) {
    const int before = TestLog::Lines(LogLevel::Info).Count();
    DebugConsole::ExecuteCommand("DebugDeviceInfo");
    const List<std::string> all = TestLog::Lines(LogLevel::Info);
    const List<std::string> lines = all.GetRange(before, all.Count() - before);
    // Two rules of 38 dashes, at 0 and 8, with seven entries between them.
    ASSERT_EQ(lines.Count(), 9);
    EXPECT_EQ(lines[0], std::string(38, '-'));
    EXPECT_EQ(lines[8], std::string(38, '-'));
}

TEST_F(Commands, DeviceShowsEachOfItsNamedFiguresAndTheSystemsOwnWithNoUnknownCommand) {
    const Handle<LogConsoleView> view =
        DebugConsole::GetInstance().node()->GetComponentInChildren<LogConsoleView>(Search::All);
    ASSERT_TRUE(view);
    view->OnToggle();
    // More lines than the twelve the view shows, so it is full before device runs.
    for (int i = 0; i < 20; ++i) {
        Log::Info(Format("filler {0}", i));
    }
    DebugConsole::ExecuteCommand("device");
    Pilot::Step(2);
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "Unknown command"));
    // Read from the view's label, not from the log, so the figures must also be among the last
    // twelve lines.
    const std::string text = view->lines->Text();
    EXPECT_THAT(text, testing::HasSubstr("operatingSystem = "));
    EXPECT_THAT(text, testing::HasSubstr("screen = 1280x720"));
    EXPECT_THAT(text, testing::HasSubstr("NetworkReachability = "));
    // Twelve lines, the newest last.
    EXPECT_EQ(Split(text, "\n").Count(), 13);
    // With no filler left, the lines still shown were written after it, so device has filled the
    // view by itself.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("filler")));
}

TEST_F(Commands, SvrDescribesTheServersWithoutTheLoginsTokenOrSecret) {
    // Token and secret are distinctive texts, so finding one in the line would mean that the field
    // itself was written. The user id must show, which proves that the login is described at all.
    ServerConnector::GameSvrConnector().SetConnectInfo(
        "127.0.0.1", 4100,
        Share(wire::CS_Login{.userId = "demo", .token = "tok-5521", .clientSecret = "sec-7734"}),
        nullptr);
    DebugConsole::ExecuteCommand("svr");
    const List<std::string> found =
        TestLog::Lines(LogLevel::Info).Where([](const std::string& line) {
            return line.starts_with("gameSvr IP = ");
        });
    ASSERT_EQ(found.Count(), 1);
    EXPECT_THAT(found[0], testing::HasSubstr("IP = 127.0.0.1"));
    EXPECT_THAT(found[0], testing::HasSubstr("demo"));
    EXPECT_THAT(found[0], testing::Not(testing::HasSubstr("tok-5521")));
    EXPECT_THAT(found[0], testing::Not(testing::HasSubstr("sec-7734")));
}

TEST_F(Commands, ServerTimeWritesTheEstimateAndTheSpanToAGivenTimeInSecondsTowardsZero) {
    // Read once, because the lines are picked out below by this number. No frame is stepped
    // between the commands, and the test relies on the estimate staying the same for the seven of
    // them.
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    DebugConsole::ExecuteCommand("servertime abc");
    DebugConsole::ExecuteCommand(Format("servertime {0}", now - 5400000));
    // A time as far off as a number goes saturates the span and its seconds.
    DebugConsole::ExecuteCommand("servertime -9223372036854775808");
    // Less than a second either way is no whole second: the span truncates towards zero.
    for (const int off : {999, -999, 1000, -1001}) {
        DebugConsole::ExecuteCommand(Format("servertime {0}", now + off));
    }
    const std::string start = Format("{0}:", now);
    const List<std::string> lines =
        TestLog::Lines(LogLevel::Info).Where([&](const std::string& line) {
            return line.starts_with(start);
        });
    // One line for abc, one for 5,400,000 ms back, one for the far end, then the four offsets from
    // index 3 on.
    ASSERT_EQ(lines.Count(), 7);
    // If 0 and 1 second gave the same text, the checks of truncation below could not tell them
    // apart.
    ASSERT_NE(UIUtils::ToTimespanFormatStrInShort(0, false),
              UIUtils::ToTimespanFormatStrInShort(1, false));
    // The offset keeps its sign but the span does not: -1001 ms gives the text for 1 second, and
    // 999 and -999 both give the one for 0.
    for (const auto& [at, off, seconds] :
         List<std::tuple<int, int, int>>{{3, 999, 0}, {4, -999, 0}, {5, 1000, 1}, {6, -1001, 1}}) {
        EXPECT_THAT(lines[at],
                    testing::EndsWith(Format(" {0}: {1}", off,
                                             UIUtils::ToTimespanFormatStrInShort(seconds, false))));
    }
    // A word that is no time gets the estimate alone: the first space after the start is also the
    // last, so no offset and span follow.
    EXPECT_EQ(lines[0].find(' ', start.size()), lines[0].rfind(' '));
    EXPECT_THAT(lines[1], testing::EndsWith(Format(
                              " -5400000: {0}", UIUtils::ToTimespanFormatStrInShort(5400, false))));
    // Taking now from the smallest 64-bit number would overflow, so the difference stays at that
    // number, and its seconds are held to the largest int.
    EXPECT_THAT(lines[2], testing::EndsWith(Format(" -9223372036854775808: {0}",
                                                   UIUtils::ToTimespanFormatStrInShort(
                                                       std::numeric_limits<int>::max(), false))));
}

TEST(ConsoleLogPanel, ATagKeepsThePlaceOfItsFirstTextAndShowsItsLast) {
    ConsoleLog panel;
    panel.Log("one", "A");
    panel.Log("two", "B");
    panel.Log("three", "A");
    // "three" replaces "one" because both carry the tag A, and A stays ahead of B although it was
    // written last.
    EXPECT_EQ(panel.Text(), "log:\r\nA:three\r\nB:two\r\n");
}

struct BloomWindow : StageTest {};

TEST_F(BloomWindow, ASliderWritesItsProfileTruncatingWholeNumbersAndShowsItsOwnValue) {
    const Handle<BloomDebugWindow> window =
        UIManager::Instance().OpenWindow<BloomDebugWindow>(Unmasked);
    ASSERT_TRUE(window);
    window->Show();
    window->Show();
    // Counted after two calls of Show, so a third that added a handler again would be noticed; one
    // move of the slider would then run several.
    const int handlers = window->InterNum->onValueChanged.Count();
    window->Show();
    EXPECT_EQ(window->InterNum->onValueChanged.Count(), handlers);
    // With whole numbers on, the slider could not hold 2.7, and the cut to 2 in the profile would
    // go untested.
    window->InterNum->SetWholeNumbers(false);
    window->InterNum->SetValue(2.7F);
    EXPECT_EQ(window->Profile->InterNum, 2);
    EXPECT_EQ(window->InterNumTest->Text(), "2.7");
    // The toggle picks between two styles: on gives Star, off goes back to Glow.
    window->IsSizeStar->SetOn(true);
    EXPECT_EQ(window->Profile->Style, BloomBhv::Style::Star);
    window->IsSizeStar->SetOn(false);
    EXPECT_EQ(window->Profile->Style, BloomBhv::Style::Glow);
}

// A scene whose bundle no scene before it opened still loads: its bundle is opened first.
TEST_F(Commands, SceneLoadsAToolSceneWhoseBundleIsNotYetOpen) {
    DebugConsole::ExecuteCommand("scene HitTest");
    Pilot::Expect("HitTest/shapes");
}

// The game's console as the client sets it up, the start-up over before the remote console answers.
struct StartedConsole : GameTest {
    StartedConsole() {
        Enter<PlayerManager, GuideManager>();
        DebugConsoleSetup::Init();
    }
};

TEST_F(StartedConsole, OneSetUpAfterTheStartUpStillGetsAButtonForEachPlatform) {
    // Comes after Init and before SetupConsole, the late order in which the platform buttons must
    // still appear.
    DebugConsoleSetup::RegisterServer();
    DebugConsole& host = DebugConsole::GetInstance();
    host.SetupConsole();
    const List<std::pair<std::string, int>> platforms = AppSettings::Value().AllPlatformIndex();
    // With no platforms the two counts would match at 0, and the look at the first button would
    // have nothing to read.
    ASSERT_FALSE(platforms.IsEmpty());
    const List<std::pair<std::string, std::string>>& buttons =
        host.GetConsoleComponent<MainMenuTrigger>()
            ->MainMenu->GetConsoleComponent<ServerCommandButtonPanel>()
            ->Commands();
    ASSERT_EQ(buttons.Count(), platforms.Count());
    // The button runs changep with 0 for the first platform and shows the text from that
    // platform's pair.
    EXPECT_EQ(buttons[0], std::pair(std::string("changep 0"), platforms[0].first));
}

}  // namespace
}  // namespace r47
