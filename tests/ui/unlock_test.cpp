/*
 * Follows rows of the unlock table from their condition strings to what the player meets: whether
 * a function is open, the sentence that says what is missing, a window refused or let through, the
 * dialogue shown on first use, and the preview of new functions. The Unlocking fixture answers the
 * game's facts from its own fields, so a test changes a field and simply asks again. The preview
 * tests hold the task returned by OpenUnlockShowWindow and check that it ends however the window
 * is closed.
 */
#include "app/app_settings.h"
#include "config/tables/officials.h"
#include "config/tables/quests.h"
#include "config/tables/ui.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/script/script_slots.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/message_box_window.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/unlock/unlock_btn_window.h"
#include "ui/unlock/windows_condition_register.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

using namespace UIBtnUnlockUtils;

// A lord whose level, rank, finished quests and recorded functions the test sets.
struct Unlocking : StageTest {
    Unlocking() {
        facts::playerLevel.Answer(Unowned([this] { return level; }));
        facts::officialRank.Answer(Unowned([this] { return rank; }));
        facts::isChapterQuestComplete.Answer(
            Unowned([this](int quest) { return done.Contains(quest); }));
        facts::isChapterQuestInState.Answer(Unowned(
            [this](int quest, int state) { return quest == currentQuest && state == questState; }));
        // Quest 1099 thus belongs to chapter 10, the number the description test expects.
        facts::chapterOfQuest.Answer([](int quest) { return quest / 100; });
        facts::isUnlockRecorded.Answer(Unowned([this](int id) { return recorded.Contains(id); }));
    }

    // The bake follows each row at once, so a test may add further rows between its checks.
    static void AddRow(CityBtnUnlockDefine row) {
        TabtoyLoader::Config().CityBtnUnlock.Add(Share(std::move(row)));
        TabtoyLoaderExtension::Bake();
    }

    // Empty means that the level is not known, and a level condition then fails.
    std::optional<int> level = 9;
    int rank = 0;
    HashSet<int> done;
    int currentQuest = 0;
    int questState = 0;
    HashSet<int> recorded;
};

TEST_F(Unlocking, ARowOpensByAllOfConOrOneOfOrCon) {
    struct Case {
        std::string con;
        std::string orCon;
        bool atLevel9;
        bool atLevel10;
    };
    // Type 2 compares the lord's level, type 1 asks for a finished quest and type 4 for a rank. In
    // con one failing piece locks the row, and so do the blank after a trailing bar and the type
    // x; a third part, as in 2:10:99, is ignored. A row with no condition at all stays locked.
    const Case cases[] = {
        {"2:10", "", false, true},      {"", "2:10|1:1001", false, true},
        {"2:10|", "", false, false},    {"2:10:99", "", false, true},
        {"2:10|4:3", "", false, false}, {"2:9|x:1", "", false, false},
        {"", "", false, false},         {"2:abc", "", true, true},
    };
    // The ids count up from 901, so the checks after the loop can name the first two rows as 901
    // and 902.
    int id = 900;
    for (const Case& row : cases) {
        AddRow({.id = ++id, .con = row.con, .orCon = row.orCon});
        level = 9;
        EXPECT_EQ(IsUnlockId(id), row.atLevel9) << row.con << " / " << row.orCon;
        level = 10;
        EXPECT_EQ(IsUnlockId(id), row.atLevel10) << row.con << " / " << row.orCon;
    }

    // Scripts may answer the types that the table does not know.
    AddRow({.id = 950, .con = "9:4"});
    EXPECT_FALSE(IsUnlockId(950));
    // The script gets the condition already split at the colon, so index 1 is the value as text.
    // It is asked at the time of the check: the row opens without another bake.
    ScriptSlots::Set("UIBtnUnlockUtils.IsHotFixCondition", [](List<Any> arguments) {
        return Any(arguments[0].As<List<Any>>()[1].As<std::string>() == "4");
    });
    EXPECT_TRUE(IsUnlockId(950));

    done.Add(1001);
    // Level 9 still misses 2:10, so it is the finished quest 1001 alone that opens row 902.
    level = 9;
    EXPECT_TRUE(IsUnlockId(902));
    level = std::nullopt;
    EXPECT_FALSE(IsUnlockId(901));
}

TEST_F(Unlocking, TheServerTheBuildAndTheChapterHaveTheirSay) {
    level = 30;
    // Level 30 meets con, but conServer keeps the row locked until the server has recorded its id.
    AddRow({.id = 901, .con = "2:10", .conServer = 1});
    EXPECT_FALSE(IsUnlockId(901));
    recorded.Add(901);
    EXPECT_TRUE(IsUnlockId(901));
    // The build's list outranks the record: the row is locked again and IsCommonCondition fails
    // with it, while IsCommonUnlock still holds.
    AppSettings::Value().LockMaincityBtnId = {901};
    EXPECT_FALSE(IsUnlockId(901));
    EXPECT_TRUE(IsCommonUnlock(TabtoyLoaderExtension::ToCityBtnUnlockDefine(901)));
    EXPECT_FALSE(IsCommonCondition(TabtoyLoaderExtension::ToCityBtnUnlockDefine(901)));

    // chapterCon is met while quest 1001 is in state 1 and also once it is finished, when it is no
    // longer the current quest. It comes on top of con: at level 5 the row is locked again.
    AddRow({.id = 902, .chapterCon = "1001:1", .con = "2:10"});
    EXPECT_FALSE(IsUnlockId(902));
    currentQuest = 1001;
    questState = 1;
    EXPECT_TRUE(IsUnlockId(902));
    currentQuest = 0;
    done.Add(1001);
    EXPECT_TRUE(IsUnlockId(902));
    level = 5;
    EXPECT_FALSE(IsUnlockId(902));

    // An id without a row counts as locked.
    EXPECT_FALSE(IsUnlockId(12345));
}

TEST_F(Unlocking, TheDescriptionTellsWhatIsMissing) {
    const auto red = [](std::string_view text) {
        return ColorUtils::withColor(text, ColorUtils::RED);
    };
    // These rows give the rank and the quest the names that appear below as No and Yes. Rank 903
    // and unlock row 903 share only the number; they live in different tables.
    TabtoyLoader::Config().GuanZhi.Add(Share(GuanZhiDefine{.id = 903, .nameId = 90002}));
    TabtoyLoader::Config().Quests.Add(Share(QuestsDefine{.id = 1099, .descId = 90001}));
    AddRow({.id = 901, .con = "2:10|4:903", .orCon = "2:1"});
    AddRow({.id = 902, .con = "5:12"});
    AddRow({.id = 903, .chapterCon = "1099:2", .con = "2:10"});
    AddRow({.id = 904, .con = "3:2005"});

    // At level 9 and rank 0 both parts of con are missing and each gets its sentence; orCon adds
    // none.
    EXPECT_EQ(GetDesc(901),
              "Requires lord level " + red("10") + ".Requires the rank of " + red("No") + ".");
    // A type without a sentence of its own gives an empty text, as does a null row at the end.
    EXPECT_EQ(GetDesc(902), "");
    // The chapter is told first and alone, although level 9 misses 2:10 too.
    EXPECT_EQ(GetDesc(903), "Reach chapter 10: " + red("Yes") + ".");
    // 2005 holds two things: the leading 2 gives the name Heroic and the 5 is the stage.
    EXPECT_EQ(GetDesc(904), "Clear the " + red("Heroic") + " challenge, stage " + red("5") + ".");
    EXPECT_EQ(GetDesc(Ref<CityBtnUnlockData>()), "");
}

TEST_F(Unlocking, AGuardedWindowIsRefusedWithItsTipUntilTheLevelIsReached) {
    // Two rows guard the same window, and the one that is met does not outweigh the one that is
    // not. The third row is met as well, so AskWithImgWindow is refused by LockWindow alone.
    AddRow({.id = 901, .con = "2:10", .winName = "MessageBoxWindow"});
    AddRow({.id = 902, .con = "2:1", .winName = "MessageBoxWindow"});
    AddRow({.id = 903, .con = "2:1", .winName = "AskWithImgWindow"});
    AppSettings::Value().LockWindow = {"AskWithImgWindow"};
    // Init comes after the rows and the list are in place. The level is read when a window is
    // opened, so raising it later needs no second Init.
    WindowsConditionRegister::Init();
    UIManager& windows = UIManager::Instance();

    EXPECT_FALSE(windows.OpenWindow<MessageBoxWindow>());
    Pilot::Expect("~\"Requires lord level\"");
    EXPECT_EQ(windows.WindowCount(), 0);
    EXPECT_FALSE(windows.OpenWindowReturnWin("AskWithImgWindow"));
    Pilot::Expect("\"This is not open yet.\"");

    level = 10;
    EXPECT_TRUE(windows.OpenWindow<MessageBoxWindow>());
    // No row names this window, so it opens freely.
    EXPECT_TRUE(windows.OpenWindow<MsgWindow>());
}

// Its dialogue and the tutorial of its jump run first, once, before the server records it.
TEST_F(Unlocking, ThePlayerIsToldOfAFunctionOnceAndTheServerRecordsIt) {
    AddRow({.id = 901, .con = "2:1", .dialog = 77, .go = "6:12"});
    AddRow({.id = 902, .con = "2:1", .go = "6:12:3"});
    List<std::string> happened;
    // Adding the id to recorded is what the second call for 901 finds through isUnlockRecorded;
    // without it the dialogue would play again.
    facts::recordUnlock.Answer(Unowned([&](int id) {
        happened.Add(Format("recorded {0}", id));
        recorded.Add(id);
        return Tasks::FromResult(true);
    }));
    facts::startGuide.Answer(Unowned([&](int type) {
        happened.Add(Format("guide {0}", type));
        return Tasks::Completed();
    }));
    facts::playDialogue.Answer(Unowned([&](int dialog, float, List<std::string>) {
        happened.Add(Format("dialogue {0}", dialog));
        return Tasks::FromResult(std::optional<int>());
    }));
    Pilot::Await(UIUtils::ShowFirstDialog(901));
    Pilot::Await(UIUtils::ShowFirstDialog(901));
    // A jump of three parts starts no tutorial.
    Pilot::Await(UIUtils::ShowFirstDialog(902));
    // One shared list shows the order as well as the count: the record comes last, after the
    // dialogue and the tutorial have ended.
    EXPECT_EQ(happened,
              (List<std::string>{"dialogue 77", "guide 12", "recorded 901", "recorded 902"}));
}

// A dialogue that nobody plays, or that ends without a choice, answers -1.
TEST_F(Unlocking, ADialogueGivesTheAnswerChosenOrMinusOne) {
    EXPECT_EQ(Pilot::Await(UIUtils::ShowDialog(5)), -1);
    // The answer is the number of arguments, so the 2 below proves that they reach the player of
    // the dialogue. Dialogue 6 ends without a choice.
    facts::playDialogue.Answer(Unowned([](int dialog, float, List<std::string> args) {
        return Tasks::FromResult(dialog == 5 ? std::optional<int>(static_cast<int>(args.Count()))
                                             : std::nullopt);
    }));
    EXPECT_EQ(Pilot::Await(UIUtils::ShowDialog(5, 0, {"a", "b"})), 2);
    EXPECT_EQ(Pilot::Await(UIUtils::ShowDialog(6)), -1);
}

using UnlockPreview = StageTest;

TEST_F(UnlockPreview, EntriesPopInOneByOneBehindTheMaskAndATapEndsTheWait) {
    // The task is kept and not awaited here, as it ends only when the window goes; the window
    // itself can be found right after the call.
    const Task<> shown = OpenUnlockShowWindow(List<int>{5, 7, 26}.Select([](int id) {
        return TabtoyLoaderExtension::ToCityBtnUnlockData(id);
    }),
                                              true);
    const auto window = UIManager::Instance().FindWindow<UnlockBtnWindow>();
    ASSERT_TRUE(window);
    const auto scales = [&] {
        return window->grid->ItemUsed.Select([](const Handle<Node>& copy) {
            return copy->GetComponent<UnlockBtnShowItem>()->data.Root->LocalScale().x;
        });
    };
    EXPECT_EQ(scales(), (List<float>{0, 0, 0}));
    EXPECT_TRUE(window->maskObj->ActiveSelf());
    // The entries are staggered: by 0.6 s the first has its full size and the third has not begun.
    // The mask is still up at 0.9 s and gone by 1.2 s, when the last entry has finished.
    Pilot::Wait(0.6F);
    EXPECT_EQ(scales()[0], 1);
    EXPECT_EQ(scales()[2], 0);
    Pilot::Wait(0.3F);
    EXPECT_TRUE(window->maskObj->ActiveSelf());
    Pilot::Wait(0.3F);
    EXPECT_FALSE(window->maskObj->ActiveSelf());
    EXPECT_EQ(scales(), (List<float>{1, 1, 1}));

    // The tap comes after the mask has gone; it closes the window, and that completes the task.
    Pilot::Tap("~\"Wishing Well\"");
    Pilot::Await(shown);
    EXPECT_EQ(UIManager::Instance().WindowCount(), 0);
}

TEST_F(UnlockPreview, ClosingItOtherwiseEndsTheWaitToo) {
    // Neither way of closing goes through the window's own tap, so a caller that awaits the task
    // would hang if only the tap completed it.
    const Task<> backed = OpenUnlockShowWindow(20, false);
    Pilot::Expect("\"Ruins\"");
    // What the back key does.
    UIManager::Instance().ReturnPeekWin()->FinishWindow();
    Pilot::Await(backed);

    const Task<> cleared = OpenUnlockShowWindow(20, false);
    Pilot::Expect("\"Ruins\"");
    UIManager::Instance().FinishAllWindow();
    Pilot::Await(cleared);

    // An id without a row leaves nothing to show: the task ends by itself and no window is opened.
    Pilot::Await(OpenUnlockShowWindow(12345, true));
    Pilot::Step();
    EXPECT_EQ(UIManager::Instance().WindowCount(), 0);
}

}  // namespace
}  // namespace r47
