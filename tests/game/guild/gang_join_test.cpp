/*
 * Checks the way into a guild: the list of guilds to join, its search panel, the page for founding
 * a guild and the flag editor. The order of the list is tested as a plain comparison; the other
 * tests start as a lord without a guild, for whom the join window opens. Guilds arrive in pages
 * and are kept in the guild manager, and the join view shows a filtered and sorted selection of
 * them, split by whether the lord has applied. Several tests change a kept guild directly and then
 * check that the view follows when it is next filled.
 */
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/create_gang_view.h"
#include "game/guild/windows/editor_flag_window.h"
#include "game/guild/windows/gang_join_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

// Sets just the fields that the order looks at; the rest keep their defaults.
wire::GangBaseSideInfo Guild(int level, int power, int members, int limit) {
    return {.level = level, .allPower = power, .unitCurr = members, .unitMax = limit};
}

// Guilds with room come before full ones, then the higher level, then the greater power. Two full
// guilds compare false both ways, level 9 against level 1 included, so a sort treats them as
// equal. A comparison that called both sides smaller would break the order a sort relies on.
TEST(GangJoinOrder, OpenGuildsComeFirstByLevelAndPowerAndFullOnesAreAlike) {
    struct Case {
        wire::GangBaseSideInfo x;
        wire::GangBaseSideInfo y;
        bool before;
    };
    for (const auto& [x, y, before] : List<Case>{
             {Guild(1, 10, 5, 20), Guild(5, 90, 20, 20), true},
             {Guild(5, 90, 20, 20), Guild(1, 10, 5, 20), false},
             {Guild(3, 10, 5, 20), Guild(2, 90, 5, 20), true},
             {Guild(3, 90, 5, 20), Guild(3, 10, 5, 20), true},
             {Guild(3, 10, 5, 20), Guild(3, 10, 5, 20), false},
             {Guild(9, 90, 20, 20), Guild(1, 10, 20, 20), false},
             {Guild(1, 10, 20, 20), Guild(9, 90, 20, 20), false},
             // More members than the limit is full, not a third kind that breaks the order.
             {Guild(9, 90, 25, 20), Guild(1, 10, 20, 20), false},
             {Guild(1, 10, 5, 20), Guild(9, 90, 25, 20), true},
             {Guild(9, 90, 25, 20), Guild(1, 10, 5, 20), false},
         }) {
        EXPECT_EQ(GangJoinBefore(x, y), before)
            << x.level << "/" << x.unitCurr << " against " << y.level << "/" << y.unitCurr;
    }
}

struct JoinWindow : GameTest {
    JoinWindow() {
        Enter<PlayerManager, GangManager>("wanderer");
        // For a lord without a guild this leads to the join window, which opens once the first
        // page has come.
        Manager<GangManager>().EnterGangWindow(false);
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<GangJoinWindow>();
    }

    GangJoinView& Page() const { return *window->joinView; }

    // Reads the names in the order the page holds them, so comparing the result checks filter and
    // sorting at once.
    List<std::string> Shown() const {
        return Page().gangSideDatas.Select([](const auto& gang) { return gang->name; });
    }

    Handle<GangJoinWindow> window;
};

TEST_F(JoinWindow, TheFirstPageIsSortedAndTheTabsSplitItByApplication) {
    ASSERT_TRUE(window);
    EXPECT_EQ(Shown(), (List<std::string>{"Tigers of Jiangdong", "Wei Vanguard", "Yellow Sky",
                                          "Red Cliff", "Nanman Host"}));
    // Tab 1 holds the guilds applied to. None has been applied to yet, so the list is empty and
    // the banner and the button for applying to all are hidden with it.
    Page().data.toggleGroup->Select(1);
    EXPECT_TRUE(Shown().IsEmpty());
    EXPECT_TRUE(Page().data.noSelect->node()->ActiveSelf());
    EXPECT_EQ(Page().data.noSelect->index, 2) << "the applied tab's own empty text";
    EXPECT_FALSE(Page().data.bannerObj->ActiveSelf());
    EXPECT_FALSE(Page().data.oneKeyBtn->node()->ActiveSelf());
}

TEST_F(JoinWindow, AnotherPageJoinsTheShownTabFilteredAndSorted) {
    ASSERT_TRUE(window);
    // Marks the guild as applied to in the manager's own record; ShowTab then filters again and
    // leaves 4 of the first 5.
    Manager<GangManager>().gangSideDic.Values()[0]->state = 1;  // Tigers of Jiangdong
    Page().ShowTab();
    ASSERT_EQ(Shown().Count(), 4);
    Manager<GangManager>().GetGangListsOther();
    Settle();
    Pilot::Wait(1);
    // The next page starts at 5, after the first five guilds. With ten loaded and one applied to,
    // nine are shown.
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>().Last()->idx, 5);
    EXPECT_EQ(Shown().Count(), 9);
    EXPECT_FALSE(Shown().Contains("Tigers of Jiangdong")) << "applied to, it stays in its tab";
    EXPECT_EQ(Shown()[0], "Wei Vanguard");
    EXPECT_EQ(Shown().Last(), "Luoyang Guard") << "40 members of 35 is full, whatever its level";
}

TEST_F(JoinWindow, APageLoadedByPullingStaysInItsTab) {
    ASSERT_TRUE(window);
    GangJoinListView& list = *Page().data.view;
    // The list must be scrolled to its end and have rows on screen before a pull can load more.
    list.ScrollToEnd();
    Pilot::Wait(1);
    ASSERT_GE(list.ShownRows().Count(), 4);
    // Applied to meanwhile, with no page shown since.
    Manager<GangManager>().gangSideDic.Values()[0]->state = 1;  // Tigers of Jiangdong
    // The state of a finished pull is set by hand, so that letting go starts the load without a
    // simulated drag.
    list.mLoadingTipStatus = GangJoinListView::LoadingTipStatus::WaitRelease;
    list.OnListEndDrag();
    Settle();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>().Last()->idx, 5);
    // The state has to return to None, or the list would still count as loading and the next pull
    // could fail.
    EXPECT_EQ(list.mLoadingTipStatus, GangJoinListView::LoadingTipStatus::None);
    EXPECT_EQ(list.gangSideDatas.Count(), 9);
    EXPECT_FALSE(Shown().Contains("Tigers of Jiangdong")) << "the applied guild stays in its tab";
}

TEST_F(JoinWindow, TheConditionPanelRefusesABadRangeAndSearchesWithIt) {
    ASSERT_TRUE(window);
    Page().OnSearchCondition();
    GangSearchCondition& condition = *Page().data.conditionView;
    EXPECT_EQ(condition.level_max, 5) << "the rows of the level table";
    // The table ends at level 5, so 9 is refused and the lowest level stays 0. From 3, three steps
    // up give 4, 5 and 5 again.
    condition.OnInputLvChange("9");
    EXPECT_EQ(condition.level_min, 0);
    condition.OnInputLvChange("3");
    EXPECT_EQ(condition.level_min, 3);
    condition.OnBtnJia();
    condition.OnBtnJia();
    condition.OnBtnJia();
    EXPECT_EQ(condition.level_min, 5);
    EXPECT_EQ(condition.input_lv->Text(), "5");
    // An empty highest power becomes 0, which puts the lowest, 900, above it. The range is
    // refused, so the count below stays at the one request made on opening.
    condition.OnInputMinPower("900");
    condition.OnInputMaxPower("");
    EXPECT_EQ(condition.input_maxpower->Text(), "0");
    // With the panel already open, this second call tries to search instead of opening it.
    Page().OnSearchCondition();
    Settle();
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>().Count(), 1) << "a lowest power above the highest";
    condition.OnInputMaxPower("99999999");
    condition.OnInputLvChange("4");
    Page().SearchGangList();
    Settle();
    const Ref<wire::CS_GangAllJoin> asked = Sent<wire::CS_GangAllJoin>().Last();
    EXPECT_EQ(asked->minLevel, 4);
    // The highest level was not touched and goes out as the table's last level.
    EXPECT_EQ(asked->maxlevel, 5);
    EXPECT_EQ(asked->minPower, 900);
    EXPECT_EQ(asked->apply, 2);
}

// A typed lowest level is taken from 0 to the highest level of the table, both ends included; any
// other text keeps the level that stood and says the range.
TEST_F(JoinWindow, ATypedLevelIsTakenWithinTheTablesLevels) {
    ASSERT_TRUE(window);
    Page().OnSearchCondition();
    GangSearchCondition& condition = *Page().data.conditionView;
    ASSERT_EQ(condition.level_max, 5);
    // The rows build on each other: 6 is refused and keeps the 5 from the row before, and the last
    // three texts keep the 0 typed before them.
    for (const auto& [typed, level] : List<std::pair<std::string, int>>{
             {"2", 2}, {"5", 5}, {"6", 5}, {"0", 0}, {"-1", 0}, {"x", 0}, {"", 0}}) {
        condition.OnInputLvChange(typed);
        EXPECT_EQ(condition.level_min, level) << '"' << typed << '"';
    }
    Pilot::Expect(R"("Enter a level from 0 to 5.")");
}

TEST_F(JoinWindow, ACreationTappedTwiceIsSentOnceAndEmptyFieldsAreRefused) {
    ASSERT_TRUE(window);
    window->ShowCreate();
    Pilot::Wait(1);
    CreateGangView& page = *window->createView;
    page.Create();
    Settle();
    EXPECT_TRUE(Sent<wire::CS_GangCreate>().IsEmpty()) << "no name";
    page.data.nameInput->SetText("Shu Han");
    page.data.shortNameInput->SetText("S");
    page.data.contentInput->SetText("Loyal and brave.");
    page.Create();
    // The second tap comes before the first request has been answered, so it must be dropped while
    // that one is under way.
    page.Create();
    const List<Ref<wire::CS_GangCreate>> sent = Sent<wire::CS_GangCreate>();
    ASSERT_EQ(sent.Count(), 1);
    // The flag was not edited, so the request carries the one the page started with.
    EXPECT_EQ(sent[0]->flag->style, 3001);
    EXPECT_EQ(sent[0]->noticeSide, "Loyal and brave.");
}

// The marks and the notice's tip count 16-bit units, as the server does: an emoji is two.
TEST_F(JoinWindow, TheCreatePageMarksLengthsIn16BitUnits) {
    ASSERT_TRUE(window);
    window->ShowCreate();
    Pilot::Wait(1);
    CreateGangView& page = *window->createView;
    // Three emoji and a letter are 7 units and get mark 1, four emoji are 8 and get mark 2. The
    // seven Chinese characters take one unit each and again make 7, so the limit lies between 7
    // and 8 units however many signs are seen.
    for (const auto& [name, mark] : List<std::pair<std::string, int>>{
             {"", 0}, {"🐎🐎🐎a", 1}, {"🐎🐎🐎🐎", 2}, {"蜀漢興復天下同", 1}}) {
        page.data.nameInput->SetText(name);
        EXPECT_EQ(page.data.nameSelect->index, mark) << name;
    }
    // A single unit is marked, two are not; one emoji already counts as two.
    for (const auto& [shortName, mark] :
         List<std::pair<std::string, int>>{{"蜀", 1}, {"🐎", 0}, {"SH", 0}}) {
        page.data.shortNameInput->SetText(shortName);
        EXPECT_EQ(page.data.shortNameSelect->index, mark) << shortName;
    }
    // 18 plus 2 makes 20 units and passes; the next text has 19 plus 2, one too many.
    page.data.contentInput->SetText("Eighteen letters!!🐎");
    Pilot::Step();
    Pilot::ExpectGone(R"("A notice has at most 20 characters.")");
    page.data.contentInput->SetText("Nineteen characters🐎");
    Pilot::Expect(R"("A notice has at most 20 characters.")");
}

TEST_F(JoinWindow, TheFlagEditorReopenedKeepsOneCellForEachRow) {
    // The second round finds what the first left behind: cells that were not cleared would make 12
    // in place of 6.
    for (int open = 0; open < 2; ++open) {
        const auto editor = UIManager::Instance().OpenWindow<EditorFlagWindow>(PopUp);
        ASSERT_TRUE(editor);
        editor->Show(Share(wire::FlagData{.colour = 1003, .picture = 2002, .style = 3002}), {});
        EXPECT_EQ(editor->colorList.Count(), 6);
        EXPECT_EQ(editor->colorTemplateParent->ChildCount(), 6);
        // The flag's ids are turned into positions in the rows: colour 1003 is the third colour,
        // index 2, and picture 2002 the second picture, index 1. The chosen colour's cell is shown
        // larger.
        EXPECT_EQ(editor->selectColorIndex, 2);
        EXPECT_EQ(editor->selectFlagIndex, 1);
        EXPECT_EQ(editor->colorList[2]->LocalScale().x, 1.3F);
        Ref<wire::FlagData> chosen;
        editor->CallBack = {editor, [&](Ref<wire::FlagData> flag) { chosen = flag; }};
        // Nothing was changed in between, so confirming has to turn the positions back into the
        // same three ids.
        editor->ConfirmClick();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->colour, 1003);
        EXPECT_EQ(chosen->picture, 2002);
        EXPECT_EQ(chosen->style, 3002);
    }
}

}  // namespace
}  // namespace r47
