/*
 * Checks the guild's science window: which state each science shows, how donations and points are
 * counted, and who may start a research. The fixture awaits the science list before it opens the
 * window, and the tests then push single sciences and read the cells, which redraw by themselves.
 */
#include "engine/canvas/label.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_science_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

struct ScienceWindow : GameTest {
    ScienceWindow() {
        Enter<PlayerManager, GangManager>();
        Manager<GangManager>().EnterGangWindow(true);
        Pilot::Wait(1);
        Pilot::Await(Manager<GangManager>().GetGangScienceList());
        window = UIManager::Instance().OpenWindow<GangScienceWindow>();
        window->ShowData();
        Pilot::Wait(1);
    }

    // Gives null when the row is not among those shown, so callers check the cell before they use
    // it.
    Handle<GangScienceListItem> Cell(int index) const {
        const Handle<ListRow> row = window->view->ShownRow(index);
        return row ? row->node()->GetComponentInChildren<GangScienceListItem>() : nullptr;
    }

    Handle<GangScienceWindow> window;
};

TEST_F(ScienceWindow, EachScienceShowsWhatItWaitsFor) {
    ASSERT_TRUE(window);
    EXPECT_EQ(window->selectIndex, 0) << "the second stage waits for logging";
    EXPECT_EQ(window->donateCount->Text(), "8/10");
    ASSERT_TRUE(Cell(0) && Cell(1));
    EXPECT_EQ(Cell(0)->select_->index, 8) << "farming is at its top";
    EXPECT_FALSE(Cell(0)->nextObj->ActiveSelf());
    EXPECT_EQ(Cell(1)->select_->index, 1);
    EXPECT_EQ(Cell(1)->con->Text(), "270/300");
    // Both numbers overshoot on purpose. 12 donations of 10 would leave -2 and are shown as 0, and
    // 330 points of 300 are shown as 300.
    Push(wire::SC_GangScienceOne{
        .jxNum = 12,
        .jxMax = 10,
        .science = Share(wire::GangScience{.id = 2, .lv = 1, .currJifen = 330})});
    EXPECT_EQ(window->donateCount->Text(), "0/10") << "never fewer than none left";
    EXPECT_EQ(Cell(1)->select_->index, 2) << "enough points: the research";
    EXPECT_EQ(Cell(1)->con->Text(), "300/300");
    window->ToggleGroup("2");
    EXPECT_EQ(window->selectIndex, 0) << "a locked stage keeps the list where it was";
}

TEST_F(ScienceWindow, AResearchThatEndsRaisesTheLevelAtOnce) {
    ASSERT_TRUE(window);
    // The end lies three seconds ahead and the wait is four, so the level has to rise from 1 to 2
    // without another push from the test.
    Push(wire::SC_GangScienceOne{
        .jxNum = 2,
        .jxMax = 10,
        .science = Share(wire::GangScience{
            .id = 2, .lv = 1, .endTime = UIUtils::ClientTimeMillisecond() + 3000})});
    ASSERT_TRUE(Cell(1));
    EXPECT_EQ(Cell(1)->select_->index, 4);
    Pilot::Wait(4);
    // The list is keyed by the science's id, 2, while Cell(1) counts rows from 0; both mean the
    // same science.
    EXPECT_EQ(Manager<GangManager>().gangScienceList[2]->lv, 2);
    EXPECT_EQ(Cell(1)->lv->Text(), "2/3");
}

TEST_F(ScienceWindow, AMemberWithoutTheRightGetsATipAndNoQuestion) {
    ASSERT_TRUE(window);
    // Duty 8 lacks the right to research, so the call must stop before its question opens.
    Manager<GangManager>().mainData->duty = 8;
    ASSERT_TRUE(Cell(1));
    Cell(1)->WaitingResearch();
    Pilot::Wait(1);
    EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow"));
}

}  // namespace
}  // namespace r47
