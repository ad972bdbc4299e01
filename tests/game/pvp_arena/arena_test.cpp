// The arena and its worship against the sample account: sixth on the ladder, three of five
// challenges left, two that may be bought, the cool-down running, three defenders; the worship
// list holds the first five and the lord, with one worship left.

#include <limits>

#include "app/language_manager.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "game/pvp/arena/pvp_manager.h"
#include "game/pvp/arena/windows/pvp_record_window.h"
#include "game/pvp/arena/windows/pvp_window.h"
#include "game/pvp/arena/windows/worship_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/battle.h"
#include "net/wire/rally.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "texts/activity.h"
#include "texts/forge.h"
#include "texts/pvp_arena.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

// A button counts as clickable when its graphic takes part in hit testing, which is the state
// these tests read for a live or a dead button.
bool Clickable(const Handle<ButtonEffect>& button) {
    return button->node()->GetComponent<Graphic>()->raycastTarget;
}

// Waits for the short tip.
void ExpectTip(int text) { Pilot::Expect(Format("\"{0}\"", Localized(text))); }

// The server's clock in milliseconds, the unit of nextPvpTime, so that deadlines in the tests can
// be written as an offset from now.
std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

Ref<wire::GroupInfo> Group(int heroId, int pos) {
    return Share(wire::GroupInfo{.pos = pos, .heroId = heroId, .soldId = 101, .soldNum = 100});
}

Ref<wire::PvpTarget> Target(std::int64_t id, int rank) {
    return Share(wire::PvpTarget{
        .head = "Head03", .power = 5000, .rank = rank, .name = "Rival", .level = 20, .id = id});
}

// The base for the arena tests. The managers are entered in the constructor, so each test starts
// with the sample account's data already in place.
struct Arena : GameTest {
    Arena() { Enter<PlayerManager, ItemManager, DrillGroundManager, PvpManager>(); }

    // Takes the whole amount held on the server's side and settles, so that the client has the new
    // amount before the test goes on. A failed assertion leaves only this helper, not the test
    // that called it.
    static void SpendAllGold() {
        const int held = sandbox::Held(Session(), 10);
        ASSERT_TRUE(sandbox::Spend(Session(), {{10, held}}));
        Settle();
    }

    static std::int64_t MyId() { return Manager<PlayerManager>().mPlayerData()->id; }

    // A panel out of its cool-down, with a challenge left.
    static Ref<wire::SC_OpenPvpPanel> Ready() {
        // The cool-down ended a second ago, three of five challenges are left and two may be
        // bought. The targets are one rival in first place and the lord himself in sixth, so both
        // kinds of cell are drawn. Tests change single fields of this panel before they open it.
        return Share(wire::SC_OpenPvpPanel{.rank = 6,
                                           .pvpNum = 3,
                                           .pvpNumAll = 5,
                                           .nextPvpTime = Now() - 1000,
                                           .targets = {Target(9101, 1), Target(MyId(), 6)},
                                           .canBuyNum = 2});
    }

    // Hands the panel straight to the window without asking the server, which lets a test show
    // numbers that the sample account never has. The step after it gives the window a frame to
    // draw before its cells are read.
    static Handle<PvpWindow> Open(const Ref<wire::SC_OpenPvpPanel>& panel) {
        const auto window = UIManager::Instance().OpenWindow<PvpWindow>();
        window->ShowData(panel);
        Pilot::Step();
        return window;
    }

    // Reads the cells that the grid has in use, in the order of the panel's targets, so index 0 is
    // the first target sent.
    static List<Handle<PvpChallengeItem>> Targets(const Handle<PvpWindow>& window) {
        return window->pvpGrid->ItemUsed.Select(
            [](const Handle<Node>& cell) { return cell->GetComponent<PvpChallengeItem>(); });
    }

    // The defence slots in drawing order. Empty slots are cells too, so the count does not tell
    // how many defenders there are; a slot's groupInfo does.
    static List<Handle<PvpHeadItem>> Slots(const Handle<PvpWindow>& window) {
        return window->heroGrid->ItemUsed.Select(
            [](const Handle<Node>& cell) { return cell->GetComponent<PvpHeadItem>(); });
    }
};

TEST_F(Arena, TheCityButtonOpensThePanelThatTheServerSent) {
    const Ref<wire::SC_OpenPvpPanel> panel = Pilot::Await(Manager<PvpManager>().GetPvpPanel());
    const Handle<PvpWindow> window = Open(panel);
    EXPECT_EQ(window->rankNum->Text(), "6");
    EXPECT_EQ(window->currentNum->Text(), "3/5");
    EXPECT_EQ(window->buyNum->Text(), "2");
    EXPECT_TRUE(window->resetObj->ActiveSelf());
    EXPECT_EQ(Targets(window).Count(), 5);
    // Cooling down: no target takes a challenge.
    EXPECT_FALSE(Targets(window).Exists([](const auto& cell) { return cell->canFight; }));
}

TEST_F(Arena, AnUnrankedLordCannotSetHisDefenceButItsSlotsStillOpenIt) {
    const Ref<wire::SC_OpenPvpPanel> panel = Ready();
    // Rank 0 is how the panel says that the lord has no place on the ladder; the window writes a
    // word for it instead of the number.
    panel->rank = 0;
    const Handle<PvpWindow> window = Open(panel);
    EXPECT_EQ(window->rankNum->Text(), Localized(Texts::Unranked));
    EXPECT_FALSE(Clickable(window->armyBtn));
    // The dead button is not the only way to the defence: every slot must go on taking clicks,
    // even though this panel brings no defenders.
    EXPECT_TRUE(Slots(window).All([](const Handle<PvpHeadItem>& slot) {
        return slot->node()->GetComponent<Graphic>()->raycastTarget;
    }));
}

// What the server gives past any lord's reach is written in all its digits, and what lies below
// zero as 0; hundreds of opponents stay inside the panel, which scrolls through them.
TEST_F(Arena, TheServersExtremeNumbersAreWholeAndNeverNegativeAndALongListKeepsToItsPanel) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    const Ref<wire::SC_OpenPvpPanel> panel = Ready();
    panel->rank = Most;
    panel->power = Least;
    panel->pvpNum = -1;
    panel->pvpNumAll = Most;
    panel->canBuyNum = Most;
    panel->targets.Clear();
    // The first target carries the values below zero and the other 299 the largest ones, so cells
    // 0 and 1 are enough to check both ends. The ids run from 9101 to 9400 without a repeat.
    for (int i = 0; i < 300; ++i) {
        const Ref<wire::PvpTarget> target = Target(9101 + i, Most);
        target->power = i == 0 ? Least : Most;
        target->level = i == 0 ? -5 : Most;
        panel->targets.Add(target);
    }
    const Handle<PvpWindow> window = Open(panel);
    EXPECT_EQ(window->rankNum->Text(), "2147483647");
    EXPECT_EQ(window->power->Text(), "0");
    // Each half of the count is bounded by itself: -1 left is written as 0, while the total keeps
    // its ten digits.
    EXPECT_EQ(window->currentNum->Text(), "0/2147483647");
    EXPECT_EQ(window->buyNum->Text(), "2147483647");
    const List<Handle<PvpChallengeItem>> cells = Targets(window);
    ASSERT_EQ(cells.Count(), 300);
    EXPECT_EQ(cells[0]->power->Text(), "0");
    EXPECT_EQ(cells[0]->lv->Text(), "0");
    EXPECT_EQ(cells[1]->rank->Text(), "2147483647");
    EXPECT_EQ(cells[1]->lv->Text(), "2147483647");
    // The list's frame is a part of the window's height, however long the list is.
    EXPECT_GT(window->pvpGrid->node()->Size().y, 0);
    EXPECT_LT(window->pvpGrid->node()->Size().y, window->node()->Size().y);
}

TEST_F(Arena, BuyingNeedsChallengesUsedAndPurchasesLeft) {
    // With 3 of 5 left and 2 purchases the button is live. At 5 of 5 no challenge has been used,
    // so there is nothing to refill, and with 0 purchases none may be bought; either one alone is
    // enough to make it dead.
    for (const auto& [pvpNum, canBuyNum, clickable] :
         List<std::tuple<int, int, bool>>{{3, 2, true}, {5, 2, false}, {3, 0, false}}) {
        const Ref<wire::SC_OpenPvpPanel> panel = Ready();
        panel->pvpNum = pvpNum;
        panel->canBuyNum = canBuyNum;
        EXPECT_EQ(Clickable(Open(panel)->buyBtn), clickable) << pvpNum << " " << canBuyNum;
    }
}

TEST_F(Arena, TheLordsOwnEntryIsNeverChallengedAndTheOthersOnlyWhenAllowed) {
    const Handle<PvpWindow> window = Open(Ready());
    // Cell 0 is the rival and cell 1 the lord's own entry. Both come from the same panel, so the
    // difference between them can only lie in the entry.
    const List<Handle<PvpChallengeItem>> cells = Targets(window);
    ASSERT_EQ(cells.Count(), 2);
    EXPECT_TRUE(cells[0]->canFight);
    EXPECT_TRUE(Clickable(cells[0]->figntBtn));
    EXPECT_FALSE(cells[1]->canFight);
    EXPECT_FALSE(Clickable(cells[1]->figntBtn));
    EXPECT_FALSE(window->resetObj->ActiveSelf());

    const Ref<wire::SC_OpenPvpPanel> spent = Ready();
    // With no challenge left even the rival's cell is closed, though the cool-down is over.
    spent->pvpNum = 0;
    EXPECT_FALSE(Targets(Open(spent))[0]->canFight);
}

TEST_F(Arena, AChallengeIsRefusedWithATipWhenNoneIsLeftOrTheArmyRests) {
    const Ref<wire::SC_OpenPvpPanel> spent = Ready();
    spent->pvpNum = 0;
    // Calling Challenge directly passes by the cell's dead button, which shows that the window
    // checks the count again by itself before it goes on.
    Open(spent)->Challenge(1, 9101);
    ExpectTip(Texts::PvpNoChallengeLeft);

    const Ref<wire::SC_OpenPvpPanel> resting = Ready();
    // Three challenges are left here, so the minute still to run is the only ground for the
    // refusal.
    resting->nextPvpTime = Now() + 60'000;
    Open(resting)->Challenge(1, 9101);
    ExpectTip(Texts::PvpCoolingDown);
    // The refusal must come before the choice of an army, so no drill ground may have opened
    // behind the tip.
    EXPECT_FALSE(UIManager::Instance().FindWindow("DrillGroundWindow"));
}

// The count-down goes with the reset: no "00:00:00" stays once challenges are open again.
TEST_F(Arena, TheCoolDownsEndEnablesTheTargetsAndHidesTheResetAndItsCountDown) {
    const Ref<wire::SC_OpenPvpPanel> resting = Ready();
    resting->nextPvpTime = Now() + 3'000;
    const Handle<PvpWindow> window = Open(resting);
    EXPECT_TRUE(window->resetObj->ActiveSelf());
    EXPECT_TRUE(window->cdTime->node()->ActiveInHierarchy());
    EXPECT_FALSE(Targets(window)[0]->canFight);
    // Four seconds outlast the three of the cool-down. No new panel is shown in between: the
    // window itself notices the end and opens the targets.
    Pilot::Wait(4);
    EXPECT_FALSE(window->resetObj->ActiveSelf());
    EXPECT_FALSE(window->cdTime->node()->ActiveInHierarchy());
    EXPECT_TRUE(Targets(window)[0]->canFight);
}

TEST_F(Arena, TheDefenceShowsFiveSlotsTheFirstDefenderOfAHeroGivingHisStars) {
    const Ref<wire::SC_OpenPvpPanel> panel = Ready();
    // The groups say who defends and in which slot he is drawn, while the stars come from a second
    // list that is matched by hero id. The two lists need not have the same length.
    panel->armyInfo = Share(wire::ArmyInfoOne{.armyInfo = {Group(1003, 1001), Group(1004, 1003)}});
    // The same hero twice: the first entry counts, and the panel is drawn whole.
    panel->defAmrys = {Share(wire::DefArmyInfo{.heroId = 1003, .start = 3}),
                       Share(wire::DefArmyInfo{.heroId = 1003, .start = 1}),
                       Share(wire::DefArmyInfo{.heroId = 1004, .start = 5})};
    const List<Handle<PvpHeadItem>> slots = Slots(Open(panel));
    ASSERT_EQ(slots.Count(), PvpWindow::DefenceSlots);
    // Hero 1003 is listed with 3 stars and then with 1, and keeps the 3. Hero 1004 takes his 5
    // from the third entry, so the repeat does not shift the stars of those after it.
    EXPECT_EQ(slots[0]->star, 3);
    EXPECT_EQ(slots[1]->star, 5);
    EXPECT_TRUE(slots[0]->groupInfo && slots[1]->groupInfo);
    EXPECT_FALSE(slots[2]->groupInfo);
    // The frame shows image 2 for an empty slot and image 1 for a filled one.
    EXPECT_EQ(slots[2]->select->index, 2);
    EXPECT_EQ(slots[0]->select->index, 1);

    // Seven more groups make nine, four beyond the slots. The first five are drawn in the order
    // sent, 1003, 1004, 1005, 1006 and 1007, so the last slot holds 1007.
    for (int heroes = 0; heroes < 7; ++heroes) {
        panel->armyInfo->armyInfo.Add(Group(1005 + heroes, 2001 + heroes));
    }
    // The panel object is the one used above, now with more groups in it, so it has to be shown
    // again for the slots to follow.
    const List<Handle<PvpHeadItem>> full = Slots(Open(panel));
    EXPECT_EQ(full.Count(), PvpWindow::DefenceSlots);
    EXPECT_EQ(full[4]->groupInfo->heroId, 1007);
}

// A defender's stars are drawn one by one: the server's count stops at what his hero can reach
// (five for 1003, three for 1011), below zero none, and a hero that no table knows shows none.
TEST_F(Arena, ADefendersStarsStopAtWhatHisHeroCanReach) {
    struct Case {
        int heroId;
        int stars;
        int shown;
    };
    // A count of 1000 stops at 5 for hero 1003, and 4 stops at 3 for hero 1011, while 2 stays as
    // it is. Negative counts and the unknown hero -3 come out as 0.
    const Case cases[] = {
        {1003, 1000, 5}, {1011, 4, 3}, {1011, 2, 2}, {1003, -2, 0}, {-3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("hero {0}, {1} stars", c.heroId, c.stars));
        const Ref<wire::SC_OpenPvpPanel> panel = Ready();
        panel->armyInfo = Share(wire::ArmyInfoOne{.armyInfo = {Group(c.heroId, 1001)}});
        panel->defAmrys = {Share(wire::DefArmyInfo{.heroId = c.heroId, .start = c.stars})};
        const Handle<PvpHeadItem> slot = Slots(Open(panel))[0];
        EXPECT_EQ(slot->star, c.shown);
        // The field and the drawn stars are checked apart, since a bounded field alone would not
        // show that a thousand star nodes were never made.
        EXPECT_EQ(slot->starGrid->ItemUsed.Count(), c.shown);
        EXPECT_EQ(slot->starBg->ActiveSelf(), c.shown > 0);
    }
}

TEST_F(Arena, ThePricesTurnRedWhenTheGoldFallsShort) {
    const Handle<PvpWindow> window = Open(Ready());
    // The price is looked for as a coloured piece inside the label's text, so whatever else the
    // label says does not matter.
    EXPECT_NE(window->buyCost->Text().find(ColorUtils::withColor("20", ColorUtils::BLUE)),
              std::string::npos)
        << window->buyCost->Text();
    SpendAllGold();
    // The window is neither opened again nor given a new panel: the change in the gold alone must
    // turn the price from blue to red.
    Pilot::Step();
    EXPECT_NE(window->buyCost->Text().find(ColorUtils::withColor("20", ColorUtils::RED)),
              std::string::npos)
        << window->buyCost->Text();
}

TEST_F(Arena, BuyingWithoutTheGoldAsksNothing) {
    const Handle<PvpWindow> window = Open(Ready());
    SpendAllGold();
    Pilot::Await(window->BuyTimes());
    ExpectTip(Texts::SmithGoldShort);
    // The shortage is found on the client. The call ends with the tip, and no purchase reaches the
    // server.
    EXPECT_TRUE(Sent<wire::CS_buyPvpNum>().IsEmpty());
}

TEST_F(Arena, ABoughtChallengeCountsAtOnce) {
    // The sample server's own panel is used here, because the server has to take the purchase. It
    // starts at 3/5 with two purchases, so one purchase gives 4/5 and leaves one.
    const Handle<PvpWindow> window = Open(Pilot::Await(Manager<PvpManager>().GetPvpPanel()));
    Pilot::Await(window->BuyTimes());
    EXPECT_EQ(Sent<wire::CS_buyPvpNum>().Count(), 1);
    EXPECT_EQ(window->currentNum->Text(), "4/5");
    EXPECT_EQ(window->buyNum->Text(), "1");
}

TEST_F(Arena, AnAcceptedChallengeBringsTheArenaBackAfterTheBattle) {
    PvpManager& pvp = Manager<PvpManager>();
    // Nothing under way: nothing is asked.
    Pilot::Await(pvp.OnSceneIn(false));
    EXPECT_TRUE(Sent<wire::CS_OpenPvpPanel>().IsEmpty());

    pvp.shouldOpen = true;
    // Called with true, the flag is used up without a request, so a later scene does not open the
    // arena unasked.
    Pilot::Await(pvp.OnSceneIn(true));
    EXPECT_FALSE(pvp.shouldOpen);
    EXPECT_TRUE(Sent<wire::CS_OpenPvpPanel>().IsEmpty());

    // Leaving the battle's end by one of its links forgets it too.
    pvp.shouldOpen = true;
    signals::battleEndLinkTaken.Raise(2);
    EXPECT_FALSE(pvp.shouldOpen);

    pvp.shouldOpen = true;
    // Called with false while the flag is set, the manager clears it, asks for one panel and opens
    // the window with the reply. The count of 1 also proves that none of the calls above sent a
    // request.
    Pilot::Await(pvp.OnSceneIn(false));
    EXPECT_FALSE(pvp.shouldOpen);
    EXPECT_EQ(Sent<wire::CS_OpenPvpPanel>().Count(), 1);
    const Handle<PvpWindow> window = UIManager::Instance().FindWindow<PvpWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rankNum->Text(), "6");
}

TEST_F(Arena, AChallengeThatTheServerRefusesAsksForAFreshPanel) {
    const Handle<PvpWindow> window = Open(Ready());
    // Set beforehand so that the refusal can be seen to clear it; otherwise the next change of
    // scene would open the arena for a battle that never took place.
    Manager<PvpManager>().shouldOpen = true;
    // The sample server refuses while the army rests.
    const auto army = Share(wire::ArmyInfoOne{.armyInfo = {Group(1003, 1001)}});
    // The panel shown says that the cool-down is over, but the server keeps its own time and
    // refuses. The window then asks for a panel to replace the one that was out of date.
    Pilot::Await(window->StartFight(army, 1, 9101));
    EXPECT_FALSE(Manager<PvpManager>().shouldOpen);
    EXPECT_EQ(Sent<wire::CS_PvpStart>().Count(), 1);
    EXPECT_EQ(Sent<wire::CS_OpenPvpPanel>().Count(), 1);

    // Ninety-one seconds outlast the sample's cool-down, so the same challenge is now accepted and
    // the flag stays set for the return from battle.
    Pilot::Wait(91);
    Pilot::Await(window->StartFight(army, 1, 9101));
    EXPECT_TRUE(Manager<PvpManager>().shouldOpen);
    // Both attempts were sent, the refused one first, so the accepted one is at index 1.
    const List<Ref<wire::CS_PvpStart>> sent = Sent<wire::CS_PvpStart>();
    ASSERT_EQ(sent.Count(), 2);
    EXPECT_EQ(sent[1]->id, 9101);
    EXPECT_EQ(sent[1]->rank, 1);
}

TEST_F(Arena, TheLogShowsEachFightWithItsDayAndTimeAndKeepsPlayersWordsPlain) {
    // The calendar fields count from 1900 and from month 0, so 2 is March. With tm_isdst at -1
    // mktime works out summer time itself, and the moment reads back as 09:05 in whatever zone the
    // test runs.
    std::tm moment{};
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 14;
    moment.tm_hour = 9;
    moment.tm_min = 5;
    moment.tm_isdst = -1;
    // mktime gives seconds, while the record's time is in milliseconds.
    const std::int64_t local = static_cast<std::int64_t>(std::mktime(&moment)) * 1000;
    EXPECT_EQ(PvpRecordTime(local), "[03/14 09:05]");

    // A player's name goes into rich text, so its tags must not take effect: the bold tag is gone
    // from the result while the name inside it stays readable.
    const wire::PvpFightInfo entry{.id = 21102, .params = {"<b>Cao</b>", "7"}};
    const std::string text = PvpRecordText(entry);
    EXPECT_EQ(text.find("<b>"), std::string::npos) << text;
    EXPECT_NE(text.find("Cao"), std::string::npos) << text;

    const auto window = UIManager::Instance().OpenWindow<PvpRecordWindow>(PopUp);
    // An empty log shows the note that there is nothing to list; the same window must hide it
    // again once a filled log is shown.
    window->ShowData(Share(wire::SC_PvpFightLog{}));
    EXPECT_TRUE(window->noObjTip->ActiveSelf());
    window->ShowData(Pilot::Await(Manager<PvpManager>().GetRecord()));
    EXPECT_FALSE(window->noObjTip->ActiveSelf());
}

// The server's one ladder: a challenge is the battle of the two armies, which the stronger wins,
// and a winner from below takes the loser's place on the ladder, its board and the worship list.
struct ServerArena : Arena {
    // Listens to the battle messages beside the game's own handlers and keeps what they bring. The
    // handlers are tied to the owner object, and the dispatcher takes effect only once it is added
    // to the connector's.
    ServerArena() {
        events.onSC_BattleInitData.Add(
            Handle<Object>(owner),
            [this](const Ref<wire::SC_BattleInitData>& init) { inits.Add(init->initData); });
        events.onSC_FightEnd.Add(Handle<Object>(owner), [this](const Ref<wire::SC_FightEnd>& end) {
            ends.Add(end->end->win);
        });
        ServerConnector::MsgDispatcher() += events;
    }

    // The dispatcher is a member and its handlers write to other members, so it has to leave the
    // connector's before they are destroyed.
    ~ServerArena() override { ServerConnector::MsgDispatcher() -= events; }

    // Challenges the place with Guan Yu and that many swordsmen once the cool-down is over, and
    // watches the battle to its end.
    void Challenge(int rank, std::int64_t id, int soldiers) {
        Pilot::Await(Manager<PvpManager>().GetPvpPanel());
        Pilot::Wait(91);
        ServerConnector::SendToGameSvr(wire::CS_PvpStart{
            .armyInfo = Share(wire::ArmyInfoOne{
                .armyInfo = {Share(wire::GroupInfo{
                    .pos = 1001, .heroId = 1003, .soldId = 101, .soldNum = soldiers})}}),
            .rank = rank,
            .id = id});
        // Gives the server time to answer the challenge with the battle before the lord reports
        // that he is ready for it.
        Pilot::Wait(1);
        // The first battle in a test has the id 2101 and each further one the next number, so the
        // count goes up with every call.
        ServerConnector::SendToGameSvr(wire::CS_ReadyJoinBattle{.id = battle++});
        Pilot::Wait(70);
    }

    // The names of the places that the panel shows, from the highest.
    static List<std::string> Shown() {
        // Asks the server anew at each call, so the names are those after the latest battle and
        // not those of a panel fetched earlier.
        return Pilot::Await(Manager<PvpManager>().GetPvpPanel())
            ->targets.Select([](const Ref<wire::PvpTarget>& target) { return target->name; });
    }

    Ref<Object> owner = New<Object>();
    MessageDispatcher events;
    List<Ref<wire::BattleInitData>> inits;
    // The number of the winning side for each battle that ended: 0 is the lord who challenged, 1
    // the one he challenged.
    List<int> ends;
    std::int64_t battle = 2101;
};

// The lord's own place wears his own portrait, as his city and his reports do, where it wore the
// portrait that the sample gives a lord of no picture.
TEST_F(ServerArena, TheLordsOwnPlaceShowsHisOwnPortrait) {
    const std::string avatar = Manager<PlayerManager>().mPlayerData()->avatar;
    // Guards the test itself: if the lord's portrait were the one given to lords of no picture,
    // the comparison at the end would prove nothing.
    ASSERT_NE(avatar, "Head02");
    const Ref<wire::SC_OpenPvpPanel> panel = Pilot::Await(Manager<PvpManager>().GetPvpPanel());
    const Ref<wire::PvpTarget> own =
        panel->targets.Find([](const auto& target) { return target->id == MyId(); });
    ASSERT_TRUE(own);
    EXPECT_EQ(own->head, avatar);
}

TEST_F(ServerArena, AWeakerArmyLosesAndTheLordKeepsHisPlace) {
    const std::string me = Manager<PlayerManager>().mPlayerData()->name;
    // The panel shows five places that end with the lord's own. He is sixth, so it runs from
    // second to sixth, and index 3 is the fifth place, the one challenged below.
    ASSERT_EQ(Shown()[3], "Guan Yunchang");
    // Guan Yu and a hundred swordsmen against a defence of 33,000, fifth.
    Challenge(5, 9105, 100);
    ASSERT_EQ(inits.Count(), 1);
    const wire::BattleInitData& init = *inits[0];
    ASSERT_EQ(init.groupDatas.Count(), 2);
    EXPECT_EQ(init.groupDatas[0]->name, me);
    EXPECT_EQ(init.groupDatas[0]->headImg, Manager<PlayerManager>().mPlayerData()->avatar)
        << "the lord's side shows his own portrait";
    EXPECT_EQ(init.groupDatas[1]->name, "Guan Yunchang");
    // Sorts the actors by the side they fight on, index 0 for the challenger and 1 for the
    // defender, the same order as groupDatas.
    List<int> heroes[2];
    for (const Ref<wire::ActorData>& actor : init.actorDatas) {
        heroes[actor->group].Add(actor->heroConfigId);
    }
    // Only the hero whom he placed fights on his side, and the defender's own on the other.
    EXPECT_EQ(heroes[0], List<int>{1003});
    EXPECT_EQ(heroes[1], (List<int>{1005, 1007, 1010}));
    EXPECT_EQ(ends, List<int>{1});
    // A lost challenge moves nobody: the lord is still sixth, and the fight stands as the newest
    // entry at the head of his log.
    EXPECT_EQ(Pilot::Await(Manager<PvpManager>().GetPvpPanel())->rank, 6);
    EXPECT_EQ(Pilot::Await(Manager<PvpManager>().GetRecord())->logs[0]->id, 21102);
}

TEST_F(ServerArena, AStrongerArmyFromBelowTakesThePlaceThePanelAndTheWorship) {
    const std::string me = Manager<PlayerManager>().mPlayerData()->name;
    // Guan Yu and a thousand swordsmen against Zhao Zilong's light defence of 8,800, second.
    Challenge(2, 9102, 1000);
    EXPECT_EQ(ends, List<int>{0});
    EXPECT_EQ(Pilot::Await(Manager<PvpManager>().GetPvpPanel())->rank, 2);
    // The winner is put in at second place and those from there down to his old place move one
    // back, so this is no mere exchange with the loser. The panel now runs from first to fifth, as
    // there are not four places above him.
    EXPECT_EQ(Shown(),
              (List<std::string>{"Lü Fengxian", me, "Zhao Zilong", "Ma Mengqi", "Huang Hansheng"}));
    const Ref<wire::SC_PvpFightLog> log = Pilot::Await(Manager<PvpManager>().GetRecord());
    // The entry names the opponent, then the place the lord came from and the place he won.
    EXPECT_EQ(log->logs[0]->params, (List<std::string>{"Zhao Zilong", "6", "2"}));

    List<std::string> holders;
    // A dispatcher for this one reply. Its handler writes to a local of this test, so it is taken
    // off again before the test ends.
    MessageDispatcher seen;
    seen.onSC_GetMobaiPanel.Add(
        Handle<Object>(owner), [&](const Ref<wire::SC_GetMobaiPanel>& panel) {
            holders = panel->infos.Select([](const auto& info) { return info->name; });
        });
    ServerConnector::MsgDispatcher() += seen;
    ServerConnector::SendToGameSvr(wire::CS_GetMobaiPanel{});
    // The request is sent without waiting for its answer, and the steps let the reply arrive
    // before the listener goes.
    Pilot::Step(2);
    ServerConnector::MsgDispatcher() -= seen;
    // The lord among the first five, and no more below them.
    EXPECT_EQ(holders,
              (List<std::string>{"Lü Fengxian", me, "Zhao Zilong", "Ma Mengqi", "Huang Hansheng"}));
}

// The cool-down is the lord's and runs on between visits: the panel opened again half a minute
// later names the same end, which a challenge moves on by the cool-down.
TEST_F(ServerArena, TheNextChallengesTimeHoldsAcrossVisitsAndAChallengeSetsItAnew) {
    const std::int64_t first = Pilot::Await(Manager<PvpManager>().GetPvpPanel())->nextPvpTime;
    EXPECT_GT(first, Now());
    Pilot::Wait(30);
    // The same value and not merely a later one: the server keeps the moment of the end and does
    // not count it anew from each visit.
    EXPECT_EQ(Pilot::Await(Manager<PvpManager>().GetPvpPanel())->nextPvpTime, first);
    // The helper first waits out the running cool-down, so this challenge is accepted and sets a
    // new end, which again holds for the visit half a minute later.
    Challenge(5, 9105, 100);
    const std::int64_t after = Pilot::Await(Manager<PvpManager>().GetPvpPanel())->nextPvpTime;
    EXPECT_GT(after, first);
    Pilot::Wait(30);
    EXPECT_EQ(Pilot::Await(Manager<PvpManager>().GetPvpPanel())->nextPvpTime, after);
}

// The ladder is the server's: a lord who comes later finds the others where their challenges left
// them, and stands below them all.
TEST_F(ServerArena, ALordWhoComesLaterFindsTheWinnerAtThePlaceHeWon) {
    // Kept before the second account enters, since the player manager speaks for the new lord from
    // then on.
    const std::string me = Manager<PlayerManager>().mPlayerData()->name;
    Challenge(2, 9102, 1000);
    ASSERT_EQ(ends, List<int>{0});
    // Enters as another account on the same server, so the ladder still carries the battle just
    // won.
    Enter<PlayerManager, ItemManager, DrillGroundManager, PvpManager>("new lord");
    const Ref<wire::SC_OpenPvpPanel> panel = Pilot::Await(Manager<PvpManager>().GetPvpPanel());
    ASSERT_TRUE(panel);
    // Seven sample lords and the winner stand above him, which makes him ninth. His panel shows
    // the fifth to the ninth place, and the winner, now second, is seen only in the worship list.
    EXPECT_EQ(panel->rank, 9);
    EXPECT_EQ(Shown(), (List<std::string>{"Huang Hansheng", "Guan Yunchang", "Xu Gongming",
                                          "Zhang Wenyuan", "new lord"}));
    List<std::string> holders;
    MessageDispatcher seen;
    seen.onSC_GetMobaiPanel.Add(
        Handle<Object>(owner), [&](const Ref<wire::SC_GetMobaiPanel>& worship) {
            holders = worship->infos.Select([](const auto& info) { return info->name; });
        });
    ServerConnector::MsgDispatcher() += seen;
    ServerConnector::SendToGameSvr(wire::CS_GetMobaiPanel{});
    Pilot::Step(2);
    ServerConnector::MsgDispatcher() -= seen;
    // The first five and then the lord who asks, who is not among them: six names, where the
    // winner's own list had five.
    EXPECT_EQ(holders, (List<std::string>{"Lü Fengxian", me, "Zhao Zilong", "Ma Mengqi",
                                          "Huang Hansheng", "new lord"}));
}

struct NewLordArena : GameTest {
    NewLordArena() {
        Enter<PlayerManager, ItemManager, DrillGroundManager, PvpManager>("new lord");
    }
};

// A new lord stands below the last of the sample lords, with no defence, and may challenge at once.
TEST_F(NewLordArena, StandsLastWithNoDefenceAndNoCoolDown) {
    const Ref<wire::SC_OpenPvpPanel> panel = Pilot::Await(Manager<PvpManager>().GetPvpPanel());
    ASSERT_TRUE(panel);
    // The sample account has not entered here, so only seven lords stand above him, and he is
    // eighth and not ninth.
    EXPECT_EQ(panel->rank, 8);
    EXPECT_TRUE(panel->armyInfo->armyInfo.IsEmpty());
    EXPECT_LE(panel->nextPvpTime, Now());
    ASSERT_FALSE(panel->targets.IsEmpty());
    EXPECT_EQ(panel->targets.Last()->name, "new lord");
}

// Worship

struct Worship : Arena {
    // Opens the window through the manager, so its data comes from the server's reply. The result
    // may be null, which is why tests that go on to use it assert it first or would fail at once.
    static Handle<WorshipWindow> OpenWorship() {
        Pilot::Await(Manager<PvpManager>().OpenMoBaiWindow());
        Pilot::Step();
        return UIManager::Instance().FindWindow<WorshipWindow>();
    }
};

TEST_F(Worship, TheFirstFivePlacesWearBadgesAndTheLordCannotWorshipHimself) {
    // Badges belong to places one to five; 0 and 6 are the nearest places outside on either side.
    EXPECT_EQ(WorshipBadge(1), "TY211_Champion");
    EXPECT_EQ(WorshipBadge(5), "TY213_Five");
    EXPECT_EQ(WorshipBadge(6), "");
    EXPECT_EQ(WorshipBadge(0), "");

    const Handle<WorshipWindow> window = OpenWorship();
    ASSERT_TRUE(window);
    const List<WorshipRow> rows = WorshipRows(*window->data);
    ASSERT_EQ(rows.Count(), 6);
    EXPECT_EQ(rows[5].rank, 6);
    EXPECT_TRUE(rows[0].canUse);
    const List<Handle<WorshipListItem>> cells =
        window->showList->node()->GetComponentsInChildren<WorshipListItem>();
    // The cell is looked up by the rank it shows, so the test does not depend on the order in
    // which the child nodes are found.
    const Handle<WorshipListItem> first =
        cells.Find([](const auto& cell) { return cell->data.rank == 1; });
    ASSERT_TRUE(first);
    EXPECT_TRUE(Clickable(first->mobaiBtn));
    // For a place with a badge the picture stands in for the number, and only one of the two is
    // active.
    EXPECT_TRUE(first->rankImage->node()->ActiveSelf());
    EXPECT_FALSE(first->rank->node()->ActiveSelf());
    // The lord's own row stays dead while worships are left, even where it stands first.
    ASSERT_EQ(rows[5].info->id, MyId());
    // A row's rank comes from its position in the list. Put first, the lord's entry becomes rank 1
    // although he was sixth before, and the one after him is rank 2.
    window->InitWindow(
        Share(wire::SC_GetMobaiPanel{.infos = {rows[5].info, rows[1].info}, .canMobaiNum = 1}));
    Pilot::Step();
    const List<Handle<WorshipListItem>> swapped =
        window->showList->node()->GetComponentsInChildren<WorshipListItem>();
    for (const auto& [rank, clickable] : List<std::pair<int, bool>>{{1, false}, {2, true}}) {
        const Handle<WorshipListItem> cell =
            swapped.Find([rank](const auto& each) { return each->data.rank == rank; });
        ASSERT_TRUE(cell) << rank;
        // The row's canUse says only that a worship is left, so it is true for both. The lord's
        // own button is closed by the cell, which compares the ids.
        EXPECT_TRUE(cell->data.canUse) << rank;
        EXPECT_EQ(cell->data.info->id == MyId(), !clickable) << rank;
        EXPECT_EQ(Clickable(cell->mobaiBtn), clickable) << rank;
    }

    const wire::SC_GetMobaiPanel none{.infos = window->data->infos, .canMobaiNum = 0};
    EXPECT_FALSE(WorshipRows(none).Exists([](const WorshipRow& row) { return row.canUse; }));
}

TEST_F(Worship, AWorshipSendsTheLetterAsEditedAndTheLastOneGreysEveryButton) {
    const Handle<WorshipWindow> window = OpenWorship();
    const WorshipRow first = WorshipRows(*window->data)[0];
    // Copied as a number, since the entry is shared and the reply may raise the count in place.
    const int before = first.info->num;
    Manager<PvpManager>().OpenMoBaiMail(first);
    EXPECT_TRUE(window->mailWindow->ActiveSelf());
    EXPECT_EQ(window->inputTitle->Text(), Localized(Texts::WorshipMailTitle));
    // The window fills in a standard title; one that the player has emptied must be sent empty and
    // not be replaced by the standard one.
    window->inputTitle->SetText("");
    window->inputContent->SetText("For the champion");
    Pilot::Await(window->OnClick_SendMoBaiMail());
    const List<Ref<wire::CS_Mobai>> sent = Sent<wire::CS_Mobai>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->rank, 1);
    EXPECT_EQ(sent[0]->mailTitle, "");
    EXPECT_EQ(sent[0]->mailContent, "For the champion");
    Pilot::Step();
    EXPECT_FALSE(window->mailWindow->ActiveSelf());
    // The sample has one worship left, so this one brings it to 0. The reply also raises the
    // champion's count by one and closes every row, without the list being asked for again.
    EXPECT_EQ(window->data->canMobaiNum, 0);
    EXPECT_EQ(window->data->infos[0]->num, before + 1);
    EXPECT_FALSE(
        WorshipRows(*window->data).Exists([](const WorshipRow& row) { return row.canUse; }));

    // With none left the letter stays closed and the tip says why, so no letter is written that
    // could not be sent.
    window->OpenMailWindow();
    EXPECT_FALSE(window->mailWindow->ActiveSelf());
    ExpectTip(Texts::WorshipNoneLeft);
}

TEST_F(Worship, AReplyForAPlaceTheListLacksChangesNothing) {
    const Handle<WorshipWindow> window = OpenWorship();
    PvpManager& pvp = Manager<PvpManager>();
    // Kept to show that a rejected reply uses up no worship.
    const int left = pvp.mobaiData->canMobaiNum;
    // The expected error is announced before each call that logs it. The list has six places, so 7
    // lies past its end and -1 before its start; both are turned away before the list is touched.
    TestLog::ExpectError("which the list lacks");
    EXPECT_FALSE(pvp.ApplyMoBai(wire::SC_Mobai{.rank = 7, .num = 99}));
    TestLog::ExpectError("which the list lacks");
    EXPECT_FALSE(pvp.ApplyMoBai(wire::SC_Mobai{.rank = -1, .num = 99}));
    TestLog::ExpectError("数据错误");
    // Rank 0 is turned away as well, but with an error of its own, apart from the one for places
    // that the list lacks.
    EXPECT_FALSE(pvp.ApplyMoBai(wire::SC_Mobai{.rank = 0}));
    EXPECT_EQ(pvp.mobaiData->canMobaiNum, left);
    EXPECT_TRUE(window);
}

}  // namespace
}  // namespace r47
