/*
 * Drives the relic search through its manager and window against the sandbox server. The fixture
 * enters the managers the feature needs; a test then opens the window through the manager's
 * asynchronous entry and works it by clicks or by calls to the manager. Results are checked in the
 * window's state, in the manager's copy of the relic state and in the requests recorded as sent.
 * Tasks and messages are awaited before the checks that depend on an answer. The reward listing
 * needs no window and is tried on a hand-made definition.
 */
#include "config/tables/worldmap.h"
#include "devtools/drive/pilot.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_item.h"
#include "game/world/relic/relic_manager.h"
#include "game/world/relic/windows/relic_window.h"
#include "game/world/world_map_control.h"
#include "net/wire/escort.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct Relics : GameTest {
    Relics() { Enter<PlayerManager, ItemManager, DropManager, DrillGroundManager, RelicManager>(); }

    // The selection sits in a singleton that outlives the fixture; left set, it would carry over
    // into the next test.
    ~Relics() override { WorldMapControl::Instance().SetOldSelectItem(nullptr); }

    static RelicManager& Relic() { return Manager<RelicManager>(); }

    // The sample's ruins beside the lord's city, selected on the map.
    Ref<wire::SC_ViewMoveOne> SelectRuins() {
        Ref<wire::SC_ViewMoveOne> ruins;
        // Both loops test ruins, so the first hit ends the outer one too. The scan covers x 112 to
        // 135 and y 104 to 127.
        for (int x = 112; x < 136 && !ruins; ++x) {
            for (int y = 104; y < 128 && !ruins; ++y) {
                const Ref<wire::SC_ViewMoveOne> object =
                    sandbox::WorldObjects::At(Stage::Server(), x, y);
                ruins = object && object->sceneType == 0 ? object : nullptr;
            }
        }
        auto cell = New<MapItemData>();
        cell->SetIndex(WorldMapIndex(ruins->x, ruins->y, true));
        cell->SetDynamicData(ruins);
        Select(cell);
        return ruins;
    }

    void Select(Ref<MapItemData> cell) {
        auto item = New<WorldMapItem>();
        item->data = std::move(cell);
        // The list holds a reference to every item selected, so an earlier one stays alive after a
        // later one replaces it on the map.
        items.Add(item);
        WorldMapControl::Instance().SetOldSelectItem(item);
    }

    static Handle<RelicWindow> Open() {
        Pilot::Await(Relic().EnterRelicAsync());
        return UIManager::Instance().FindWindow<RelicWindow>();
    }

    List<Ref<WorldMapItem>> items;
};

TEST_F(Relics, StartForTheRuinsSelectedWhenEnteredAndCallTheArmyBackOnce) {
    const Ref<wire::SC_ViewMoveOne> ruins = SelectRuins();
    const Task<> entering = Relic().EnterRelicAsync();
    // The selection moves on while the state is asked for; the window keeps the ruins.
    auto elsewhere = New<MapItemData>();
    // A y of 130 lies outside the 104 to 127 searched for ruins, so a request built from the
    // current selection would fail the coordinate check below.
    elsewhere->SetIndex(WorldMapIndex(130, 130, true));
    Select(elsewhere);
    Pilot::Await(entering);
    Handle<RelicWindow> window = UIManager::Instance().FindWindow<RelicWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Shown(), RelicWindow::UIType::TargetUI);
    EXPECT_EQ(window->selectId, 1);
    // Target 3 differs from the preselected 1, so the request's targetId shows that the click was
    // taken over.
    window->OnClick_SelectTarget(3);
    window->OnClick_EnterTeamUI();
    EXPECT_EQ(window->Shown(), RelicWindow::UIType::TeamUI);
    EXPECT_EQ(window->State(), RelicWindow::TeamState::Idle);
    window->armyId = 2;
    window->OnClick_StartExplore();
    // A second tap while the first waits sends nothing more.
    window->OnClick_StartExplore();
    Pilot::Expect("~\"Your army sets out for the ruins.\"");
    const List<Ref<wire::CS_StartYiJi>> started = Sent<wire::CS_StartYiJi>();
    ASSERT_EQ(started.Count(), 1);
    EXPECT_EQ(started[0]->spriteId, ruins->id);
    EXPECT_EQ(started[0]->targetId, 3);
    EXPECT_EQ(started[0]->armyId, 2);
    EXPECT_EQ(std::pair(started[0]->x, started[0]->y), std::pair(ruins->x, ruins->y));
    Pilot::WaitUntil([] { return !UIManager::Instance().FindWindow<RelicWindow>(); }, "closed");
    // The mirror learns of the exploration only with the next look.
    EXPECT_EQ(Relic().data->needTime, 0);

    // The first window is gone, so the target 3 and the Start state seen here have to come from
    // the state fetched on entering.
    window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Shown(), RelicWindow::UIType::TeamUI);
    EXPECT_EQ(window->State(), RelicWindow::TeamState::Start);
    EXPECT_EQ(window->selectId, 3);
    // Kept from before the recall, because the way back must take less time than the exploration.
    const std::int64_t exploring = Relic().data->needTime;
    EXPECT_GT(exploring, 0);
    window->OnClick_StopExplore();
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::WaitUntil([&] { return Relic().data->back != 0; }, "called back");
    EXPECT_LT(Relic().data->needTime, exploring);
    EXPECT_EQ(Relic().data->armyId, 2);
    EXPECT_EQ(window->State(), RelicWindow::TeamState::Start);
    // A second recall is met with a message, and the count of requests stays at 1.
    window->OnClick_StopExplore();
    Pilot::Expect("~\"already on its way back\"");
    EXPECT_EQ(Sent<wire::CS_HalfEndYiJi>().Count(), 1);
    // The back button leaves a running exploration's window.
    window->OnClick_BackSelectUI();
    EXPECT_FALSE(UIManager::Instance().FindWindow<RelicWindow>());
}

TEST_F(Relics, ARefusedSearchKeepsTheStarsAndSaysNothing) {
    const Handle<RelicWindow> window = Open();
    ASSERT_TRUE(window);
    // The stars are copied out as plain numbers, so a refresh that changed the records in place
    // would still differ from them.
    const List<int> before =
        Relic().data->info.Select([](const Ref<wire::YiJiTargetInfo>& info) { return info->star; });
    // The lord has spent his gold: the thorough search is refused.
    sandbox::Lord& lord = Session().State<sandbox::Lord>();
    lord.Add(10, -lord.Amount(10));
    Pilot::Await(Relic().RefreshRelic(RelicManager::HighRefresh, 1));
    EXPECT_EQ(
        Relic().data->info.Select([](const Ref<wire::YiJiTargetInfo>& info) { return info->star; }),
        before);
    // The request did go out, so the refusal is not a check made before sending.
    EXPECT_EQ(Sent<wire::CS_RefreshYiJi>().Count(), 1);
    Pilot::ExpectGone("\"Refreshed.\"");
    // The normal search works with no gold left, which ties the refusal above to the price of the
    // thorough one.
    Pilot::Await(Relic().RefreshRelic(RelicManager::NormalRefresh, 1));
    Pilot::Expect("\"Refreshed.\"");
    EXPECT_NE(
        Relic().data->info.Select([](const Ref<wire::YiJiTargetInfo>& info) { return info->star; }),
        before);
}

TEST_F(Relics, AGradeShowsItsDropGroupsSureItemsEachTimeAndPossibleOnesOnce) {
    const Ref<WorldYiJiTargetDefine> site =
        Share(WorldYiJiTargetDefine{.id = 1, .reward = "1:9701,2:9702,3:9703"});
    const auto ids = [&](int star) {
        return RelicWindow::RewardsOf(*site, star)
            .Select([](const Ref<wire::EscortReward>& reward) { return reward->itemModelId; });
    };
    EXPECT_EQ(ids(1), (List<int>{13, 14}));
    // Item 13 stands twice because a sure item is listed each time it occurs, while a possible one
    // is listed once.
    EXPECT_EQ(ids(3), (List<int>{13, 14, 13, 2013, 2014, 2101, 2102, 3015}));
    // Grades 0 and 4 have no entry in the reward text, and group 4242 below yields no items; both
    // give an empty list instead of an error.
    EXPECT_TRUE(RelicWindow::RewardsOf(*site, 0).IsEmpty());
    EXPECT_TRUE(RelicWindow::RewardsOf(*site, 4).IsEmpty());
    EXPECT_TRUE(RelicWindow::RewardsOf(WorldYiJiTargetDefine{.reward = "1:4242"}, 1).IsEmpty());
}

}  // namespace
}  // namespace r47
