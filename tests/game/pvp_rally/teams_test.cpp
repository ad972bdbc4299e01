/*
 * Checks how teams are listed, created, joined, started and left, through the team manager, the
 * detail window, the power window and the hall. Most tests build a team message with the small
 * helpers below, hand it to a window or push it as if the server had sent it, and then read the
 * widgets or count the requests sent. The last test instead plays a whole march against the
 * sandbox server, changing the lord's army there and waiting out the times. Teams are told apart
 * by their captain's id, so the lord's own id decides which case a built team stands for.
 */
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/pvp.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/team_manager.h"
#include "game/pvp/rally/windows/team_info_window.h"
#include "game/pvp/rally/windows/team_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/mail.h"
#include "sandbox/features/army/army.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

std::int64_t Me() { return Manager<PlayerManager>().mPlayerData()->id; }

// Without an army the member still carries an ArmyInfoOne, but its list of heroes is empty. With
// one, the hero is 1003 whoever the member is, and the test of shared heroes relies on that.
Ref<wire::TeamUnitInfo> Member(std::int64_t id, bool withArmy = true) {
    return Share(wire::TeamUnitInfo{.playerId = id,
                                    .name = "M",
                                    .online = 1,
                                    .armyInfo = Share(wire::ArmyInfoOne{
                                        .teamId = 4,
                                        .armyInfo = withArmy ? List<Ref<wire::GroupInfo>>{Share(
                                                                   wire::GroupInfo{.heroId = 1003})}
                                                             : List<Ref<wire::GroupInfo>>()})});
}

// Builds a team with room for three, so three units make it full. The captain is not added to the
// units, so callers list him themselves. State, tarDie and needTime keep their defaults until a
// test sets them on baseInfo.
Ref<wire::TeamInfoMsg> TeamOf(std::int64_t captain, List<Ref<wire::TeamUnitInfo>> units,
                              std::int64_t teamId = 9001) {
    return Share(wire::TeamInfoMsg{
        .baseInfo = Share(wire::TeamListInfo{
            .teamId = teamId,
            .playerId = captain,
            .maxNum = 3,
            .tarModel = 601,
            .def = Share(wire::TeamUnitHallInfo{.posx = 112, .posy = 128, .power = 900'000})}),
        .units = std::move(units)});
}

struct Teams : GameTest {
    Teams() { Enter<PlayerManager, TeamManager>(); }
};

TEST_F(Teams, TheCityButtonWaitsForAListWithATeam) {
    TeamManager& teams = Manager<TeamManager>();
    EXPECT_TRUE(teams.ShowCityBtn()) << "the stand-in lists its teams on entry";
    // An empty list still replaces listInfo, which stays set afterwards: the button goes by the
    // teams in the list and not by whether a list has arrived.
    Push(wire::SC_TeamListInfo{});
    EXPECT_FALSE(teams.ShowCityBtn());
    EXPECT_TRUE(teams.listInfo);
}

TEST_F(Teams, AGuildShareCoolsDownForItsTime) {
    TeamManager& teams = Manager<TeamManager>();
    EXPECT_FALSE(teams.IsBtnInCD());
    teams.SetTime();
    EXPECT_TRUE(teams.IsBtnInCD());
    // Moves the share 30,000 ms into the past to stand on the boundary, which still counts as
    // cooling down. One millisecond more, 30,001, ends it. The first check needs the client clock
    // to read the same here and inside IsBtnInCD.
    teams.lastTime = UIUtils::ClientTimeMillisecond() - 30'000;
    EXPECT_TRUE(teams.IsBtnInCD()) << "still at exactly its time";
    teams.lastTime -= 1;
    EXPECT_FALSE(teams.IsBtnInCD());
}

TEST_F(Teams, ATypedPowerIsAWholeNumberOrNothing) {
    // Text that does not parse and negative numbers both come out as 0, so "-5" gives neither -5
    // nor 5.
    for (const auto& [typed, power] : List<std::pair<std::string, std::int64_t>>{
             {"abc", 0}, {"-", 0}, {"007", 7}, {"-5", 0}, {"", 0}, {"45000", 45000}}) {
        EXPECT_EQ(ReadPower(typed), power) << typed;
    }
    const Handle<TeamSettingWindow> window =
        UIManager::Instance().OpenWindow<TeamSettingWindow>(PopUp);
    // Opens at 300 with no callback, so the 0 expected below can't be left over from the opening
    // value. The typed "-5" must be rewritten in the input itself as well as in the label.
    window->ShowData(300, nullptr);
    window->data.input->SetText("-5");
    EXPECT_EQ(window->data.input->Text(), "0");
    EXPECT_EQ(window->data.power->Text(), "0");
}

// A kept window serves the team of its latest opening only.
TEST_F(Teams, AReopenedPowerWindowConfirmsForItsLatestTeamAlone) {
    // Records which opening's callback ran and with what power, so a callback left from the first
    // opening would show up as an entry starting with 1.
    List<std::pair<int, std::int64_t>> confirmed;
    Handle<TeamSettingWindow> window = UIManager::Instance().OpenWindow<TeamSettingWindow>(PopUp);
    window->ShowData(100, Unowned([&](std::int64_t power) { confirmed.Add({1, power}); }));
    window->FinishWindow();
    // Lets the closing finish before the window is opened again.
    Pilot::Step(2);
    window = UIManager::Instance().OpenWindow<TeamSettingWindow>(PopUp);
    window->ShowData(200, Unowned([&](std::int64_t power) { confirmed.Add({2, power}); }));
    // Nothing was typed, so the power confirmed is the 200 given to the latest ShowData. Comparing
    // the whole list also proves that the callback ran just once.
    window->SetPower();
    EXPECT_EQ(confirmed, (List<std::pair<int, std::int64_t>>{{2, 200}}));
}

TEST_F(Teams, TheDetailOffersWhatEachLordMayDo) {
    struct Case {
        const char* who;
        Ref<wire::TeamInfoMsg> team;
        // world, gang, cancel, start, army, power, join, create, quit
        List<bool> shown;
        float traits;
    };
    const std::int64_t me = Me();
    const Handle<TeamInfoWindow> window = UIManager::Instance().OpenWindow<TeamInfoWindow>(PopUp);
    // One window goes through all the cases in turn, so each showing must also hide what the one
    // before it revealed. The flags follow the order in the comment on Case::shown, and the list
    // read from the buttons below must keep that same order. A captain without heroes is offered
    // join in place of army and power, and the traits area is narrow just for the captain who has
    // an army.
    for (const Case& c : List<Case>{{"captain",
                                     TeamOf(me, {Member(me), Member(40007)}),
                                     {true, true, true, true, true, true, false, false, false},
                                     TeamInfoWindow::NarrowTraits},
                                    {"member",
                                     TeamOf(40006, {Member(40006), Member(me)}),
                                     {false, false, false, false, true, false, false, false, true},
                                     TeamInfoWindow::WideTraits},
                                    {"outsider",
                                     TeamOf(40006, {Member(40006)}),
                                     {false, false, false, false, false, false, true, false, false},
                                     TeamInfoWindow::WideTraits},
                                    {"captain without heroes",
                                     TeamOf(me, {Member(me, false)}),
                                     {true, true, true, true, false, false, true, false, false},
                                     TeamInfoWindow::WideTraits},
                                    {"creating",
                                     nullptr,
                                     {false, false, false, false, false, false, false, true, false},
                                     TeamInfoWindow::WideTraits}}) {
        // A null team stands for the creating case, which is shown from a boss and has no team
        // message yet.
        if (c.team) {
            window->ShowData(c.team);
        } else {
            window->ShowCreateData(19, 12060,
                                   Share(wire::SC_BossInfo{.bossId = 5, .posx = 112, .posy = 128}));
        }
        const TeamInfoWindow::TransformData& d = window->data;
        const List<bool> shown{d.worldBtn->node()->ActiveSelf(),  d.gangBtn->node()->ActiveSelf(),
                               d.cancelBtn->node()->ActiveSelf(), d.startBtn->node()->ActiveSelf(),
                               d.armyBtn->node()->ActiveSelf(),   d.powerBtn->node()->ActiveSelf(),
                               d.joinBtn->node()->ActiveSelf(),   d.createBtn->node()->ActiveSelf(),
                               d.quitBtn->node()->ActiveSelf()};
        EXPECT_EQ(shown, c.shown) << c.who;
        EXPECT_EQ(d.buffRect->Size().x, c.traits) << c.who;
    }
}

// A team of two or fewer asks before it sets out or is left; a full one of three does not.
TEST_F(Teams, StartingAndQuittingAskFirstInATeamOfTwoOrFewerAndGoAtOnceInAFullOne) {
    const std::int64_t me = Me();
    const Handle<TeamInfoWindow> window = UIManager::Instance().OpenWindow<TeamInfoWindow>(PopUp);
    // With both answers held back, a request is still counted as sent, but no reply can change the
    // window or open another one between cases.
    Stage::Server().withheld.Add(wire::CS_TeamGo::Type.msgId);
    Stage::Server().withheld.Add(wire::CS_TeamQuit::Type.msgId);
    struct Case {
        const char* what;
        std::int64_t captain;
        List<Ref<wire::TeamUnitInfo>> units;
        bool asks;
    };
    for (const Case& c : List<Case>{
             {"captain of two", me, {Member(me), Member(40007)}, true},
             {"captain of three", me, {Member(me), Member(40007), Member(40008)}, false},
             {"member of two", 40006, {Member(40006), Member(me)}, true},
             {"member of three", 40006, {Member(40006), Member(me), Member(40008)}, false}}) {
        window->ShowData(TeamOf(c.captain, c.units));
        const bool captain = c.captain == me;
        // The counts run on through the whole test, so each case compares with the count taken
        // just before it acts.
        const int before =
            captain ? Sent<wire::CS_TeamGo>().Count() : Sent<wire::CS_TeamQuit>().Count();
        if (captain) {
            window->StartTeam();
        } else {
            window->QuitTeam();
        }
        Settle();
        const int sent =
            (captain ? Sent<wire::CS_TeamGo>().Count() : Sent<wire::CS_TeamQuit>().Count()) -
            before;
        EXPECT_EQ(static_cast<bool>(UIManager::Instance().FindWindow("MsgWindow")), c.asks)
            << c.what;
        // The question and the request exclude each other: while the message window waits for an
        // answer, nothing may have been sent.
        EXPECT_EQ(sent, c.asks ? 0 : 1) << c.what;
        // Cancelling closes the question without starting or quitting. Left open, it would be
        // found by the next case, and a full team would seem to have asked.
        if (c.asks) {
            Pilot::Tap(R"(MsgWindow/"Cancel")");
            Settle();
        }
    }
    Stage::Server().withheld.Clear();
}

TEST_F(Teams, OnlyTheCaptainMayRemoveAMemberAndNeverHimself) {
    const std::int64_t me = Me();
    const Handle<TeamInfoWindow> window = UIManager::Instance().OpenWindow<TeamInfoWindow>(PopUp);
    for (const auto& [captain, kickable] :
         List<std::pair<std::int64_t, List<std::int64_t>>>{{me, {40007}}, {40007, {}}}) {
        // The second member is whoever the captain is not: 40007 when the lord leads, the lord
        // when 40007 leads. The second round therefore shows the lord as a plain member, who gets
        // no remove button at all.
        window->ShowData(TeamOf(captain, {Member(captain), Member(captain == me ? 40007 : me)}));
        List<std::int64_t> shown;
        for (const Handle<TeamInfoGroupItem>& slot :
             window->node()->GetComponentsInChildren<TeamInfoGroupItem>()) {
            // Empty slots are passed over before unitInfo is read, as a slot without a member has
            // no player to report.
            if (!slot->IsEmpty() && slot->kickBtn->node()->ActiveSelf()) {
                shown.Add(slot->unitInfo->playerId);
            }
        }
        EXPECT_EQ(shown, kickable) << "captain " << captain;
    }
}

TEST_F(Teams, HeroesSharedByMembersCountOnceForTheTraits) {
    const Handle<TeamInfoWindow> window = UIManager::Instance().OpenWindow<TeamInfoWindow>(PopUp);
    window->ShowData(TeamOf(40006, {Member(40006), Member(40007)}));
    // Both members bring hero 1003, so a plain joining of their armies would give two entries
    // where one is expected.
    EXPECT_EQ(window->armys, List<int>{1003});
}

// Creating, the window waits for the lord's team; news of another's leaves it as it is.
TEST_F(Teams, ACreatedTeamTakesTheCreatingWindowAndNoOtherDoes) {
    const Handle<TeamInfoWindow> window = UIManager::Instance().OpenWindow<TeamInfoWindow>(PopUp);
    window->ShowCreateData(19, 12060,
                           Share(wire::SC_BossInfo{.bossId = 5, .posx = 50, .posy = 60}));
    Push(wire::SC_TeamInfo{.teamInfo = TeamOf(40006, {Member(40006)}, 9002)});
    EXPECT_TRUE(window->IsFirstCreate());
    Push(wire::SC_TeamInfo{.teamInfo = TeamOf(Me(), {Member(Me())}, 9100)});
    // Stops the test if the window is still creating, since the next line reads the team it should
    // have taken over.
    ASSERT_FALSE(window->IsFirstCreate());
    EXPECT_EQ(window->teamData->baseInfo->teamId, 9100);
    Push(wire::SC_TeamInfo{.teamInfo = TeamOf(40006, {Member(40006)}, 9001)});
    EXPECT_EQ(window->teamData->baseInfo->teamId, 9100) << "a shown team keeps to itself";
}

TEST_F(Teams, TheHallCancelsOnlyTheLordsEndedTeamAtRest) {
    UIUtils::OpenTeamWindow();
    Pilot::Wait(1);
    const Handle<TeamWindow> hall = UIManager::Instance().FindWindow<TeamWindow>();
    ASSERT_TRUE(hall);
    EXPECT_FALSE(hall->noObj->ActiveSelf());
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    struct Case {
        const char* what;
        std::int64_t captain;
        int tarDie;
        int state;
        // The meaning depends on the state: at rest it is the length of the march in milliseconds,
        // on the march it is the client time at which the march ends.
        std::int64_t needTime;
        const char* label;
        const char* stateText;
    };
    // Disband needs all three: the lord as captain, tarDie of 1, and a team at rest. The last row
    // has state 1 but an end one second ago, so it counts as at rest and reads "Waiting" although
    // the server's state has not changed.
    for (const Case& c :
         List<Case>{{"own, ended, at rest", Me(), 1, 0, 60'000, "Disband", "Waiting"},
                    {"own, ended, marching", Me(), 1, 1, now + 60'000, "Details", "Marching"},
                    {"another's, ended", 40006, 1, 0, 60'000, "Details", "Waiting"},
                    {"own, alive", Me(), 0, 0, 60'000, "Details", "Waiting"},
                    {"marched past its end", Me(), 1, 1, now - 1'000, "Disband", "Waiting"}}) {
        const Ref<wire::TeamInfoMsg> team = TeamOf(c.captain, {});
        team->baseInfo->tarDie = c.tarDie;
        team->baseInfo->state = c.state;
        team->baseInfo->needTime = c.needTime;
        hall->ShowData(Share(wire::SC_TeamListInfo{.info = {team->baseInfo}}));
        const Handle<TeamListItem> row =
            hall->listView->ShownRow(0)->node()->GetComponent<TeamListItem>();
        EXPECT_EQ(row->buttonTxt->Text(), c.label) << c.what;
        EXPECT_EQ(row->lbl->Text(), c.stateText) << c.what;
        EXPECT_EQ(row->killed->ActiveSelf(), c.tarDie == 1) << c.what;
    }
    hall->ShowData(Share(wire::SC_TeamListInfo{}));
    EXPECT_TRUE(hall->noObj->ActiveSelf());
}

// The hall's one tab shows chosen from its first opening on.
TEST_F(Teams, TheHallsTabShowsChosen) {
    // The second round checks that closing and opening again keeps the tab chosen, in its toggle
    // as well as in its text colour.
    for (int opening = 0; opening < 2; ++opening) {
        UIUtils::OpenTeamWindow();
        Pilot::Wait(1);
        const Handle<TeamWindow> hall = UIManager::Instance().FindWindow<TeamWindow>();
        ASSERT_TRUE(hall);
        const Handle<UIToggleItem> tab = hall->toggleGroup->items().First();
        EXPECT_TRUE(tab->toggle->IsOn()) << opening;
        EXPECT_EQ(tab->txt->color(), hall->toggleGroup->SelectColor) << opening;
        hall->CloseBtn();
        Pilot::Wait(1);
    }
}

TEST_F(Teams, TheHallAsksAgainEveryTenSecondsAndNotWhileHidden) {
    UIUtils::OpenTeamWindow();
    Pilot::Wait(1);
    // Entering and opening have already asked for the list, so the test counts from here.
    const int opened = Sent<wire::CS_TeamListInfo>().Count();
    // Long enough for one ten-second period and too short for two.
    Pilot::Wait(10.5);
    EXPECT_EQ(Sent<wire::CS_TeamListInfo>().Count(), opened + 1);
    UIUtils::OpenTeamInfoWindow(9001);
    Pilot::Wait(1);
    ASSERT_TRUE(UIManager::Instance().FindWindow<TeamInfoWindow>());
    // Longer than a full period, so a timer still running behind the detail window would have
    // asked at least once more.
    Pilot::Wait(12);
    EXPECT_EQ(Sent<wire::CS_TeamListInfo>().Count(), opened + 1) << "hidden, it asks nothing";
}

// The server's teams: Sun Ce's against the dragon lets in no army weaker than its limit of 30,000;
// the army that fills it sets it off, and the fight with the dragon comes as a report by mail.
// A full team under another captain that comes home without its kill sets out again once its
// wait is over; at home it shows its march's length.
TEST_F(Teams, TheServerSetsOffTheTeamThatAStrongArmyFillsAndAgainAfterItsWaitAtHome) {
    // This is the sandbox's own record of the lord's army, so changing it changes what the server
    // weighs when he joins.
    const Ref<wire::ArmyInfoOne> army = sandbox::Team(Session(), 1);
    ASSERT_TRUE(army);
    // Ten soldiers at a power of two make 20, far below the limit of 30,000, so the join is
    // refused and the team stays at two.
    army->armyInfo = {Share(wire::GroupInfo{.pos = 1001, .soldId = 101, .soldNum = 10})};
    TeamManager& teams = Manager<TeamManager>();
    EXPECT_FALSE(Pilot::Await(teams.JoinTeam(1, 40006, 1, 9001)));
    const Ref<wire::TeamInfoMsg> waiting = Pilot::Await(teams.GetTeamInfo(9001))->teamInfo;
    EXPECT_EQ(waiting->units.Count(), 2);
    // Taken while the team still waits, when needTime is a length. Once it marches the field holds
    // an end time, which could not serve for the wait below.
    const std::int64_t march = waiting->baseInfo->needTime;
    EXPECT_GT(march, 1000);

    // Guan Yu with 15,000 swordsmen of a power of two each.
    army->armyInfo = {
        Share(wire::GroupInfo{.pos = 1001, .heroId = 1003, .soldId = 101, .soldNum = 15000})};
    List<std::string> mailed;
    // The handler is tied to this object, which has to live as long as mails are awaited.
    const Ref<Object> owner = New<Object>();
    MessageDispatcher seen;
    seen.onSC_MailAdd.Add(Handle<Object>(owner), [&](const Ref<wire::SC_MailAdd>& added) {
        for (const Ref<wire::MailInfo>& mail : added->mails) {
            mailed.Add(mail->title);
        }
    });
    // Listens before the join, because that join sets the team off. The handler writes to a local
    // list, so it is taken off again at the end of the test.
    ServerConnector::MsgDispatcher() += seen;
    EXPECT_TRUE(Pilot::Await(teams.JoinTeam(1, 40006, 1, 9001)));
    const Ref<wire::TeamInfoMsg> team = Pilot::Await(teams.GetTeamInfo(9001))->teamInfo;
    EXPECT_EQ(team->units.Count(), 3);
    EXPECT_EQ(team->baseInfo->state, 1);
    // A team on the march can't be left.
    EXPECT_FALSE(Pilot::Await(teams.QuitTeam(9001, 1)));
    // The march is in milliseconds and Wait takes seconds; the extra second lets the arrival and
    // the fight be over.
    Pilot::Wait(static_cast<double>(march) / 1000 + 1);
    const Ref<wire::TeamListInfo> home = Pilot::Await(teams.GetTeamInfo(9001))->teamInfo->baseInfo;
    EXPECT_NE(home->state, 1);
    EXPECT_EQ(home->needTime, march);
    // Three armies of some 150,000 against a dragon of 900,000: beaten, and told so.
    EXPECT_EQ(mailed, List<std::string>{"Attack on Dragon Lv.10"});

    // Together with the second waited after the march, this is about 29 seconds at home, still at
    // rest. Two more bring it to about 31, by when the team has set out again, so the wait at home
    // ends between the two checks.
    Pilot::Wait(28);
    EXPECT_NE(Pilot::Await(teams.GetTeamInfo(9001))->teamInfo->baseInfo->state, 1);
    Pilot::Wait(2);
    const Ref<wire::TeamListInfo> again = Pilot::Await(teams.GetTeamInfo(9001))->teamInfo->baseInfo;
    EXPECT_EQ(again->state, 1);
    EXPECT_GT(again->needTime, UIUtils::ClientTimeMillisecond());
    ServerConnector::MsgDispatcher() -= seen;
}

}  // namespace
}  // namespace r47
