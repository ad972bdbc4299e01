/*
 * Checks how a ranking reply is turned into brackets of places, how a lord's name is escaped for
 * rich text, and what the activity window draws when a reply comes late. The fixture enters a game
 * with the managers that the rankings and the window use. Some tests write rankingData or
 * curDefine directly and then call the method under test, while others open the window or ask the
 * server, so the whole path from request to drawn list is covered as well.
 */
#include "config/table_lookups.h"
#include "engine/canvas/label.h"
#include "game/activity/common_activity_manager.h"
#include "game/activity/merge_activity_manager.h"
#include "game/activity/windows/merge_activity_window.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

MergeActivityManager& Merge() { return Manager<MergeActivityManager>(); }

struct MergedRealms : GameTest {
    MergedRealms() {
        Enter<PlayerManager, ItemManager, DropManager, ActivityManager, CommonActivityManager,
              MergeActivityManager>();
    }
};

TEST_F(MergedRealms, EachBracketHoldsEveryRankOfItNamedWhereAHolderIs) {
    Merge().rankingData = Share(wire::SC_RankingActivityInfo{
        .rlist = {Share(wire::RankList{.rankId = 7, .name = "Liu Xuande"}),
                  Share(wire::RankList{.rankId = 25, .name = "Nobody"})}});
    Merge().SetRankingDic(TabtoyLoaderExtension::ToActivityDefine(223));
    // A bracket's key is its first place: key 4 with 7 entries covers places 4 to 10, so rank 7
    // stands at index 7 - 4 = 3. Key 11 covers 11 to 20, which leaves rank 25 outside.
    EXPECT_EQ(Merge().rankingDic.Keys(), (List<int>{1, 2, 3, 4, 11}));
    const List<Ref<wire::RankList>>& middle = Merge().rankingDic[4];
    EXPECT_EQ(middle.Count(), 7);
    EXPECT_EQ(middle[3]->name, "Liu Xuande");
    EXPECT_EQ(Merge().rankingDic[11].Count(), 10);

    // The error has to be announced before the call that logs it.
    TestLog::ExpectError("rankingData is null");
    Merge().rankingData = nullptr;
    Merge().SetRankingDic(TabtoyLoaderExtension::ToActivityDefine(223));
    // A failed build leaves an empty dictionary, not the brackets of the call before.
    EXPECT_TRUE(Merge().rankingDic.IsEmpty());
}

TEST_F(MergedRealms, ANameKeepsItsMarkUpToItself) {
    EXPECT_EQ(MergeRankName("Cao</color><size=90>"),
              "<color=#FFDF95>Cao\uFF1C/color>\uFF1Csize=90></color>");
    // An empty name gets a placeholder with its own size, placed right after the opening colour
    // tag.
    EXPECT_EQ(MergeRankName("").find("<size=17>"), std::string("<color=#E0D5BB>").size());
}

TEST_F(MergedRealms, ARankingAnsweredAfterTheTabChangedIsNotDrawnUnderTheNewTab) {
    const auto window = UIManager::Instance().OpenWindow<MergeActivityWindow>(PopUp);
    Pilot::Await(window->InitTab());
    ASSERT_EQ(window->curDefine->id, 222);
    EXPECT_TRUE(window->ui.myTaskInfo->ActiveSelf());

    const Ref<ActivityDefine> ranking = TabtoyLoaderExtension::ToActivityDefine(223);
    // The task is kept without being awaited, so the tab can change back to 222 while the ranking
    // is still on its way.
    const Task<> late = window->OnClick_SwitchTab(ranking);
    window->curDefine = TabtoyLoaderExtension::ToActivityDefine(222);
    Pilot::Await(late);
    EXPECT_TRUE(window->ui.taskListView->node()->ActiveSelf()) << "the tasks stay shown";
    EXPECT_FALSE(window->ui.rankListView->node()->ActiveSelf());

    Pilot::Await(window->OnClick_SwitchTab(ranking));
    EXPECT_TRUE(window->ui.rankListView->node()->ActiveSelf());
    EXPECT_EQ(window->ui.myRanking->Text(), "My rank: 7");
}

// The stand-in's ranking places the sample lord seventh with his score, and a new lord nowhere.
TEST_F(MergedRealms, TheServerRanksANewLordNowhereWhereTheSampleLordIsSeventh) {
    // A missing reply gives -1, which can't be mistaken for the 0 of a lord without a place.
    const auto mine = [] {
        const Ref<wire::SC_RankingActivityInfo> ranking = Pilot::Await(Merge().GetRankingData(223));
        EXPECT_TRUE(ranking);
        return std::tuple(ranking ? ranking->myRank : -1,
                          ranking ? static_cast<int>(ranking->myVue) : -1);
    };
    EXPECT_EQ(mine(), std::tuple(7, 1800));
    Enter<PlayerManager, ItemManager, DropManager, ActivityManager, CommonActivityManager,
          MergeActivityManager>("new lord");
    EXPECT_EQ(mine(), std::tuple(0, 0));
}

}  // namespace
}  // namespace r47
