// The work slots, the infirmary, the watchtower, the wall and the automatic tools.
#include "engine/scene/time.h"
#include "game/city/auxiliary_tool_manager.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/wall_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/player/player_manager.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using wire::QueueType;

// State 0, the default, is an open slot. The first test passes 1 to get a locked one, which takes
// no work.
Ref<wire::QueueInfo> Slot(int id, int state = 0) {
    return Share(wire::QueueInfo{.id = id, .state = state});
}

// A negative armyState gives plain work in the upgrade state. Zero or more turns it into a march
// carrying army data, and typeId then doubles as the army id, so Work(QtArmy, 2, 10) is army 2 in
// state 10.
Ref<wire::Queue> Work(QueueType type, int typeId, int armyState = -1) {
    wire::Queue work{.state = wire::QueueState::QsUpgrade, .typeId = typeId, .type = type};
    if (armyState >= 0) {
        work.state = wire::QueueState::QsMarch;
        work.armyQueueData = Share(wire::ArmyQueueData{.armyId = typeId, .state = armyState});
    }
    return Share(work);
}

struct Queues : GameTest {
    Queues() { Enter<FuncQueueManager>(); }

    static FuncQueueManager& Slots() { return Manager<FuncQueueManager>(); }
    // Gives one number per slot in list order, with 0 for a slot that holds no work. Work sent
    // with typeId 0 would therefore look like an empty slot here.
    static List<int> Busy() {
        return Slots().functionQueueList.Select(
            [](const Ref<FunctionQueue>& queue) { return queue->data ? queue->data->typeId : 0; });
    }
};

TEST_F(Queues, WorkLandsOnTheFirstOpenEmptySlotOfItsKind) {
    // Builders 1 and 2, research 3, and army slots 5 and 7, of which 7 is locked.
    int heard = 0;
    Slots().functionQueueEvent.Add(Unowned([&] { ++heard; }));
    // Upgrade 105 takes slot 1 and army 1 takes slot 5. Armies 2 and 3 find slot 5 taken and slot
    // 7 locked, and the training work has no slot of its kind, so these three land nowhere.
    Push(wire::SC_Queues{.queues = {Work(QueueType::QtUpgrade, 105), Work(QueueType::QtArmy, 1, 0),
                                    Work(QueueType::QtArmy, 2, 10), Work(QueueType::QtArmy, 3, 0),
                                    Work(QueueType::QtTrain, 103)},
                         .info = {Slot(1), Slot(2), Slot(3), Slot(5), Slot(7, 1)}});
    // One push raises one event, however many works and slots it carries.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Busy(), (List<int>{105, 0, 0, 1, 0}));
    // Slots are counted by kind whether busy or not: builder 1 has work and builder 2 has none.
    EXPECT_EQ(Slots().GetQueuesByType(1).Count(), 2);
    EXPECT_TRUE(Slots().ArmyInTheTask(1));
    // Army 2 was in the push but got no slot, so it still counts as idle.
    EXPECT_TRUE(Slots().ArmyIsIdle(2));

    // A partial update clears the slots it names, and keeps the others' work.
    Push(
        wire::SC_Queues{.type = 1,
                        .queues = {Work(QueueType::QtUpgrade, 106), Work(QueueType::QtArmy, 2, 10)},
                        .info = {Slot(1), Slot(7)}});
    // Slot 1 is named, so 105 gives way to 106. Slot 7 now arrives with state 0, which opens it
    // for army 2, because the unnamed slot 5 still holds army 1.
    EXPECT_EQ(Busy(), (List<int>{106, 0, 0, 1, 2}));
    EXPECT_TRUE(Slots().ArmyInTheTeam(2));
    EXPECT_EQ(Slots().GetQtArmyOfId(2)->id(), 7);

    // Without a type the push replaces the whole list instead of merging, so an empty one leaves
    // no slots at all. It still raises the event, the third in this test.
    Push(wire::SC_Queues{});
    EXPECT_TRUE(Slots().functionQueueList.IsEmpty());
    EXPECT_EQ(heard, 3);
}

TEST_F(Queues, AWorkInTheNullStateIsNeitherIdleNorInUse) {
    // The work is given no state, only a type, so it keeps the default state while still taking
    // slot 1. Slot 2 stays empty for comparison.
    Push(wire::SC_Queues{.queues = {Share(wire::Queue{.type = QueueType::QtUpgrade})},
                         .info = {Slot(1), Slot(2)}});
    const Ref<FunctionQueue> first = Slots().functionQueueList[0];
    EXPECT_FALSE(first->IsIdle());
    EXPECT_FALSE(FuncQueueManager::IsUseing(first));
    EXPECT_TRUE(Slots().functionQueueList[1]->IsIdle());
    EXPECT_EQ(first->configData()->kind, 1);
}

TEST_F(Queues, TheSampleCitySendsItsSlotsAtLogin) {
    // Nothing is pushed in this test; the slots are those that arrived when the fixture entered
    // the game.
    EXPECT_EQ(Slots().functionQueueList.Count(), 8);
    EXPECT_EQ(Slots().GetQueuesByType(static_cast<int>(QueueType::QtArmydef)).Count(), 1);
    EXPECT_GT(Slots().functionQueueList[1]->staticData->overtime, 0);
}

struct Infirmary : GameTest {
    Infirmary() { Enter<HospitalManager>(); }

    static Ref<Hospital> Ward() { return Manager<HospitalManager>().hospital; }
};

TEST_F(Infirmary, TheTreatmentCountsDownByTheDeviceClockAndStopsAtZero) {
    int changes = 0;
    Ward()->HospitalDataChangeAction.Add(Unowned([&] { ++changes; }));
    EXPECT_EQ(Ward()->healNeedTime(), 0);
    // A message that names no wounded under treatment starts no healing and raises no change
    // event.
    Push(wire::SC_HospitalInfo{.capacity = 3000});
    EXPECT_FALSE(Ward()->inHeal);
    EXPECT_EQ(changes, 0);

    Push(wire::SC_HospitalInfo{.treatTime = 600,
                               .treatData = {Share(wire::SoldTreatData{.soldId = 101, .num = 3})}});
    EXPECT_TRUE(Ward()->inHeal);
    EXPECT_EQ(changes, 1);
    Time::SkipRealTime(100);
    // 600 seconds less the 100 skipped leaves 500. The tolerance of 1 allows for the clock moving
    // on between the push and this read.
    EXPECT_NEAR(Ward()->healNeedTime(), 500, 1);
    // 700 seconds have now been skipped against a treatment of 600. The remaining time stops at 0,
    // while the progress bar's source goes below zero.
    Time::SkipRealTime(600);
    EXPECT_EQ(Ward()->healNeedTime(), 0);
    EXPECT_LT(HospitalTipProgressBehavior().DataSource(), 0);

    Push(wire::SC_TreatReult{});
    EXPECT_FALSE(Ward()->inHeal);
    EXPECT_EQ(changes, 2);
}

TEST_F(Infirmary, ATreatmentStartedAndSpedUpInTheSandbox) {
    const Task<Ref<wire::SC_Treatment>> started = Request<wire::SC_Treatment>(
        wire::CS_Treatment{.treatmentData = {Share(wire::TreatmentData{.id = 101, .num = 100})}});
    // This must be an ASSERT, since the reply's needTime is used next to build the hospital
    // message.
    ASSERT_EQ(Pilot::Await(started)->result, 1);
    Manager<HospitalManager>().OnHospitalDataUpdate(Share(wire::SC_HospitalInfo{
        .treatTime = started.Result()->needTime,
        .treatData = {Share(wire::SoldTreatData{.soldId = 101, .num = 100})}}));
    EXPECT_TRUE(Ward()->inHeal);

    // Starting at -1 tells a callback that never ran from one that reported 0 seconds left.
    int spedTo = -1;
    Ward()->OnSpeedUpSuc.Add(Unowned([&](int seconds) { spedTo = seconds; }));
    sandbox::Grant(Session(), {{2101, 1}});
    EXPECT_TRUE(Pilot::Await(Ward()->InHealSpeedUpRequest(2101, 1)));
    EXPECT_EQ(spedTo, 0);
    EXPECT_EQ(Ward()->healNeedTime(), 0);
    EXPECT_FALSE(Ward()->inHeal);
    // The same request now fails, as the first one already ended the treatment.
    EXPECT_FALSE(Pilot::Await(Ward()->InHealSpeedUpRequest(2101, 1)));
}

TEST_F(Infirmary, TheTimeStampRoundsHalvesToEven) {
    // 10.5 and 11.5 seconds both lie halfway and go to the even neighbour, 10 and 12. 11.499 is
    // below the half and goes down to 11.
    for (const auto& [milliseconds, seconds] :
         {std::pair<std::int64_t, std::int64_t>{10'500, 10}, {11'500, 12}, {11'499, 11}}) {
        // The clock is set by hand so that the stamps can be compared exactly.
        Time::UseManualClock(milliseconds);
        EXPECT_EQ(HospitalManager::GetTimeStamp(true), seconds) << milliseconds;
        EXPECT_EQ(HospitalManager::GetTimeStamp(false), milliseconds);
    }
}

struct Watchtower : GameTest {
    Watchtower() { Enter<PlayerManager, WarningTowerManager>(); }

    static WarningTowerManager& Warnings() { return Manager<WarningTowerManager>(); }
};

TEST_F(Watchtower, AWarningIsNewUntilReadAndGoesWithItsRelease) {
    int flashes = 0;
    int beacons = 0;
    Warnings().FirstWarningAction.Add(Unowned([&] { ++flashes; }));
    Warnings().needWarningAction.Add(Unowned([&] { ++beacons; }));
    const std::int64_t id = sandbox::RaiseWarning(Session(), "Yuan Shu");
    Settle();
    EXPECT_TRUE(Warnings().NeedWarning());
    EXPECT_EQ(flashes, 1);
    // Asking also marks the warning as read, so the first call returns true and the second false.
    // Swapping or adding calls changes the outcome.
    EXPECT_TRUE(Warnings().IsFirstWarning());
    EXPECT_FALSE(Warnings().IsFirstWarning());

    // No warning has id 99, so this release changes nothing and the beacon count stays at 1.
    Push(wire::SC_WarningRelease{.id = 99});
    EXPECT_EQ(beacons, 1);
    Push(wire::SC_WarningRelease{.id = id});
    EXPECT_FALSE(Warnings().NeedWarning());
    EXPECT_EQ(beacons, 2);
    // The release raises the first-warning event as well, which brings this count to 2.
    EXPECT_EQ(flashes, 2);
}

TEST_F(Watchtower, ASnapshotReplacesByIdAndEveryEntryIsNew) {
    const auto tower = [](std::int64_t id, bool asked) {
        return Share(
            wire::TowerInfo{.warningInfo = Share(wire::WarningInfo{.id = id}), .needHelp = asked});
    };
    Push(wire::SC_WarningInfo{.warningInfo = Share(wire::WarningInfo{.id = 5})});
    // The result is dropped on purpose: the call uses up the new mark of warning 5, so the later
    // true can only come from the snapshot.
    Warnings().IsFirstWarning();
    Push(wire::SC_TowerInfo{
        .towerInfo = {tower(5, true), Share(wire::TowerInfo{}), tower(6, false)}});
    // The entry for 5 replaces the one already held and the entry without warning info is skipped,
    // which leaves 5 and 6.
    EXPECT_EQ(Warnings().dataList().Count(), 2);
    EXPECT_TRUE(Warnings().GetDataByID(5)->needHelp);
    EXPECT_TRUE(Warnings().IsFirstWarning());
}

TEST_F(Watchtower, TheEnemyShowsWhatTheTowerMadeOut) {
    Push(wire::SC_WarningInfo{.warningInfo = Share(wire::WarningInfo{.heroNum = 3, .id = 8})});
    Push(wire::SC_WarningInfo{
        .warningInfo = Share(wire::WarningInfo{
            .groupInfo = {Share(wire::WarningGroupInfo{
                .uncertain = 1, .groupInfo = Share(wire::GroupInfo{.soldNum = 40})})},
            .heroNum = 3,
            .id = 9})});
    Warnings().SetCurrentEnemyID(8);
    // Warning 8 names three heroes but no groups, so three placeholder teams with 0 soldiers are
    // made.
    ASSERT_EQ(Warnings().teamDatas.Count(), 3);
    EXPECT_EQ(Warnings().teamDatas[0]->group->soldNum, 0);
    Warnings().SetCurrentEnemyID(9);
    // Once groups are known they decide the count: one team for warning 9, although heroNum is
    // still 3.
    ASSERT_EQ(Warnings().teamDatas.Count(), 1);
    EXPECT_FALSE(
        WarningTowerManager::IsNullOrEmpty(Warnings().GetDataByID(9)->warningInfo->groupInfo[0]));
    EXPECT_TRUE(WarningTowerManager::IsNullOrEmpty(Share(wire::WarningGroupInfo{})));
    // Choosing an id that has no warning empties the teams instead of keeping those of warning 9.
    Warnings().SetCurrentEnemyID(10);
    EXPECT_TRUE(Warnings().teamDatas.IsEmpty());

    EXPECT_EQ(WarningTowerManager::GetString(""), "???");
    EXPECT_EQ(WarningTowerManager::GetInt(0), "???");
    EXPECT_EQ(WarningTowerManager::GetInt(98000), "98000");
}

TEST_F(Watchtower, TheGuildIsAskedAndAnsweredThroughTheSandbox) {
    const std::int64_t id = sandbox::RaiseWarning(Session(), "Yuan Shu");
    const auto asked = Pilot::Await(Warnings().AskForHelp(id));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->result, 1);
    // The player and army ids from the first reply are the key for both the details and the help
    // sent below.
    const auto details = Pilot::Await(Warnings().GetHelpInfo(asked->playerId, asked->armyId));
    EXPECT_EQ(details->attArmyId, asked->armyId);
    EXPECT_TRUE(Pilot::Await(Warnings().GetHelpList()));
    EXPECT_TRUE(Pilot::Await(Warnings().Help(asked->playerId, asked->armyId, 1)));
}

struct Wall : GameTest {
    Wall() { Enter<PlayerManager, WallManager>(); }
};

TEST_F(Wall, ARepairAndTheGarrisonSettingsSayHowTheyWent) {
    Pilot::Await(Manager<WallManager>().Send_Repair(1));
    // The product is taken first, 56000 / 5 = 11200. Grouping 4 / 5 would give 0 in integer
    // arithmetic.
    EXPECT_EQ(Session().State<sandbox::City>().wall->hp, 14000 * 4 / 5);
    // The second repair straight after the first is refused, which the player learns from the
    // message.
    Pilot::Await(Manager<WallManager>().Send_Repair(1));
    Pilot::Expect("\"The wall could not be repaired.\"");
    Pilot::Await(Manager<WallManager>().Send_WallSetting(1, -1));
    Pilot::Expect("\"Saved.\"");
    Pilot::Await(Manager<WallManager>().Send_SaveWallArmy(3, {}));
    Pilot::Expect("\"The garrison could not be changed.\"");
}

struct AutoTools : GameTest {
    AutoTools() { Enter<PlayerManager, AuxiliaryToolManager>(); }
};

TEST_F(AutoTools, TheStateReachesWhoeverListensAndTheRowsUnlockByVipAndCard) {
    Push(wire::SC_AutoToolInfo{});
    // Stays null until the listener below runs, so the later assertion shows that the reply to the
    // request reached it.
    Ref<wire::SC_AutoToolInfo> heard;
    Manager<AuxiliaryToolManager>().OnAutoToolInfoAction.Add(
        Unowned([&](const Ref<wire::SC_AutoToolInfo>& info) { heard = info; }));
    ServerConnector::SendToGameSvr(wire::CS_GetAutoToolInfo{.type = wire::AutoConfigType::Build});
    Settle();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->build->totalTime, 5);

    // The sample lord is VIP 4 and holds no month card.
    const auto unlocked = [](const char* rule) {
        return AuxiliaryToolManager::IsUnlocked(Share(AutoToolDefine{.unlock = rule}));
    };
    EXPECT_TRUE(unlocked(""));
    EXPECT_TRUE(unlocked("1:4"));
    EXPECT_FALSE(unlocked("1:5"));
    EXPECT_FALSE(unlocked("2:1"));
    EXPECT_TRUE(unlocked("2:0"));
    // VIP 4 meets 1:3, but the missing card fails 2:1. One failed part keeps the row locked.
    EXPECT_FALSE(unlocked("1:3,2:1"));
}

}  // namespace
}  // namespace r47
