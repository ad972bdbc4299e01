#include "engine/canvas/label.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/pvp.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/pvp/rally/windows/gang_battle_window.h"
#include "net/codec.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/mail.h"
#include "sandbox/features/army/army.h"
#include "sandbox/features/world/world.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {
namespace {

Ref<wire::MassUnitHall> Row(std::int64_t id, int joins, std::int64_t endsIn,
                            std::int64_t attackerPower = 5000) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    return Share(wire::MassUnitHall{
        .startTime = now - 60'000,
        .endTime = now + endsIn,
        .playerId = id,
        .armyId = 1,
        .isCanJion = joins,
        .attInfo = Share(wire::MassUnitHallInfo{.power = attackerPower, .name = "A"}),
        .defInfo = Share(wire::MassUnitHallInfo{.power = 9000, .name = "D"}),
        .massId = id});
}

struct WarHall : GameTest {
    WarHall() {
        Enter<PlayerManager, MassManager, WarningTowerManager>();
        UIUtils::OpenGangBattleWindow();
        Pilot::Wait(1);
        hall = UIManager::Instance().FindWindow<GangBattleWindow>();
    }

    List<std::int64_t> Shown() const {
        return hall->listView->massDatas.Select(
            [](const Ref<wire::MassUnitHall>& row) { return row->playerId; });
    }

    Handle<GangBattleListItem> RowAt(int index) const {
        const Handle<ListRow> row = hall->listView->ShownRow(index);
        return row ? row->node()->GetComponent<GangBattleListItem>() : nullptr;
    }

    Handle<GangBattleWindow> hall;
};

TEST_F(WarHall, OpensOnTheRalliesAndLeavesOutThoseThatHaveEnded) {
    ASSERT_TRUE(hall);
    EXPECT_EQ(Sent<wire::CS_MassList>().Count(), 2) << "the opener's list, then the tab's";
    EXPECT_EQ(hall->currentType, 1);
    // The stand-in lists a rally that is over; the hall shows only the one that gathers.
    EXPECT_EQ(Manager<MassManager>().massLists.Count(), 2);
    EXPECT_EQ(Shown(), List<std::int64_t>{40002});
    EXPECT_EQ(Manager<MassManager>().massLists.Count(), 2) << "the manager's rows stay";
    EXPECT_FALSE(hall->noObj->ActiveSelf());
}

// The notice stands exactly when no row is shown: rallies that have all ended leave the list
// empty, whether they come with the tab's reload or as a list the server pushes.
TEST_F(WarHall, TheNoticeShowsWhenEveryRallyListedHasEnded) {
    ASSERT_TRUE(hall);
    Manager<MassManager>().massLists = {Row(1, 1, -1'000)};
    hall->UpdateData();
    EXPECT_TRUE(hall->listView->massDatas.IsEmpty());
    EXPECT_TRUE(hall->noObj->ActiveSelf()) << "an ended rally only";
    Push(wire::SC_MassList{.att = {Row(2, 1, 90'000)}});
    Pilot::Wait(1);
    EXPECT_EQ(Shown(), List<std::int64_t>{2});
    EXPECT_FALSE(hall->noObj->ActiveSelf()) << "a pushed list with a gathering rally";
    Push(wire::SC_MassList{.att = {Row(3, 0, -1), Row(4, 1, -60'000)}});
    Pilot::Wait(1);
    EXPECT_TRUE(hall->noObj->ActiveSelf()) << "a pushed list of ended rallies";
}

// Those the lord may join come first, whatever their end; within each, the soonest first.
// A rally's target link leads to the cell where its target stands on the map.
TEST_F(WarHall, ARallysTargetIsWhereThatCityStandsOnTheMap) {
    const Ref<wire::MassUnitHall> rally = Manager<MassManager>().massLists.Find(
        [](const Ref<wire::MassUnitHall>& row) { return row->playerId == 40002; });
    ASSERT_TRUE(rally && rally->defInfo);
    const Ref<wire::SC_ViewMoveOne> city =
        sandbox::WorldObjects::At(Stage::Server(), rally->defInfo->posx, rally->defInfo->posy);
    ASSERT_TRUE(city);
    EXPECT_EQ(std::tuple(city->sceneType, city->name), std::tuple(11, rally->defInfo->name));
}

// Zhang Fei's rally on Wan, of 106,000 beside the lord's army of swordsmen of a power of two, sets
// out when its gathering ends four minutes on, the hall lists it no more, and the lord's report of
// its fight against Wan's 210,000 comes by mail: the rally's report, under its leader, of the three
// armies, each fighting under its own lord.
struct JoinedRally : WarHall {
    List<std::string> MailedAfterJoiningWith(int swordsmen) {
        sandbox::Team(Session(), 1)->armyInfo = {
            Share(wire::GroupInfo{.pos = 1001, .soldId = 101, .soldNum = swordsmen})};
        List<std::string> mailed;
        const Ref<Object> owner = New<Object>();
        MessageDispatcher seen;
        seen.onSC_MailAdd.Add(Handle<Object>(owner), [&](const Ref<wire::SC_MailAdd>& added) {
            // The sample lord's letter and report of his first entry aside.
            for (const Ref<wire::MailInfo>& mail : added->mails) {
                if (mail->title.ends_with(" Wan")) {
                    const Ref<wire::SpecialMail> special = Decode<wire::SpecialMail>(mail->special);
                    const Ref<wire::MassFightMailInfo> rally =
                        special ? special->fightMass : nullptr;
                    if (!rally) {
                        mailed.Add(mail->title + ": not the rally's report");
                        continue;
                    }
                    std::string line = mail->title + (rally->win ? ": won, " : ": lost, ") +
                                       rally->name + ", " + std::to_string(rally->myArmyNum) +
                                       " armies:";
                    // Each army's engagement under its lord, with its heroes at their levels.
                    for (const Ref<wire::ArmyFightInfo>& engagement : rally->armyFightInfo) {
                        line += " " + engagement->oneName + " (";
                        for (const Ref<wire::SquareFightInfo>& square : engagement->squareInfoOne) {
                            line += (line.ends_with("(") ? "" : ", ") +
                                    std::to_string(square->heroConfigId) + " Lv." +
                                    std::to_string(square->heroLv);
                        }
                        line += ")";
                    }
                    mailed.Add(line);
                }
            }
        });
        ServerConnector::MsgDispatcher() += seen;
        MassManager& rallies = Manager<MassManager>();
        const auto listed = [&] {
            return rallies.massLists.Exists([](const auto& row) { return row->massId == 8101; });
        };
        EXPECT_TRUE(Pilot::Await(rallies.ApplyJoinMass(1, 40002, 1, 8101)));
        Pilot::Wait(3 * 60);
        EXPECT_TRUE(listed());
        EXPECT_TRUE(mailed.IsEmpty()) << "it gathers still";
        Pilot::Wait(2 * 60);
        ServerConnector::MsgDispatcher() -= seen;
        EXPECT_FALSE(listed());
        return mailed;
    }
};

TEST_F(JoinedRally, WithAnArmyThatTipsTheScaleItWinsAndTheReportSaysSo) {
    EXPECT_EQ(MailedAfterJoiningWith(60000),
              List<std::string>{
                  "Attack on Wan: won, Rally of Zhang Fei, 3 armies: Lord of Xinye (0 Lv.0) "
                  "Zhang Fei (1016 Lv.32) Huang Zhong (1021 Lv.27)"});
}

TEST_F(JoinedRally, WithAnArmyTooWeakForWanItIsBeatenAndTheReportSaysSo) {
    EXPECT_EQ(MailedAfterJoiningWith(15000),
              List<std::string>{
                  "Attack on Wan: lost, Rally of Zhang Fei, 3 armies: Lord of Xinye (0 Lv.0) "
                  "Zhang Fei (1016 Lv.32) Huang Zhong (1021 Lv.27)"});
}

TEST_F(WarHall, SortsJoinableFirstThenByTheirEnd) {
    ASSERT_TRUE(hall);
    hall->listView->ShowMass({Row(1, 0, 50'000), Row(2, 1, 90'000), Row(3, 0, 20'000),
                              Row(4, 1, 30'000), Row(5, 1, -1'000)},
                             true);
    EXPECT_EQ(Shown(), (List<std::int64_t>{4, 2, 3, 1}));
    hall->listView->ShowMass({Row(1, 0, 50'000), Row(5, 1, -1'000)}, false);
    EXPECT_EQ(Shown(), (List<std::int64_t>{5, 1})) << "calls for help are kept when over";
    for (const auto& [first, second] :
         List<std::pair<Ref<wire::MassUnitHall>, Ref<wire::MassUnitHall>>>{
             {Row(1, 1, 90'000), Row(2, 0, 10'000)}, {Row(1, 1, 10'000), Row(2, 1, 20'000)}}) {
        EXPECT_TRUE(HallOrder(first, second));
        EXPECT_FALSE(HallOrder(second, first));
    }
}

TEST_F(WarHall, ATabThatIsNoNumberShowsTheRallies) {
    ASSERT_TRUE(hall);
    for (const std::string value : {"0", "x", ""}) {
        hall->currentType = 2;
        hall->ToggleGroup(value);
        Pilot::Wait(1);
        EXPECT_EQ(hall->currentType, 1) << value;
    }
    hall->ToggleGroup("2");
    Pilot::Wait(1);
    EXPECT_EQ(hall->currentType, 2);
    EXPECT_EQ(Sent<wire::CS_WarnHelpInfo>().Count(), 1);
}

// The attacker of a call for help shows his power only when it is known; a rally's always.
TEST_F(WarHall, AHelpCallsAttackerWithoutPowerReadsAsUnknownAndARallysAsItsFigure) {
    ASSERT_TRUE(hall);
    struct Case {
        bool rally;
        std::int64_t power;
        std::string shown;
    };
    for (const Case& c : List<Case>{
             {false, 0, "???"}, {false, 5000, "5000"}, {true, 0, "0"}, {true, 5000, "5000"}}) {
        hall->listView->ShowMass({Row(1, 1, 90'000, c.power)}, c.rally);
        const Handle<GangBattleListItem> row = RowAt(0);
        // The guild's side stands on the left: the rally's leader, or the member attacked.
        const Handle<UIHeadItem> attacker = c.rally ? row->self : row->target;
        const Handle<UIHeadItem> defender = c.rally ? row->target : row->self;
        EXPECT_EQ(attacker->FightLbl->Text(), c.shown) << c.rally << " " << c.power;
        EXPECT_EQ(defender->FightLbl->Text(), "9000") << c.rally << " " << c.power;
        EXPECT_EQ(row->captain->ActiveSelf(), c.rally);
    }
}

// A call for help that the server goes on listing after its end asks for nothing more; one that
// runs out while the lord looks asks once.
TEST_F(WarHall, OnlyARowThatRunsOutInSightReloads) {
    ASSERT_TRUE(hall);
    Stage::Server().withheld.Add(wire::CS_WarnHelpInfo::Type.msgId);
    hall->ToggleGroup("2");
    int answered = 0;
    const auto answer = [&](std::int64_t endsIn) {
        for (int step = 0; step < 24; ++step) {
            const int asked = Sent<wire::CS_WarnHelpInfo>().Count();
            while (answered < asked) {
                Push(wire::SC_WarnHelpInfo{.att = {Row(7, 1, endsIn)}});
                ++answered;
            }
            Pilot::Wait(0.125);
        }
    };
    answer(-5'000);
    EXPECT_EQ(Sent<wire::CS_WarnHelpInfo>().Count(), 1) << "an ended row that came asks nothing";
    Manager<WarningTowerManager>().helpLists = {Row(7, 1, 1'500)};
    hall->UpdateData();
    answer(-5'000);
    EXPECT_EQ(Sent<wire::CS_WarnHelpInfo>().Count(), 2) << "one reload after the end in sight";
    Stage::Server().withheld.Clear();
}

}  // namespace
}  // namespace r47
