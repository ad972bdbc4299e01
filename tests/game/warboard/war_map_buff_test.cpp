// An open board: the buffs that lie on it, a marker for each on its cell with the buff's map icon,
// the markers kept and reused and those beyond the buffs that lie now hidden; and the chapter it
// shows counts as under way.
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "game/common/facts.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/warboard/board/war_map_window.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/war_map_buff_manager.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

Ref<wire::GodsWarRefBuff> Lying(int x, int y, int buffId) {
    return Share(wire::GodsWarRefBuff{.currPoint = Share(wire::GodsWarPoint{.x = x, .y = y}),
                                      .buffId = buffId});
}

struct WarMapBuffs : GameTest {
    WarMapBuffs() {
        Enter<PlayerManager, ItemManager, GodsWarManager>();
        Push(wire::SC_GodsWarInfo{.round = 1, .timeType = 1, .armyType = 6});
        Pilot::Await(WarMapWindow::OpenChapter(10001, true));
        layer = GodsWarInstance::Instance()->MapBuffManager;
    }

    void Show(List<Ref<wire::GodsWarRefBuff>> buffs) {
        Push(wire::SC_GodsWarBuffs{.buffs = std::move(buffs)});
        layer->UpdateBuff(Manager<GodsWarManager>().godsWarBuffs);
    }

    List<bool> Shown() const {
        return layer->buffs.Select(
            [](const Handle<WarMapBuffItem>& marker) { return marker->node()->ActiveSelf(); });
    }

    Handle<WarMapBuffManager> layer;
};

TEST_F(WarMapBuffs, EachLyingBuffHasAMarkerOnItsCellAndSpareMarkersHide) {
    ASSERT_TRUE(layer);
    Show({Lying(50, 50, 101), Lying(51, 50, 102), Lying(50, 51, 104)});
    ASSERT_EQ(layer->buffs.Count(), 3);
    EXPECT_EQ(layer->buffs[0]->node()->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(layer->buffs[1]->node()->LocalPosition(), Vector3(80, -40, 0));
    EXPECT_EQ(layer->buffs[2]->node()->LocalPosition(), Vector3(80, 40, 0));
    EXPECT_EQ(layer->buffs[1]->posId, 51050);
    EXPECT_EQ(layer->buffs[1]->icon->sprite()->name, "warboard_map_heal");
    const Handle<WarMapBuffItem> first = layer->buffs[0];

    Show({Lying(44, 62, 103)});
    EXPECT_EQ(Shown(), (List<bool>{true, false, false}));
    EXPECT_EQ(layer->buffs[0], first);
    EXPECT_EQ(layer->buffs[0]->icon->sprite()->name, "warboard_map_supply");

    Show({Lying(44, 62, 103), Lying(43, 64, 102), Lying(45, 63, 101), Lying(46, 63, 104)});
    EXPECT_EQ(layer->buffs.Count(), 4);
    EXPECT_EQ(Shown(), (List<bool>{true, true, true, true}));

    layer->UpdateBuff(nullptr);
    EXPECT_EQ(Shown(), (List<bool>{false, false, false, false}));
}

// A buff that no table knows keeps its marker, empty: its image draws nothing, where it drew a
// white square, and a known buff in the same marker afterwards draws its icon again.
TEST_F(WarMapBuffs, AMarkerOfABuffThatNoTableKnowsDrawsNothing) {
    ASSERT_TRUE(layer);
    Show({Lying(50, 50, 101), Lying(51, 50, 999999)});
    ASSERT_EQ(layer->buffs.Count(), 2);
    EXPECT_EQ(Shown(), (List<bool>{true, true}));
    EXPECT_TRUE(layer->buffs[0]->icon->Enabled());
    EXPECT_FALSE(layer->buffs[1]->icon->Enabled());

    Show({Lying(50, 50, 999999), Lying(51, 50, 102)});
    EXPECT_FALSE(layer->buffs[0]->icon->Enabled());
    EXPECT_TRUE(layer->buffs[1]->icon->Enabled());
    EXPECT_EQ(layer->buffs[1]->icon->sprite()->name, "warboard_map_heal");
}

// Other features ask whether the lord is in a chapter: an open board says so by itself.
TEST_F(WarMapBuffs, AnOpenBoardCountsAsAChapterUnderWay) {
    EXPECT_FALSE(Manager<GodsWarManager>().NeedReconnect());
    EXPECT_TRUE(facts::inWarBoard());
    UIManager::Instance().FinishWindow<WarMapWindow>();
    Settle();
    EXPECT_FALSE(facts::inWarBoard());
}

}  // namespace
}  // namespace r47
