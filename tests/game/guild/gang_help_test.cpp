/*
 * Checks the guild help window: giving help to one member or to all, the honour bar, and what
 * happens to a lord without a guild. Two fixtures reach the window by different ways, one through
 * the button of the guild's main view, the other by opening it directly as a lord outside any
 * guild. Help goes out as a request, the server's answer changes the number of open requests, and
 * that change makes the window ask for its list again. The tests therefore compare counts of sent
 * messages before and after a step.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_help_window.h"
#include "game/guild/windows/gang_join_window.h"
#include "game/guild/windows/gang_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct GuildHelp : GameTest {
    GuildHelp() {
        Enter<PlayerManager, GangManager>();
        Manager<GangManager>().EnterGangWindow(true);
        Pilot::Wait(1);
        // The button lives on the main view, so the guild window must be open before it can be
        // pressed; each step waits for the window it opens.
        UIManager::Instance().FindWindow<GangWindow>()->mainView->TopBtn();
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<GangHelpWindow>();
    }

    Handle<GangHelpWindow> window;
};

TEST_F(GuildHelp, HelpingOneSendsItsRequestAsReceivedAndTheStaleListIsAskedAgain) {
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->otherNoObj->ActiveSelf());
    EXPECT_TRUE(window->selfNoObj->ActiveSelf()) << "the lord has asked for nothing";
    EXPECT_EQ(window->progress->Text(), "40/200");
    const Handle<ListRow> row = window->otherListView->ShownRow(1);
    ASSERT_TRUE(row);
    const Handle<GangHelpListItemOther> item = row->node()->GetComponent<GangHelpListItemOther>();
    EXPECT_EQ(item->content->Text(), "Level 4: Infantry drill");
    // Opening the window has already asked for the list, so later counts are measured against this
    // number.
    const int asked = Sent<wire::CS_GangHelpInfo>().Count();
    item->OnBtnClick();
    Pilot::Wait(1);
    const List<Ref<wire::CS_GangHelp>> sent = Sent<wire::CS_GangHelp>();
    ASSERT_EQ(sent.Count(), 1);
    // Operation 3 helps one request and names it by player, type and id just as the list gave
    // them; operation 2 below helps all and leaves those fields at 0.
    EXPECT_EQ(sent[0]->oper, 3);
    EXPECT_EQ(sent[0]->playerId, 9111);
    EXPECT_EQ(sent[0]->type, 2);
    EXPECT_EQ(sent[0]->id, 31);
    EXPECT_EQ(Sent<wire::CS_GangHelpInfo>().Count(), asked + 1) << "a new count makes it stale";
    EXPECT_EQ(window->otherListView->Count(), 1);

    // One request is left after the help above, so a push of 1 repeats the known count and must
    // not cause another query.
    Push(wire::SC_GangHelpSize{.num = 1});
    EXPECT_EQ(Sent<wire::CS_GangHelpInfo>().Count(), asked + 1) << "the same count is no news";

    window->OneKeyBtn();
    Pilot::Wait(1);
    const Ref<wire::CS_GangHelp> all = Sent<wire::CS_GangHelp>().Last();
    EXPECT_EQ(all->oper, 2);
    EXPECT_EQ(all->playerId, 0);
    EXPECT_EQ(all->type + all->id, 0);
    EXPECT_TRUE(window->otherNoObj->ActiveSelf());
}

TEST_F(GuildHelp, BarsStayInBoundsWhateverTheMaximum) {
    ASSERT_TRUE(window);
    // Honour of 300 out of 200 is cut to the maximum in both text and bar. The helped player's row
    // comes without a maximum, which must not upset the filling of the list.
    Push(wire::SC_GangHelpInfo{
        .currHonor = 300,
        .maxHonor = 200,
        .otherInfo = {Share(wire::GangHelpBeInfo{.playerName = "Jian", .currNum = 2})}});
    EXPECT_EQ(window->progress->Text(), "200/200");
    EXPECT_EQ(window->slider->FillAmount(), 1.0F);
    // A maximum of 0 gives an empty bar instead of a division by zero.
    Push(wire::SC_GangHelpInfo{.currHonor = 5, .maxHonor = 0});
    EXPECT_EQ(window->slider->FillAmount(), 0.0F);
    EXPECT_EQ(HelpShare(2, 0), 0.0F);
    EXPECT_EQ(HelpShare(3, 10), 0.3F);
}

struct GuildHelpByName : GameTest {
    GuildHelpByName() { Enter<PlayerManager, GangManager>("wanderer"); }

    // Plays the opening by name in two steps: the window is opened first and then called with no
    // parameters.
    static Handle<GangHelpWindow> OpenByName() {
        const Handle<GangHelpWindow> window = UIManager::Instance().OpenWindow<GangHelpWindow>();
        window->DynamicCall({});
        return window;
    }
};

// A lord without a guild is shown the join list in its place; while that list does not come, the
// help window stays open, unfilled.
TEST_F(GuildHelpByName, GivesWayToTheJoinListOnlyOnceItCame) {
    // The server keeps back its answer to the join list, so the request goes out but nothing
    // comes.
    Stage::Server().withheld.Add(wire::CS_GangAllJoin::Type.msgId);
    const Handle<GangHelpWindow> unanswered = OpenByName();
    // The long wait shows that the window really stays and is not just slow to give way.
    Pilot::Wait(30);
    EXPECT_EQ(Sent<wire::CS_GangAllJoin>().Count(), 1);
    EXPECT_TRUE(UIManager::Instance().FindWindow<GangHelpWindow>());
    EXPECT_FALSE(UIManager::Instance().FindWindow<GangJoinWindow>());
    EXPECT_TRUE(Sent<wire::CS_GangHelpInfo>().IsEmpty());
    // The first window is closed, or the search at the end could find it in place of the second
    // one.
    unanswered->FinishWindow();
    Pilot::Step(2);

    Stage::Server().withheld.Clear();
    OpenByName();
    Pilot::Wait(1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<GangHelpWindow>());
    EXPECT_TRUE(UIManager::Instance().FindWindow<GangJoinWindow>());
}

}  // namespace
}  // namespace r47
