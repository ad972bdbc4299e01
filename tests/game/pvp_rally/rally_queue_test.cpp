/*
 * Builds one queue row by hand, without the city's window around it, and presses its button. The
 * row's queue holds an army that gathers for a rally, so the press must ask the server for that
 * rally and open its window.
 */
#include "config/table_lookups.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/main_city/windows/queue_content.h"
#include "game/pvp/rally/windows/mass_info_window.h"
#include "net/wire/city.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct RallyQueue : GameTest {
    RallyQueue() { Enter<PlayerManager, MassManager, WarningTowerManager>(); }
};

// An army that gathers for a rally has the rally's button on its row of the city's queues.
TEST_F(RallyQueue, AGatheringArmysRowOpensItsRally) {
    const Handle<QueueOptionItem> row = Node::Create("row")->AddComponent<QueueOptionItem>();
    row->data = New<FunctionQueue>(Share(wire::QueueInfo{.id = 1}));
    row->data->data =
        Share(wire::Queue{.state = wire::QueueState::QsMass,
                          .typeId = 2,
                          .type = wire::QueueType::QtArmy,
                          .armyQueueData = Share(wire::ArmyQueueData{
                              .armyId = 2, .massPlayerId = 40002, .massArmy = 1, .massId = 8101})});
    row->upgradQueueType = wire::QueueType::QtArmy;
    // The row needs its table entry before the click, so a missing one stops the test here.
    row->define = TabtoyLoaderExtension::ToQueueItemConfigDefine.Find(19);
    ASSERT_TRUE(row->define);
    row->SpeedUpClick();
    Pilot::Wait(1);
    const List<Ref<wire::CS_MassInfo>> sent = Sent<wire::CS_MassInfo>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->playerId, 40002);
    EXPECT_EQ(sent[0]->armyId, 1);
    EXPECT_EQ(sent[0]->massId, 8101);
    EXPECT_TRUE(UIManager::Instance().FindWindow<MassInfoWindow>());
}

}  // namespace
}  // namespace r47
