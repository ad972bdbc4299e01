/*
 * Opens the guild's quest window and checks its tabs, its claim of an honour chest, the reading of
 * resource strings and the request that sends a general to help. The window needs the guild, quest
 * and achievement managers together, because its first tab shows honours and the others quests, so
 * the fixture enters with them all. The resource test stands apart and needs no session.
 */
#include "game/common/facts.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/quests/guild/gang_quests_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct GuildQuests : GameTest {
    GuildQuests() {
        Enter<PlayerManager, ItemManager, DropManager, GangManager, QuestsManager,
              AchievementManager>();
    }
};

// An entry is read as a prefix, an underscore, an item id, a colon and a count: gang_21:30 gives
// {21, 30}. The prefix itself is dropped, and a space after a comma does no harm. An entry without
// the prefix, such as 13:20, yields nothing, as does an empty string.
TEST(GuildResources, AQuestsDataGivesItsItemsAndCountsInOrder) {
    EXPECT_EQ(GangResourceWindow::Resources("res_13:20000, res_14:500,gang_21:30"),
              (List<IntPair>{{13, 20000}, {14, 500}, {21, 30}}));
    EXPECT_EQ(GangResourceWindow::Resources(""), List<IntPair>());
    EXPECT_EQ(GangResourceWindow::Resources("13:20"), List<IntPair>());
}

TEST_F(GuildQuests, TheHonoursShowFirstAndEachQuestTabItsKind) {
    Jumps::Open("OpenGangQuestsWindow");
    Pilot::Wait(0.5F);
    const Handle<GangQuestsWindow> window = UIManager::Instance().FindWindow<GangQuestsWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentType, GangQuestsWindow::HonorTab);
    EXPECT_TRUE(window->honorQuests->ActiveInHierarchy());
    // Tab numbers and quest kinds run in opposite order, tab 1 showing kind 5 and tab 2 kind 4, so
    // the two must not be used for one another.
    for (const auto& [tab, kind] : List<IntPair>{{1, 5}, {2, 4}}) {
        window->toggleGroup->Select(tab);
        Settle();
        EXPECT_FALSE(window->honorQuests->ActiveInHierarchy());
        EXPECT_EQ(window->questsView->questsType, kind);
        EXPECT_EQ(window->questsView->listView->lists.Count(), 2);
    }
}

TEST_F(GuildQuests, AnHonoursChestTappedTwiceIsClaimedOnce) {
    Jumps::Open("OpenGangQuestsWindow");
    Pilot::Wait(0.5F);
    const Handle<GangQuestsWindow> window = UIManager::Instance().FindWindow<GangQuestsWindow>();
    ASSERT_TRUE(window);
    // Chooses step 10 of honour 401 as the reward to claim. The two claims below overlap, and the
    // second must find the first still waiting.
    window->ShowReward(nullptr, 401, 10, true);
    [[maybe_unused]] const Task<> first = window->Recieve({});
    [[maybe_unused]] const Task<> second = window->Recieve({});
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_HonorAward>().Count(), 1);
}

// The hero is the message's third field, as the server reads it.
TEST_F(GuildQuests, AGeneralSentToHelpNamesTheQuestAndTheHero) {
    EXPECT_TRUE(Pilot::Await(facts::gangHeroHelp(64002, 1003)));
    const List<Ref<wire::CS_GangJlxz>> sent = Sent<wire::CS_GangJlxz>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->questId, 64002);
    EXPECT_EQ(sent[0]->heroId, 1003);
    // The same quest and hero a second time is refused, and the caller learns it from the false
    // result.
    EXPECT_FALSE(Pilot::Await(facts::gangHeroHelp(64002, 1003)));
}

}  // namespace
}  // namespace r47
