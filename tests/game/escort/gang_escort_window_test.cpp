/*
 * Opens the guild convoy window in a running test game and checks what it shows and which requests
 * it sends. The GuildConvoys fixture enters the managers, opens the window and waits a second, so
 * the answers to the opening requests are in before a test body starts. From there a test either
 * pushes a server message and reads the window, or calls the window's methods and reads the
 * requests from Sent. Those requests pile up during a test, hence the counts taken beforehand and
 * the use of Last. Later tests come in by a chat link or as another account.
 */
#include "game/escort/windows/gang_escort_window.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/chat/href_hub.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/escort.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/escort/escort_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/guild.h"
#include "net/wire/social.h"
#include "tests/game/escort/panel_fit.h"
#include "tests/support/game/game_test.h"
#include "texts/escort.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using State = GangEscortWindow::PlayerState;

// Fatal assertions cannot be used in a constructor, so the window is merely looked up here, and
// the tests that use it begin with their own check of the handle.
struct GuildConvoys : GameTest {
    GuildConvoys() {
        Enter<PlayerManager, GangManager, HeroTrainManager, DrillGroundManager, ChatManager,
              EscortManager>();
        UIUtils::OpenGangEscortWindow();
        Pilot::Wait(1);
        window = UIManager::Instance().FindWindow<GangEscortWindow>();
    }

    // Read afresh at each call rather than stored, so it gives the id of whichever account has
    // been entered last.
    static std::int64_t Lord() { return Manager<PlayerManager>().mPlayerData()->id; }

    // Role 1 makes the member the car's leader and 0 an ordinary one. Members share the name "M",
    // so tests tell them apart by id; ready keeps its default until a test sets it.
    static Ref<wire::CarMember> Member(std::int64_t id, int role) {
        return Share(wire::CarMember{.playerId = id, .level = 20, .role = role, .name = "M"});
    }

    // The members' cells that offer to remove their member.
    List<std::int64_t> Kickable() const {
        List<std::int64_t> ids;
        for (const Handle<EasyGridItem>& cell : window->playerList->ui.list) {
            const Handle<GangEscortPlayerItem> item = cell.As<GangEscortPlayerItem>();
            // Both checks are needed: a cell that is itself hidden does not count, whatever the
            // state of its kick button.
            if (item->node()->ActiveSelf() && item->kick->ActiveSelf()) {
                ids.Add(item->data->playerId);
            }
        }
        return ids;
    }

    Handle<GangEscortWindow> window;
};

// The list that opening asks for comes before the answer to that request, and selects a car
// whose details are asked for in turn; the second request must not end the wait of the first.
TEST_F(GuildConvoys, OpeningWaitsForTheListBeforeAskingForACarAndKeepsTheWindow) {
    ASSERT_TRUE(window);
    EXPECT_EQ(Sent<wire::CS_CheckJoinCar>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_GangCarNum>().Count(), 1);
    // At least one rather than exactly one, because the window goes on asking for the chosen car
    // while it is open.
    ASSERT_GE(Sent<wire::CS_GangCar>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_GangCar>()[0]->id, 9002) << "the highest number comes first";
    EXPECT_TRUE(window->createCar->ActiveSelf()) << "the leader's duty fits out cars";
    EXPECT_FALSE(window->hintTag->ActiveSelf());
    Pilot::Expect("GangEscortWindow/\"Convoy 2\"");
    Pilot::Expect("GangEscortWindow/\"Convoy 1\"");
    EXPECT_EQ(window->targetName->Text(), "Chang'an");
    EXPECT_EQ(window->state, State::Idle);

    Pilot::Wait(GangEscortWindow::PollSeconds);
    EXPECT_GE(Sent<wire::CS_GangCar>().Count(), 2) << "the chosen car is asked for again";
}

TEST_F(GuildConvoys, TheButtonsKeepToTheirPanel) {
    ASSERT_TRUE(window);
    // The buttons are the siblings of joinBtn, but the box they must keep to is one level further
    // up, the parent of their common parent. Hidden buttons are passed over, so a button shown in
    // some other state is not measured here.
    for (const Ref<Node>& button : window->joinBtn->node()->Parent()->Children()) {
        if (button->ActiveSelf()) {
            EXPECT_TRUE(KeepsToItsPanel(button)) << button->Path();
        }
    }
}

TEST_F(GuildConvoys, OnlyTheLeaderOfTheShownCarMayRemoveItsOtherMembers) {
    ASSERT_TRUE(window);
    // Each push replaces the shown car as a whole, and the window has changed by the time Push
    // returns, so no wait follows. The lord leads here, which gives kick buttons to 7 and 8 but
    // not to himself.
    Push(
        wire::SC_GangCar{.car = Share(wire::GangCar{
                             .id = 1, .member = {Member(Lord(), 1), Member(7, 0), Member(8, 0)}})});
    EXPECT_EQ(Kickable(), List<std::int64_t>({7, 8}));
    EXPECT_TRUE(window->startMass->ActiveSelf());
    EXPECT_EQ(window->state, State::Join);

    // The lord is still in the car but with role 0: membership alone gives him neither the kick
    // buttons nor startMass.
    Push(wire::SC_GangCar{
        .car = Share(wire::GangCar{.id = 2, .member = {Member(7, 1), Member(Lord(), 0)}})});
    EXPECT_TRUE(Kickable().IsEmpty()) << "the lord no longer leads";
    EXPECT_FALSE(window->startMass->ActiveSelf());

    // He leads again with a single companion, so the result must be 9 alone, with nothing left
    // over from the cells of 7 and 8.
    Push(wire::SC_GangCar{
        .car = Share(wire::GangCar{.id = 3, .member = {Member(Lord(), 1), Member(9, 0)}})});
    EXPECT_EQ(Kickable(), List<std::int64_t>({9}));
    // Coming straight after a car that he led, this checks that the buttons and the Join state are
    // taken away again, not just left unset.
    Push(wire::SC_GangCar{
        .car = Share(wire::GangCar{.id = 4, .member = {Member(5, 1), Member(6, 0)}})});
    EXPECT_TRUE(Kickable().IsEmpty()) << "another car, which the lord is not in";
    EXPECT_EQ(window->state, State::Idle);
}

TEST_F(GuildConvoys, ALordJoinsWithAnArmyLeadsANewCarAndSetsItOff) {
    ASSERT_TRUE(window);
    window->ChangeArmy(1);
    // The short wait gives a request time to go out, so that the empty list below means something.
    Pilot::Wait(0.2F);
    EXPECT_TRUE(Sent<wire::CS_GangCarArmy>().IsEmpty()) << "an army in no car is only shown";
    EXPECT_EQ(window->curArmyId, 1);
    window->ChangeArmy(99);
    EXPECT_TRUE(window->addArmyTag->ActiveSelf())
        << "an army that the lord does not have shows none";
    // The pick of 99 has left the place for an army empty, so army 1 is chosen again before
    // joining; the join carries the chosen army in armyId.
    window->ChangeArmy(1);
    // One method serves both ways: out of the car it joins, and in the car, as further down, it
    // leaves. No car is picked first, so it acts on 9002, which the window chose on opening.
    window->JoinGangCar();
    Pilot::Wait(1);
    ASSERT_EQ(Sent<wire::CS_JoinGangCar>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_JoinGangCar>()[0]->id, 9002);
    EXPECT_EQ(Sent<wire::CS_JoinGangCar>()[0]->armyId, 1);
    EXPECT_EQ(window->state, State::Join);
    EXPECT_EQ(window->joinBtnName->Text(), "Leave");
    EXPECT_FALSE(Manager<EscortManager>().isLeader);

    window->JoinGangCar();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_JoinGangCar>().Last()->armyId, 0) << "a member leaves with army 0";
    EXPECT_EQ(window->state, State::Idle);

    // Sends the request directly, without the question about the cost that CarateCar puts first.
    // The new car then becomes the shown one without a pick, as the join with id 9003 proves.
    Manager<EscortManager>().Send_CreateCar();
    Pilot::Wait(1);
    Pilot::Expect("GangEscortWindow/\"Convoy 3\"");
    EXPECT_EQ(window->curArmyId, 0) << "the server's list says that the lord commits none now";
    // The choice made before the leave is gone, so the army has to be picked anew. An armyId of 0
    // is what a leave carries, so a join needs a real one.
    window->ChangeArmy(1);
    window->JoinGangCar();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_JoinGangCar>().Last()->id, 9003);
    EXPECT_EQ(Sent<wire::CS_JoinGangCar>().Last()->armyId, 1);
    EXPECT_EQ(window->state, State::Join);
    EXPECT_TRUE(Manager<EscortManager>().isLeader) << "the first in a car leads it";
    // For the leader this starts the car; for a member in the Join state the same button is the
    // one that shows the start label.
    window->StartOrReady();
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_StartGangCar>().Count(), 1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<GangEscortWindow>()) << "the car has set out";
}

// Out of a car the army is only shown; in one, joined or ready, a change goes to the server.
TEST_F(GuildConvoys, EachStateOfTheLordInTheShownCarLabelsItsButtonsAndSendsAnArmyOnlyInACar) {
    ASSERT_TRUE(window);
    struct Case {
        int ready;  // -1: not in the car.
        State state;
        std::string joinName;
        std::string startName;
    };
    const std::string leave = Localized(Texts::GangEscortLeave);
    const std::string start = Localized(Texts::GangEscortStart);
    for (const Case& c : List<Case>{{-1, State::Idle, Localized(Texts::GangEscortJoin), start},
                                    {0, State::Join, leave, start},
                                    {1, State::Ready, leave, Localized(Texts::GangEscortReady)}}) {
        // Member 7 leads in each row, so the lord's state comes from his own entry and its ready
        // value, not from leading.
        List<Ref<wire::CarMember>> members{Member(7, 1)};
        if (c.ready >= 0) {
            const Ref<wire::CarMember> lord = Member(Lord(), 0);
            lord->ready = c.ready;
            members.Add(lord);
        }
        Push(wire::SC_GangCar{.car = Share(wire::GangCar{.id = 1, .member = members})});
        EXPECT_EQ(window->state, c.state) << "ready " << c.ready;
        EXPECT_EQ(window->joinBtnName->Text(), c.joinName) << "ready " << c.ready;
        // The button is hidden in the first row, yet its label is checked there too: Idle keeps
        // the start text, and Ready alone changes it.
        EXPECT_EQ(window->startBtn->node()->ActiveSelf(), c.state != State::Idle)
            << "ready " << c.ready;
        EXPECT_EQ(window->startBtnName->Text(), c.startName) << "ready " << c.ready;
        const int before = Sent<wire::CS_GangCarArmy>().Count();
        // The same army is picked in each round, so the Ready round expects a request even though
        // it repeats the pick of the Join round.
        window->ChangeArmy(2);
        Pilot::Wait(0.2F);
        const List<Ref<wire::CS_GangCarArmy>> sent = Sent<wire::CS_GangCarArmy>();
        // Fatal, because Last below needs at least one entry. Going through the rows, the count
        // rises by 0, 1 and 1.
        ASSERT_EQ(sent.Count(), before + (c.state == State::Idle ? 0 : 1)) << "ready " << c.ready;
        if (c.state != State::Idle) {
            EXPECT_EQ(sent.Last()->armyId, 2);
        }
    }
}

// The server's word on the committed army goes through the same change as the lord's own pick:
// sent back while he is in a car, only shown while he is in none.
TEST_F(GuildConvoys,
       APushedArmyIsSentBackWhileInACarAndOnlyShownOutOfOneAndTheLordsEntrySaysIfHeIsReady) {
    ASSERT_TRUE(window);
    for (const bool inCar : {false, true}) {
        List<Ref<wire::CarMember>> members{Member(7, 1)};
        if (inCar) {
            members.Add(Member(Lord(), 0));
        }
        // The same car object goes into both messages, so the details and the list cannot disagree
        // about who is in it.
        const Ref<wire::GangCar> car = Share(wire::GangCar{.id = 1, .member = members, .index = 1});
        Push(wire::SC_GangCar{.car = car});
        ASSERT_EQ(window->state, inCar ? State::Join : State::Idle);
        // The two rounds use different armies, 2 and then 3, so the second push brings a real
        // change and not a repeat of the first.
        const int army = inCar ? 3 : 2;
        const int before = Sent<wire::CS_GangCarArmy>().Count();
        // joinCar holds the id of the car the lord is in, or 0 for none, and has to match the
        // members pushed just before.
        Push(wire::SC_GangCarNum{.info = {car}, .joinCar = inCar ? 1 : 0, .armyId = army});
        Pilot::Wait(0.2F);
        const List<Ref<wire::CS_GangCarArmy>> sent = Sent<wire::CS_GangCarArmy>();
        ASSERT_EQ(sent.Count(), before + (inCar ? 1 : 0)) << "in a car " << inCar;
        if (inCar) {
            EXPECT_EQ(sent.Last()->armyId, army);
        } else {
            EXPECT_EQ(window->curArmyId, army);
        }
        EXPECT_EQ(window->state, inCar ? State::Join : State::Idle);
    }
    // The lord's own entry in the joined car says whether he is ready.
    const Ref<wire::CarMember> lord = Member(Lord(), 0);
    lord->ready = 1;
    // No SC_GangCar comes with it this time, so the step from Join to Ready must come from the
    // lord's entry in the list itself.
    Push(wire::SC_GangCarNum{
        .info = {Share(wire::GangCar{.id = 1, .member = {Member(7, 1), lord}, .index = 1})},
        .joinCar = 1,
        .armyId = 3});
    EXPECT_EQ(window->state, State::Ready);
}

// Other players' clients show the share by its text id, so the id is the one that they know.
TEST_F(GuildConvoys, TheLeaderCallsTheGuildToTheCarInItsChatWithText11131) {
    ASSERT_TRUE(window);
    window->ShareToChat();
    Pilot::Wait(1);
    const List<Ref<wire::CS_PlayerChat>> sent = Sent<wire::CS_PlayerChat>();
    ASSERT_EQ(sent.Count(), 1);
    // The link's target is the same "escort|" that the GuildConvoyWays tests hand to HrefHub, so a
    // tap on the shared line leads back to this window.
    EXPECT_EQ(sent[0]->msg, "{a href=escort|}_i11131___{/a}");
    EXPECT_EQ(sent[0]->chanel, wire::ChatChanel::GangChanel);
    Pilot::Expect("\"The convoy has been shared with the guild.\"");
}

TEST_F(GuildConvoys, ANewCarAsksFirstWithItsCost) {
    ASSERT_TRUE(window);
    window->CarateCar();
    Pilot::Expect("\"Fit out a new guild convoy for 500 guild fund?\"");
    // The question alone must cost nothing: the request goes out after Confirm.
    EXPECT_TRUE(Sent<wire::CS_MakeOneGangCar>().IsEmpty());
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_MakeOneGangCar>().Count(), 1);
}

TEST_F(GuildConvoys, AStartOfAnotherStateChangesNothingAndLeavingTheGuildCloses) {
    ASSERT_TRUE(window);
    const std::string shown = window->targetName->Text();
    // The same car is pushed twice and only the state differs: 2 is ignored, while 0 puts the
    // car's name on the window. The name "Elsewhere" differs from the one shown, so either outcome
    // can be told.
    Push(wire::SC_StartGangCar{.car = Share(wire::GangCar{.name = "Elsewhere"}), .state = 2});
    EXPECT_EQ(window->targetName->Text(), shown);
    Push(wire::SC_StartGangCar{.car = Share(wire::GangCar{.name = "Elsewhere"}), .state = 0});
    EXPECT_EQ(window->targetName->Text(), "Elsewhere");
    Push(wire::SC_GangBeKick{});
    EXPECT_FALSE(UIManager::Instance().FindWindow<GangEscortWindow>());
}

TEST(GuildConvoyOrder, CarsGoByTheirNumberHighestFirst) {
    const auto car = [](std::int64_t id, int index) {
        return Share(wire::GangCar{.id = id, .index = index});
    };
    // The two extreme numbers catch a comparison by subtraction: 2147483647 minus -2147483647 does
    // not fit an int and could turn the order round. The ids differ from the numbers, so 1, 3, 2,
    // highest, lowest must come out as ids 4, 2, 3, 1, 5.
    const List<Ref<wire::GangCar>> sorted = EscortManager::SortedCars(
        {car(1, 1), car(2, 3), car(3, 2), car(4, 2147483647), car(5, -2147483647)});
    EXPECT_EQ(sorted.Select([](const auto& each) { return each->id; }),
              List<std::int64_t>({4, 2, 3, 1, 5}));
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

// Unlike GuildConvoys this opens no window, and the account is entered from the test body, because
// each test needs a different one.
struct GuildConvoyWays : GameTest {
    static void EnterAs(const std::string& account) {
        Enter<PlayerManager, GangManager, HeroTrainManager, DrillGroundManager, ChatManager,
              EscortManager>(account);
    }
};

TEST_F(GuildConvoyWays, AChatLinkOpensTheLordsGuildConvoysOnceTheServerLetsHimJoin) {
    EnterAs("demo");
    HrefHub::GoOut("escort|");
    Pilot::Wait(1);
    EXPECT_EQ(Sent<wire::CS_CheckJoinCar>().Count(), 1);
    EXPECT_TRUE(UIManager::Instance().FindWindow<GangEscortWindow>());
}

TEST_F(GuildConvoyWays, ALordOfNoGuildIsShownTheGuildsToJoinInstead) {
    EnterAs("wanderer");
    HrefHub::GoOut("escort|");
    Pilot::Wait(1);
    EXPECT_TRUE(Sent<wire::CS_CheckJoinCar>().IsEmpty()) << "the link's activity asks for a guild";
    // Opening the window directly goes past the link's own check, so the window itself has to turn
    // him away: it closes without asking for the list of cars.
    const auto window = UIManager::Instance().OpenWindow<GangEscortWindow>();
    window->DynamicCall({});
    Pilot::Wait(1);
    EXPECT_FALSE(UIManager::Instance().FindWindow<GangEscortWindow>());
    EXPECT_TRUE(Sent<wire::CS_GangCarNum>().IsEmpty());
    EXPECT_TRUE(UIManager::Instance().FindWindow("GangJoinWindow"));
}

// The stand-in's cars are the lord's guild's: a new lord who joins Yellow Sky finds its leader at
// the head of the first car, and none of the sample lord's guild mates.
TEST_F(GuildConvoys, ANewLordsGuildCarsAreMannedByHisOwnGuildsMembers) {
    // Enters a second time, over the account that the fixture's constructor entered, so the guild
    // joined next is the new lord's own.
    Enter<PlayerManager, GangManager, EscortManager>("new lord");
    ServerConnector::SendToGameSvr(wire::CS_GangApplyJoin{.gangId = 603, .oper = 1});
    Pilot::Step(2);
    List<std::string> names;
    const Ref<Object> owner = New<Object>();
    // A second dispatcher listens beside the game's own handlers, which makes the raw names in the
    // answer visible without going through a window. It is added before the request, or the answer
    // could be missed.
    MessageDispatcher seen;
    seen.onSC_GangCarNum.Add(Handle<Object>(owner), [&](const Ref<wire::SC_GangCarNum>& cars) {
        for (const auto& car : cars->info) {
            for (const auto& member : car->member) {
                names.Add(member->name);
            }
        }
    });
    ServerConnector::MsgDispatcher() += seen;
    ServerConnector::SendToGameSvr(wire::CS_GangCarNum{});
    Pilot::Step(2);
    // The handler writes to the local names, so it is taken out before they are read and before
    // they go out of scope.
    ServerConnector::MsgDispatcher() -= seen;
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names.First(), "Zhang Jiao");
    for (const char* mate : {"Zhang Yide", "Ma Mengqi", "Zhuge Kongming"}) {
        EXPECT_FALSE(names.Contains(mate)) << mate;
    }
}

}  // namespace
}  // namespace r47
