/*
 * Tests the red points from the server's reports, through the manager, to the items that show
 * them. A test pushes states through the sandbox, answers the facts that the client computes with
 * from its own locals, and then has a type evaluated or looks at an item. The fixture records the
 * types that the manager raises, which also tells it when a report has arrived.
 */
#include "app/game_document.h"
#include "net/wire/ui.h"
#include "tests/support/ui/stage_test.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_manager.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

using namespace RedPointTypeUtils;

struct Badges : StageTest {
    Badges() {
        GameDocument::SetFactories({GameDocument::Make<RedPointManager>});
        GameDocument::Init();
        Stage::Connect();
        // Added after Init, since the manager has to be made before it can be fetched.
        badges().OnPointChange.Add(Unowned([this](int type) { raised.Add(type); }));
    }

    static RedPointManager& badges() { return Manager<RedPointManager>(); }

    // Sends all the states in one message and waits until something is raised. A report that
    // raised nothing would leave the wait unfulfilled, so states of 0 must raise their types too.
    void Report(List<std::pair<int, int>> states) {
        wire::SC_getRedPointState message;
        for (const auto& [type, state] : states) {
            message.states.Add(Share(wire::RedPointState{.redPointType = type, .state = state}));
        }
        const int before = raised.Count();
        Stage::Server().Push(message);
        Pilot::WaitUntil([&] { return raised.Count() > before; }, "the report");
    }

    // Has the manager compute the type anew. A clicked point counts as off even where its state is
    // 1.
    bool Evaluate(int type) {
        const Ref<RedPointData> point = Pilot::Await(badges().GetOrCreatePointData(type));
        return point->state == 1 && !point->clicked;
    }

    List<int> raised;
};

TEST_F(Badges, AReportRaisesTheTypeItsParentsAndTheTypeAgain) {
    // The order counts: type 2 is raised, then 31000, 31100 and 33001 above it, then 2 again. A
    // type without parents, such as 1007, is simply raised twice.
    const std::pair<int, List<int>> cases[] = {
        {WORLDTREND_ACTIVE, {2, 31000, 31100, 33001, 2}},
        {GangHelp, {1007, 1007}},
        {GANG_KEJI, {1006, 30400, 1006}},
        {YUE_KA, {2008, 31200, 2008}},
        {SEVEN_TAR, {2009, 31300, 2009}},
        {CITY_ZF, {104, 30100, 104}},
        {GUANZHI_UP, {3002, 30003, 3002}},
        {Achieve, {30607, 33001, 30607}},
        {Military, {4001, 33002, 4001}},
        {GCYL, {2013, 2013}},
        {WF_CHALLENGE, {105, 105}},
    };
    for (const auto& [type, expected] : cases) {
        raised.Clear();
        Report({{type, 1}});
        EXPECT_EQ(raised, expected) << type;
        EXPECT_TRUE(badges().GetBoolByType(type)) << type;
    }
}

TEST_F(Badges, AReportClearsAClickAndAComputationKeepsItWhileOn) {
    Report({{GANG_SALRY, 1}});
    badges().SetPointClick(GANG_SALRY, true, true);
    EXPECT_FALSE(badges().GetBoolByTypeWithClick(GANG_SALRY));
    // The state is the same 1 as before, so only the arrival of the report can have cleared the
    // click.
    Report({{GANG_SALRY, 1}});
    EXPECT_TRUE(badges().GetBoolByTypeWithClick(GANG_SALRY));

    // Help from guild members is counted by the client.
    int helpers = 2;
    badges::guildHelpCount.Answer(Unowned([&] { return helpers; }));
    EXPECT_TRUE(Evaluate(GangHelp));
    badges().SetPointClick(GangHelp, true, true);
    EXPECT_FALSE(Evaluate(GangHelp));
    // At zero the point goes off and its click is forgotten, so a single helper lights it again
    // below, while the two helpers before could not.
    helpers = 0;
    EXPECT_FALSE(Evaluate(GangHelp));
    helpers = 1;
    EXPECT_TRUE(Evaluate(GangHelp));

    raised.Clear();
    // No report of this type has come in this test, so there is no point to click: nothing is
    // raised and it stays off.
    badges().SetPointClick(GANG_BOSS, true, true);
    EXPECT_TRUE(raised.IsEmpty());
    EXPECT_FALSE(badges().GetBoolByTypeWithClick(GANG_BOSS));
    EXPECT_FALSE(Evaluate(GANG_BOSS));
}

TEST_F(Badges, GuildDonationsFollowTheServerOnlyWhileBothCountersAreZero) {
    std::pair<int, int> donations;
    badges::guildScienceDonations.Answer(Unowned([&] { return donations; }));
    // Both counters are still zero here, so the reported state decides, first on and then off.
    Report({{GANG_KEJI, 1}});
    EXPECT_TRUE(Evaluate(GANG_KEJI));
    Report({{GANG_KEJI, 0}});
    EXPECT_FALSE(Evaluate(GANG_KEJI));
    // The last report was 0, so the counters alone turn it on: 3 and 5 differ, while 5 and 5 below
    // turn it off.
    donations = {3, 5};
    EXPECT_TRUE(Evaluate(GANG_KEJI));
    donations = {5, 5};
    EXPECT_FALSE(Evaluate(GANG_KEJI));
}

TEST_F(Badges, TheGuildButtonIsOffWithoutAGuildAndFollowsItsTypesOtherwise) {
    std::optional<int> guild;
    facts::guildId.Answer(Unowned([&] { return guild; }));
    Report({{GANG_BOSS, 1}});
    // A guild that is not known yet does not hold the button back; only an id of 0 does.
    EXPECT_TRUE(Evaluate(GangMainBtn));
    guild = 0;
    EXPECT_FALSE(Evaluate(GangMainBtn));
    guild = 12;
    EXPECT_TRUE(Evaluate(GangMainBtn));
    // The boss was the only lit type under the button, so clicking it away darkens the button too.
    badges().SetPointClick(GANG_BOSS, true, true);
    EXPECT_FALSE(Evaluate(GangMainBtn));
}

TEST_F(Badges, GroupsReadTheirMembersAsLastStored) {
    Report({{GUANZHI_FL, 0}, {GUANZHI_UP, 1}, {WORLDTREND_REWARD, 1}});
    // One lit member is enough: the other one was reported as 0.
    EXPECT_TRUE(Evaluate(GUANZHI_BTN));
    EXPECT_TRUE(Evaluate(WorldTrend));
    EXPECT_TRUE(Evaluate(ActivityOutBtn));
    EXPECT_FALSE(Evaluate(Playing));
    badges().SetPointClick(WORLDTREND_REWARD, true, true);
    EXPECT_FALSE(Evaluate(WorldTrend));
    // A type that the manager does not know evaluates to off instead of throwing.
    EXPECT_FALSE(Evaluate(9999));
}

TEST_F(Badges, TheWishPoolWaitsForItsFunctionToOpen) {
    std::optional<int> level = 15;
    facts::playerLevel.Answer(Unowned([&] { return level; }));
    // Set from the start, so that the level alone decides between 15, which is off, and 16, which
    // is on.
    badges::wish.Answer([] { return std::optional(badges::Wish{.freeTime = 0}); });
    EXPECT_FALSE(Evaluate(WishPool));
    level = 16;
    EXPECT_TRUE(Evaluate(WishPool));
    // Without an answer the type is off, although the level still suffices.
    badges::wish.Answer(nullptr);
    EXPECT_FALSE(Evaluate(WishPool));
}

TEST_F(Badges, AllAreAskedForAfterTheOtherPanelsAndIgnoredOnFailure) {
    Pilot::Await(badges().AskForAll());
    Pilot::WaitUntil(
        [] { return !Stage::Server().Received<wire::CS_getRedPointState>().IsEmpty(); }, "the ask");
    // All types are asked for with the single type 0.
    EXPECT_EQ(Stage::Server().Received<wire::CS_getRedPointState>()[0]->redPointType, List<int>{0});

    TestLog::AllowErrors();
    badges::askTitlePanel.Answer([]() -> Task<> { throw Error("no titles"); });
    EXPECT_THROW(Pilot::Await(badges().AskForAll()), Error);
    Pilot::Step(3);
    // The panels come first, so the error stops the call before it asks the server, and the count
    // stays at the 1 from above.
    EXPECT_EQ(Stage::Server().Received<wire::CS_getRedPointState>().Count(), 1);
}

struct BadgeItems : Badges {
    static Handle<RedPointItem> Place(std::string_view attributes) {
        const Handle<Node> node =
            Build(Format(R"(<Node size="60"><RedPointItem {0}/></Node>)", attributes));
        Pilot::Step();
        return node->GetComponentInChildren<RedPointItem>();
    }

    // Steps first, so that a change made just before has reached the item. It reads the dot's own
    // flag, which stays as it is when the item itself is inactive.
    static bool Shows(const Handle<RedPointItem>& item) {
        Pilot::Step();
        return item->redObj->ActiveSelf();
    }
};

TEST_F(BadgeItems, AClickHidesOnlyTheItemsThatHideOnAClick) {
    Report({{GUANZHI_FL, 1}});
    const Handle<RedPointItem> hiding = Place(R"(type="3001")");
    // Both items share a type, so the click stored for it reaches both, and only the attribute
    // sets them apart.
    const Handle<RedPointItem> staying = Place(R"(type="3001" hides="false")");
    ASSERT_TRUE(Shows(hiding));
    ASSERT_TRUE(Shows(staying));
    hiding->Click();
    EXPECT_FALSE(Shows(hiding));
    EXPECT_TRUE(Shows(staying));
    // The report clears the click, which brings back the item that hid.
    Report({{GUANZHI_FL, 1}});
    EXPECT_TRUE(Shows(hiding));
    Report({{GUANZHI_FL, 0}});
    EXPECT_FALSE(Shows(staying));
}

TEST_F(BadgeItems, AGroupsButtonLightsAndClearsWithItsMembersReports) {
    // 30003 is the parent that a report of GUANZHI_UP raises, so the item hears of its member
    // without being reported itself.
    const Handle<RedPointItem> officials = Place(R"(type="30003")");
    EXPECT_FALSE(Shows(officials));
    Report({{GUANZHI_UP, 1}});
    EXPECT_TRUE(Shows(officials));
    Report({{GUANZHI_UP, 0}});
    EXPECT_FALSE(Shows(officials));
}

TEST_F(BadgeItems, FurtherTypesLightTheItemThroughTheirFeaturesEvents) {
    Event<int> goalsChanged;
    HashSet<int> due;
    badges::weeklyGoalDue.Answer(Unowned([&](int day) { return due.Contains(day); }));
    // Ties the event to the two types, so that invoking it has the items that list them look
    // again.
    RedPointItem::Follow(Build("<Node/>"), goalsChanged, {SevenDay_1, SevenDay_2});
    const Handle<RedPointItem> item = Place(R"(types="31401, 31402")");
    EXPECT_FALSE(Shows(item));
    // Day 2 belongs to the second of the types, so one lit type among several lights the item.
    due.Add(2);
    goalsChanged.Invoke(0);
    EXPECT_TRUE(Shows(item));
    due.Clear();
    // An inactive item misses the event and keeps its old look, then catches up when it is made
    // active.
    item->SetActive(false);
    goalsChanged.Invoke(0);
    EXPECT_TRUE(Shows(item));
    item->SetActive(true);
    EXPECT_FALSE(Shows(item));
}

TEST_F(BadgeItems, APollingItemSeesATypeTurnOnWithinASecondAndThenRests) {
    bool help = false;
    int looks = 0;
    // Counts each look at the fact, to show later whether the item still polls.
    badges::guildHelpCount.Answer(Unowned([&] { return ++looks, help ? 1 : 0; }));
    const Handle<RedPointItem> item = Place(R"(type="1007" poll="true")");
    // Nothing announces this change, so only polling can find it.
    help = true;
    Pilot::Wait(1.1F);
    EXPECT_TRUE(Shows(item));
    const int seen = looks;
    // Once lit, the item stops polling: three more seconds add no look.
    Pilot::Wait(3);
    EXPECT_EQ(looks, seen);
}

TEST_F(BadgeItems, TheTimeLimitedButtonAsksForItsMembers) {
    Place(R"(type="31300")")->GetServerDataOnEnable();
    Place(R"(type="2004")")->GetServerDataOnEnable();
    Pilot::WaitUntil(
        [] { return Stage::Server().Received<wire::CS_getRedPointState>().Count() == 2; },
        "the asks");
    const auto asks = Stage::Server().Received<wire::CS_getRedPointState>();
    // The button's type is replaced by its members in this order, while a plain type asks for
    // itself.
    EXPECT_EQ(asks[0]->redPointType, (List<int>{2006, 2007, 2011, 2010}));
    EXPECT_EQ(asks[1]->redPointType, List<int>{2004});
}

}  // namespace
}  // namespace r47
