/*
 * Drives the achievement manager and its window with server messages and checks the bar's fill,
 * the count of steps to claim, the red point and the claim itself. The tests run as a logged-in
 * lord, except the fill test, which needs no session because it works on the message alone. Pushed
 * honours land in the manager, which sorts them by type; the window reads the manager to choose
 * its opening tab and sends a claim back through the server. A test therefore pushes its honours
 * before it opens the window or reads a count.
 */
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/quests/achievements/achievement_manager.h"
#include "game/quests/achievements/achievement_window.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

struct Honours : GameTest {
    explicit Honours(const std::string& lord = "demo") {
        Enter<PlayerManager, ItemManager, DropManager, AchievementManager>(lord);
    }

    static AchievementManager& Honors() { return Manager<AchievementManager>(); }
};

struct NewLordHonours : Honours {
    NewLordHonours() : Honours("rookie") {}
};

// The reward's target and state are the two fields these tests vary. State 1 marks a step as
// claimable and 2 as claimed, which is where a successful claim leaves it.
Ref<wire::HonorAward> Step(int target, int state) {
    return Share(wire::HonorAward{.tarVal = target, .state = state});
}

// Steps share the bar equally, however far apart their targets lie. With 15 against 10, 20 and 30,
// one step is reached and half of the next is done, so the bar shows 1.5 / 3 = 0.5. Progress
// beyond the last target stays at 1, and an honour without steps shows 0.
TEST(HonourBar, FillsAShareForEachStepReachedAndThePartOfTheNext) {
    for (const auto& [progress, final, targets, fill] :
         List<std::tuple<int, int, List<int>, float>>{{15, 30, {10, 20, 30}, 0.5F},
                                                      {30, 30, {10, 20, 30}, 1},
                                                      {0, 30, {10, 20, 30}, 0},
                                                      {50, 30, {10, 20, 30}, 1},
                                                      {5, 30, {}, 0},
                                                      // Steps without length count as reached.
                                                      {0, 30, {0, 10}, 0.5F},
                                                      {10, 30, {10, 10, 30}, 1 / 3.0F}}) {
        wire::SC_HonorOne honor{.currVal = progress, .maxVal = final};
        for (const int target : targets) {
            honor.awards.Add(Step(target, 0));
        }
        const float shown = AchievementItem::Fill(honor);
        // A first target of 0 or two equal targets make a step of zero length, where dividing the
        // part done by the length would give NaN.
        EXPECT_FALSE(std::isnan(shown));
        EXPECT_NEAR(shown, fill, 1e-5F) << progress << " of " << final;
    }
}

TEST_F(NewLordHonours, BeforeAnyStepNothingCanBeClaimedAndTheFirstTabOpens) {
    GameTest::Push(wire::SC_HonorList{});
    EXPECT_EQ(Honors().Count(1), 0);
    // With nothing to claim the type falls back to 1 and the index to 0, so the window still has a
    // tab to open.
    EXPECT_EQ(Honors().GetRedPointType(), 1);
    EXPECT_EQ(Honors().GetRedpointIndexByType(2), 0);
}

// A step marked claimable lights the tab whatever the progress; it counts only once reached.
TEST_F(Honours, AStepCountsOnlyOnceItsTargetIsReached) {
    // Honour 101 belongs to type 1 and 104 to type 2. The first is marked claimable at 5 of 10, so
    // it lights its tab without being counted.
    GameTest::Push(wire::SC_HonorList{
        .all = {
            Share(wire::SC_HonorOne{
                .honrId = 101, .currVal = 5, .maxVal = 100, .awards = {Step(10, 1), Step(100, 0)}}),
            Share(wire::SC_HonorOne{
                .honrId = 104, .currVal = 10, .maxVal = 100, .awards = {Step(10, 2)}})}});
    EXPECT_TRUE(Honors().GetHonorsRecievable(1));
    EXPECT_EQ(Honors().Count(1), 0);
    EXPECT_FALSE(Honors().GetHonorsRecievable(2));
    // A single honour replaces the one held under the same id. Its progress of 60 passes the new
    // step at 50, so type 2 now counts one, and the red point passes over type 1, whose count is
    // still 0.
    GameTest::Push(wire::SC_HonorOne{
        .honrId = 104, .currVal = 60, .maxVal = 100, .awards = {Step(10, 2), Step(50, 1)}});
    EXPECT_EQ(Honors().Count(2), 1);
    EXPECT_EQ(Honors().GetRedPointType(), 2);
    EXPECT_EQ(Honors().GetRedpointIndexByType(2), 0);
}

TEST_F(Honours, AnHonourThatNoTableKnowsChangesNothingButTells) {
    int told = 0;
    Honors().OnHonorChange.Add(Unowned([&] { ++told; }));
    GameTest::Push(wire::SC_HonorOne{.honrId = 999, .awards = {Step(1, 1)}});
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(Honors().GetHonorByID(999));
}

TEST_F(Honours, TheGuildsHonoursCountApartFromTheLords) {
    // Taken before the guild's honours arrive, so that the later comparison shows they leave the
    // lord's red point alone.
    const int type = Honors().GetRedPointType();
    EXPECT_TRUE(Pilot::Await(Honors().GetGangHonor()));
    EXPECT_EQ(Honors().Count(AchievementManager::GuildHonors), 1);
    EXPECT_EQ(Honors().GetRedPointType(), type);
}

TEST_F(Honours, TheWindowOpensOnTheFirstKindWithAStepToClaimAndClaimsIt) {
    // With both steps of 101 already claimed, type 1 has nothing to offer and the window must open
    // on type 2.
    GameTest::Push(wire::SC_HonorOne{
        .honrId = 101, .currVal = 35, .maxVal = 100, .awards = {Step(10, 2), Step(30, 2)}});
    Jumps::Open("OpenAchievementWindow");
    Settle();
    const Handle<AchievementWindow> window = UIManager::Instance().FindWindow<AchievementWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentType, 2);
    // ShowReward picks the honour and step that Recieve then claims. Both claims start before the
    // answer to the first can arrive, and just one may reach the server.
    window->ShowReward(nullptr, 104, 150000, true);
    [[maybe_unused]] const Task<> first = window->Recieve({});
    [[maybe_unused]] const Task<> second = window->Recieve({});
    Pilot::Wait(1);
    const List<Ref<wire::CS_HonorAward>> sent = Sent<wire::CS_HonorAward>();
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0]->honrId, 104);
    EXPECT_EQ(sent[0]->tarVal, 150000);
    EXPECT_EQ(Honors().GetHonorByID(104)->honorOne->awards[1]->state, 2);
}

}  // namespace
}  // namespace r47
