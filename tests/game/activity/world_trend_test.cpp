/*
 * Tests the ranking window: the items shown for each bracket and the line with the player's own
 * place. One test fixes the place by answering the rank request itself, the other leaves the
 * answer to the server and enters as two different users. In both, Show comes first and Settle
 * second, since the line is read after the answer is in.
 */
#include "game/activity/windows/world_trend.h"

#include "engine/canvas/label.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/player_manager.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct WorldTrend : GameTest {
    WorldTrend() { Enter<PlayerManager, ItemManager, ActivityManager>(); }

    void Place(int index) {
        // The index is captured by value because the handler runs after Place has returned.
        // Returning false passes other messages on to the server, and true marks the request as
        // answered.
        Session().server->intercept = Unowned([index](sandbox::Session& session, AnyMessage m) {
            if (!m.Is<wire::CS_GetMyRank>()) {
                return false;
            }
            session.Push(wire::SC_GetMyRank{.index = index});
            return true;
        });
    }

    static int Shown(const Handle<WorldTrendRankElement>& row) {
        return row->node()->GetComponentsInChildren<ItemShowView>().Count();
    }
};

TEST_F(WorldTrend, EachBracketShowsItsDropGroupOnceAndThePlaceItsText) {
    const auto window = UIManager::Instance().OpenWindow<WorldTrendRankWindow>();
    Place(7);
    window->Show(1);
    Settle();
    EXPECT_EQ(window->PlayerIndex->Text(), "7 in the ranking");
    // The sample's first bracket gets three items, the second two.
    EXPECT_EQ(Shown(window->ElemList[0]), 3);
    EXPECT_EQ(Shown(window->ElemList[1]), 2);
    // The window stays open and is shown again, so cells left over from the first showing would
    // raise the counts. Place 0 means unranked.
    Place(0);
    window->Show(1);
    Settle();
    EXPECT_EQ(window->PlayerIndex->Text(), "Not ranked yet");
    EXPECT_EQ(Shown(window->ElemList[0]), 3) << "a second showing replaces the cells";
}

// The stand-in's place is each lord's own: the sample lord's seventh, a new lord's none.
TEST_F(WorldTrend, TheServerPlacesTheSampleLordSeventhAndANewLordNowhere) {
    for (const auto& [user, line] : List<std::pair<std::string, std::string>>{
             {"demo", "7 in the ranking"}, {"new lord", "Not ranked yet"}}) {
        // Entered anew for each user, so the second does not see the first one's place.
        Enter<PlayerManager, ItemManager, ActivityManager>(user);
        const auto window = UIManager::Instance().OpenWindow<WorldTrendRankWindow>();
        window->Show(1);
        Settle();
        EXPECT_EQ(window->PlayerIndex->Text(), line) << user;
    }
}

}  // namespace
}  // namespace r47
