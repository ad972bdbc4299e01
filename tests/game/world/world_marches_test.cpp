// The stand-in server's marches, as the map receives them.
#include "devtools/drive/pilot.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/world/world.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using wire::ArmyState;

struct ServerMarches : GameTest {
    ServerMarches() {
        Enter<PlayerManager>();
        events.onSC_PushArmyOne.Add(Handle<Object>(owner),
                                    [this](const Ref<wire::SC_PushArmyOne>& push) {
                                        states.Add(static_cast<ArmyState>(push->state));
                                    });
        events.onSC_PushArmyDel.Add(Handle<Object>(owner),
                                    [this](const Ref<wire::SC_PushArmyDel>&) { ++removed; });
        events.onSC_ViewMoveDel.Add(Handle<Object>(owner),
                                    [this](const Ref<wire::SC_ViewMoveDel>&) { ++gone; });
        events.onSC_CheckGatherInfo.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_CheckGatherInfo>& info) { gatherings.Add(info); });
        ServerConnector::MsgDispatcher() += events;
    }

    ~ServerMarches() override { ServerConnector::MsgDispatcher() -= events; }

    // The nearest object of a kind to the lord's city.
    static Ref<wire::SC_ViewMoveOne> Nearest(int sceneType) {
        for (int reach = 1; reach < 30; ++reach) {
            for (int dx = -reach; dx <= reach; ++dx) {
                for (int dy = -reach; dy <= reach; ++dy) {
                    const Ref<wire::SC_ViewMoveOne> object =
                        sandbox::WorldObjects::At(120 + dx, 120 + dy);
                    if (object && object->sceneType == sceneType) {
                        return object;
                    }
                }
            }
        }
        return nullptr;
    }

    static void Send(const wire::SC_ViewMoveOne& target, int armyId) {
        ServerConnector::SendToGameSvr(wire::CS_GotoBattle{.posx = target.x,
                                                           .posy = target.y,
                                                           .sceneType = target.sceneTypeSub,
                                                           .id = target.id,
                                                           .armyId = armyId,
                                                           .gotoType = 1});
    }

    Ref<Object> owner = New<Object>();
    MessageDispatcher events;
    List<ArmyState> states;
    List<Ref<wire::SC_CheckGatherInfo>> gatherings;
    int removed = 0;
    int gone = 0;
};

TEST_F(ServerMarches, AnAttackWalksOutFightsFiveSecondsAndWalksHome) {
    const Ref<wire::SC_ViewMoveOne> monster = Nearest(12);
    ASSERT_TRUE(monster);
    Send(*monster, 1);
    Pilot::Step(2);
    EXPECT_EQ(states, List<ArmyState>{ArmyState::GoOut});
    Pilot::Wait(30);
    EXPECT_EQ(states,
              (List<ArmyState>{ArmyState::GoOut, ArmyState::UsualFight, ArmyState::GoBack}));
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(sandbox::WorldObjects::At(monster->x, monster->y));
    Pilot::Wait(30);
    EXPECT_EQ(removed, 1);
}

TEST_F(ServerMarches, AGathererStaysUntilItIsCalledBack) {
    const Ref<wire::SC_ViewMoveOne> spot = Nearest(13);
    ASSERT_TRUE(spot);
    Send(*spot, 2);
    Pilot::Wait(30);
    EXPECT_EQ(states.Last(), ArmyState::GatherOccupy);
    EXPECT_EQ(spot->gather->playerId, Manager<PlayerManager>().mPlayerData()->id);
    // The server tells of the gathering once, as it begins, with the army that gathers there.
    ASSERT_EQ(gatherings.Count(), 1);
    const wire::SC_CheckGatherInfo& told = *gatherings[0];
    EXPECT_EQ(std::tuple(told.x, told.y, told.modelId, told.myArmyId, told.store),
              std::tuple(spot->x, spot->y, spot->modelId, 2, spot->gather->resSurplus));
    EXPECT_GT(told.syTime, 0);
    EXPECT_LE(told.tarGather, told.store);
    ServerConnector::SendToGameSvr(wire::CS_ArmyRecall{.armyId = 2});
    Pilot::Step(2);
    EXPECT_EQ(states.Last(), ArmyState::GoBack);
    EXPECT_EQ(spot->gather->playerId, 0);
    Pilot::Wait(30);
    EXPECT_EQ(removed, 1);
}

}  // namespace
}  // namespace r47
