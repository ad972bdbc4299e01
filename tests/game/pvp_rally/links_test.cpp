/*
 * Follows chat links from their raw text to the window they open. HrefHub takes the word before
 * the bar as the kind of link and the parts after it, split by colons, as its numbers. Good links
 * ask the server and open the rally or team window, while broken ones stop at a tip.
 */
#include "game/common/chat/href_hub.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/common/pvp/team_manager.h"
#include "game/pvp/rally/windows/mass_info_window.h"
#include "game/pvp/rally/windows/team_info_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct RallyLinks : GameTest {
    RallyLinks() { Enter<PlayerManager, MassManager, TeamManager, WarningTowerManager>(); }
};

// Other players write these links: a part that is no number leads nowhere, with the link's tip.
TEST_F(RallyLinks, APartThatIsNoNumberGivesTheLinksTip) {
    for (const auto& [href, tip] : List<std::pair<std::string, std::string>>{
             {"mass|40002:one:8101", "rally can no longer"},
             {"mass|x:1:99999999999999999999", "rally can no longer"},
             {"help|30088:3:", "call for help has ended"},
             {"joinTeam|", "team can no longer"},
             {"joinTeam|team", "team can no longer"}}) {
        HrefHub::GoOut(href);
        Pilot::Expect(Format("~\"{0}\"", tip));
        // Two links in a row may give the same tip, so the old one must be gone before the next is
        // looked for.
        Pilot::Wait(3);
        Pilot::ExpectGone(Format("~\"{0}\"", tip));
    }
    // The broken links are turned away before any request goes out, not by the server's answer.
    EXPECT_TRUE(Sent<wire::CS_MassInfo>().IsEmpty());
    EXPECT_TRUE(Sent<wire::CS_TeamInfo>().IsEmpty());
    EXPECT_TRUE(Sent<wire::CS_WarnHelpInfoMore>().IsEmpty());
}

TEST_F(RallyLinks, WholeNumbersOpenTheRallyTheCallForHelpAndTheTeam) {
    HrefHub::GoOut("mass|40002:1:8101");
    Pilot::Wait(1);
    ASSERT_TRUE(UIManager::Instance().FindWindow<MassInfoWindow>());
    EXPECT_TRUE(UIManager::Instance().FindWindow<MassInfoWindow>()->isMass);
    HrefHub::GoOut("help|30088:3:2");
    Pilot::Wait(1);
    // A call for help uses the same kind of window, with isMass off.
    EXPECT_FALSE(UIManager::Instance().FindWindow<MassInfoWindow>()->isMass);
    HrefHub::GoOut("joinTeam|9001:Dragon");
    Pilot::Wait(1);
    const Handle<TeamInfoWindow> team = UIManager::Instance().FindWindow<TeamInfoWindow>();
    ASSERT_TRUE(team);
    EXPECT_EQ(team->teamData->baseInfo->teamId, 9001);
}

}  // namespace
}  // namespace r47
