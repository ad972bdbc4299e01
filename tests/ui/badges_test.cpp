#include "app/game_document.h"
#include "net/wire/ui.h"
#include "tests/support/ui/stage_test.h"
#include "ui/badges/badge_facts.h"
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
        badges().OnPointChange.Add(Unowned([this](int type) { raised.Add(type); }));
    }

    static RedPointManager& badges() { return Manager<RedPointManager>(); }

    void Report(List<std::pair<int, int>> states) {
        wire::SC_getRedPointState message;
        for (const auto& [type, state] : states) {
            message.states.Add(Share(wire::RedPointState{.redPointType = type, .state = state}));
        }
        const int before = raised.Count();
        Stage::Server().Push(message);
        Pilot::WaitUntil([&] { return raised.Count() > before; }, "the report");
    }

    bool Evaluate(int type) {
        const Ref<RedPointData> point = Pilot::Await(badges().GetOrCreatePointData(type));
        return point->state == 1 && !point->clicked;
    }

    List<int> raised;
};

TEST_F(Badges, AReportRaisesTheTypeItsParentsAndTheTypeAgain) {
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
    Report({{GANG_SALRY, 1}});
    EXPECT_TRUE(badges().GetBoolByTypeWithClick(GANG_SALRY));

    // Help from guild members is counted by the client.
    int helpers = 2;
    BadgeSources().guildHelpCount = Unowned([&] { return helpers; });
    EXPECT_TRUE(Evaluate(GangHelp));
    badges().SetPointClick(GangHelp, true, true);
    EXPECT_FALSE(Evaluate(GangHelp));
    helpers = 0;
    EXPECT_FALSE(Evaluate(GangHelp));
    helpers = 1;
    EXPECT_TRUE(Evaluate(GangHelp));

    raised.Clear();
    badges().SetPointClick(GANG_BOSS, true, true);
    EXPECT_TRUE(raised.IsEmpty());
    EXPECT_FALSE(badges().GetBoolByTypeWithClick(GANG_BOSS));
    EXPECT_FALSE(Evaluate(GANG_BOSS));
}

TEST_F(Badges, GuildDonationsFollowTheServerOnlyWhileBothCountersAreZero) {
    std::pair<int, int> donations;
    BadgeSources().guildScienceDonations = Unowned([&] { return donations; });
    Report({{GANG_KEJI, 1}});
    EXPECT_TRUE(Evaluate(GANG_KEJI));
    Report({{GANG_KEJI, 0}});
    EXPECT_FALSE(Evaluate(GANG_KEJI));
    donations = {3, 5};
    EXPECT_TRUE(Evaluate(GANG_KEJI));
    donations = {5, 5};
    EXPECT_FALSE(Evaluate(GANG_KEJI));
}

TEST_F(Badges, TheGuildButtonIsOffWithoutAGuildAndFollowsItsTypesOtherwise) {
    std::optional<int> guild;
    Facts().guildId = Unowned([&] { return guild; });
    Report({{GANG_BOSS, 1}});
    EXPECT_TRUE(Evaluate(GangMainBtn));
    guild = 0;
    EXPECT_FALSE(Evaluate(GangMainBtn));
    guild = 12;
    EXPECT_TRUE(Evaluate(GangMainBtn));
    badges().SetPointClick(GANG_BOSS, true, true);
    EXPECT_FALSE(Evaluate(GangMainBtn));
}

TEST_F(Badges, GroupsReadTheirMembersAsLastStored) {
    Report({{GUANZHI_FL, 0}, {GUANZHI_UP, 1}, {WORLDTREND_REWARD, 1}});
    EXPECT_TRUE(Evaluate(GUANZHI_BTN));
    EXPECT_TRUE(Evaluate(WorldTrend));
    EXPECT_TRUE(Evaluate(ActivityOutBtn));
    EXPECT_FALSE(Evaluate(Playing));
    badges().SetPointClick(WORLDTREND_REWARD, true, true);
    EXPECT_FALSE(Evaluate(WorldTrend));
    EXPECT_FALSE(Evaluate(9999));
}

TEST_F(Badges, TheWishPoolWaitsForItsFunctionToOpen) {
    std::optional<int> level = 15;
    Facts().playerLevel = Unowned([&] { return level; });
    BadgeSources().wish = [] { return std::optional(BadgeFacts::Wish{.freeTime = 0}); };
    EXPECT_FALSE(Evaluate(WishPool));
    level = 16;
    EXPECT_TRUE(Evaluate(WishPool));
    BadgeSources().wish = nullptr;
    EXPECT_FALSE(Evaluate(WishPool));
}

TEST_F(Badges, AllAreAskedForAfterTheOtherPanelsAndIgnoredOnFailure) {
    Pilot::Await(badges().AskForAll());
    Pilot::WaitUntil(
        [] { return !Stage::Server().Received<wire::CS_getRedPointState>().IsEmpty(); }, "the ask");
    EXPECT_EQ(Stage::Server().Received<wire::CS_getRedPointState>()[0]->redPointType, List<int>{0});

    TestLog::AllowErrors();
    BadgeSources().askTitlePanel = []() -> Task<> { throw Error("no titles"); };
    EXPECT_THROW(Pilot::Await(badges().AskForAll()), Error);
    Pilot::Step(3);
    EXPECT_EQ(Stage::Server().Received<wire::CS_getRedPointState>().Count(), 1);
}

}  // namespace
}  // namespace r47
