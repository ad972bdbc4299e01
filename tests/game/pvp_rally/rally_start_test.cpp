#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/pvp.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "game/pvp/rally/windows/mass_window.h"
#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {
namespace {

bool answered = false;
Ref<wire::SC_MassInfo> started;

Task<> StartTooShort() {
    started = co_await Manager<MassManager>().CreateMass(wire::CS_MassSend{.armyId = 1, .time = 1});
    answered = true;
}

struct RallyStart : GameTest {
    RallyStart() { Enter<PlayerManager, MassManager, CityBetManager>(); }

    static Handle<MassWindow> Open(int sceneType) {
        const Handle<MassWindow> window = UIManager::Instance().OpenWindow<MassWindow>();
        window->ShowData(405, 703541, sceneType, 12004, 107, 124, "无");
        return window;
    }
};

TEST_F(RallyStart, GathersForTheChosenTimeAndNeverUnderFive) {
    const Handle<MassWindow> window = Open(MassWindow::MonsterScene);
    EXPECT_EQ(window->massTime, 5) << "the first option is chosen";
    for (const auto& [value, minutes] :
         List<std::pair<std::string, int>>{{"3", 5}, {"x", 5}, {"10", 10}, {"30", 30}}) {
        window->ToggleGroup(value);
        EXPECT_EQ(window->massTime, minutes) << value;
    }
    EXPECT_EQ(window->massData.id, 703541);
    EXPECT_EQ(window->massData.sceneType, 12004) << "the sub-type travels as the scene type";
    EXPECT_EQ(window->headItem->PartyLbl->Text(), "None") << "no guild reads as the text for none";
    EXPECT_EQ(window->headItem->FightLbl->Text(), "60000") << "a monster's shown power";
    EXPECT_EQ(window->headItem->HeadIcon->sprite(), UIUtils::GetIconByString("world_half_tiger"))
        << "the monster's picture";
}

TEST_F(RallyStart, AGuildNamedNoneReadsAsTheTextForNoneAndAnyOtherNameAsItStands) {
    const Handle<MassWindow> window = UIManager::Instance().OpenWindow<MassWindow>();
    for (const auto& [name, shown] :
         List<std::pair<std::string, std::string>>{{"无", "None"}, {"Wei", "Wei"}}) {
        window->ShowData(405, 703541, MassWindow::MonsterScene, 12004, 107, 124, name);
        EXPECT_EQ(window->headItem->PartyLbl->Text(), shown) << name;
    }
}

// A lord's city is in no table: the window names the lord, his guild and his power as the map
// passed them, and asks the server for no map city.
TEST_F(RallyStart, ALordsCityShowsTheLordsNameGuildAndPower) {
    const Handle<MassWindow> window = UIManager::Instance().OpenWindow<MassWindow>();
    window->ShowData(0, 50302, MassWindow::LordScene, 0, 111, 117, "Wei", "Pang De", 152400);
    Pilot::Wait(1);
    EXPECT_EQ(window->headItem->NameLbl->Text(), "Pang De");
    EXPECT_EQ(window->headItem->PartyLbl->Text(), "Wei");
    EXPECT_EQ(window->headItem->FightLbl->Text(), "152400");
    EXPECT_EQ(Sent<wire::CS_SeeCity>().Count(), 0);
    EXPECT_EQ(window->massData.id, 50302);
}

// A city's power is the server's; without an answer it reads 0.
TEST_F(RallyStart, ACityWithoutItsDetailsShowsNoPower) {
    Stage::Server().withheld.Add(wire::CS_SeeCity::Type.msgId);
    const Handle<MassWindow> window = Open(11);
    Pilot::Wait(30);
    EXPECT_EQ(window->headItem->FightLbl->Text(), "0");
    Stage::Server().withheld.Clear();
}

// The server answers a start that it refuses with no leader: no rally, nothing to share.
TEST_F(RallyStart, ARefusedStartGivesNoRally) {
    StartTooShort();
    Pilot::Wait(1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Sent<wire::CS_MassSend>().Count(), 1);
    EXPECT_FALSE(started);
}

struct RallyStartWithoutGuild : GameTest {
    RallyStartWithoutGuild() { Enter<PlayerManager, MassManager>("wanderer"); }
};

TEST_F(RallyStartWithoutGuild, ALordWithoutAGuildIsToldToJoinOne) {
    const Handle<MassWindow> window = UIManager::Instance().OpenWindow<MassWindow>();
    window->ShowData(405, 703541, MassWindow::MonsterScene, 12004, 107, 124, "");
    window->SetArmy();
    Pilot::Expect("~\"Join a guild to start a rally.\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow("DrillGroundWindow"));
}

struct MarchOnATarget : GameTest {
    MarchOnATarget() {
        Enter<PlayerManager, SoldierManager, BuildingManager, HeroTrainManager, DrillGroundManager,
              FuncQueueManager>();
    }
};

// A jump to a battle names its target in decimal texts: the army chosen on the drill ground marches
// on it, and a text that is no number counts as 0.
TEST_F(MarchOnATarget, TheChosenArmyMarchesOnTheNamedTarget) {
    UIUtils::GoToBattle("12004", "7035x", "3");
    Pilot::Expect("DrillGroundWindow/~\"Set out\"");
    Pilot::Tap(R"(DrillGroundWindow/"Auto deploy")");
    Pilot::Wait(1);
    Pilot::Tap("DrillGroundWindow/confirm");
    Pilot::Wait(1);
    // The loyalty check asks about the heroes close to leaving.
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    const List<Ref<wire::CS_GotoBattle>> sent = Sent<wire::CS_GotoBattle>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->sceneType, 12004);
    EXPECT_EQ(sent[0]->id, 0);
    EXPECT_EQ(sent[0]->armyId, 1);
    EXPECT_EQ(sent[0]->gotoType, 3);
}

}  // namespace
}  // namespace r47
