/*
 * Checks the guild's history: how one record becomes a line of text, and how the window divides
 * the records between its tabs. The text is tested as a plain function. The window test goes
 * through the guild's main view, whose button asks for the records page by page before the window
 * shows them.
 */
#include "engine/widgets/recycling_list.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_history_window.h"
#include "game/guild/windows/gang_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct GuildHistory : GameTest {
    GuildHistory() { Enter<PlayerManager, GangManager>(); }
};

// Parameters fill the numbered places of the record's tip and spare ones are ignored. An opening
// angle bracket in a parameter is replaced by a similar sign, so a player's name cannot start a
// tag of its own.
TEST_F(GuildHistory, ARecordFillsItsTipAndKeepsPlayersWordsOutOfTheMarkUp) {
    EXPECT_EQ(GangHistoryText({.id = 5002, .parm = {"Xu Shu"}}),
              "<color=#9a3b1c>Xu Shu</color> joined the guild.");
    EXPECT_EQ(GangHistoryText({.id = 5002, .parm = {"Xu Shu", "spare"}}),
              "<color=#9a3b1c>Xu Shu</color> joined the guild.");
    EXPECT_EQ(GangHistoryText({.id = 5002, .parm = {"<color=red>Wei</color>"}}),
              "<color=#9a3b1c>\u2039color=red>Wei\u2039/color></color> joined the guild.");
    // Two places but one parameter: two errors are logged and the tip is returned with its places
    // unfilled. The errors are announced before the call that causes them.
    TestLog::ExpectError("times this week");
    TestLog::ExpectError("bad format");
    EXPECT_EQ(GangHistoryText({.id = 5001, .parm = {"Zhang Yide"}}),
              "<color=#9a3b1c>{0}</color> donated to the guild's research, {1} times this week.");
}

TEST_F(GuildHistory, TheTabsSplitTheRecordsByTheirGroup) {
    Manager<GangManager>().EnterGangWindow(true);
    Pilot::Wait(1);
    const Handle<GangWindow> panel = UIManager::Instance().FindWindow<GangWindow>();
    ASSERT_TRUE(panel);
    panel->mainView->HistoryBtn();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_GangHistory>().Count(), 3) << "the whole record, page by page";
    const Handle<GangHistoryWindow> window = UIManager::Instance().FindWindow<GangHistoryWindow>();
    ASSERT_TRUE(window);
    // The sample record: every third is a war, the others members' deeds.
    EXPECT_EQ(window->data.view->Count(), 8);
    // Of 12 records 4 are wars and 8 are deeds, so tab "1" shows 4 and tab "0" shows 8. Text that
    // is no number is tried right after "0" and leaves 8.
    for (const auto& [tab, count] :
         List<std::pair<std::string, int>>{{"1", 4}, {"0", 8}, {"x", 8}, {"2", 4}}) {
        window->ToggleGroup(tab);
        EXPECT_EQ(window->data.view->Count(), count) << tab;
    }
    // Asking a second time loads the same 12 records; added to the old ones they would make 24.
    panel->mainView->HistoryBtn();
    Pilot::Wait(1);
    EXPECT_EQ(Manager<GangManager>().historyList.Count(), 12) << "emptied before it is asked again";
}

}  // namespace
}  // namespace r47
