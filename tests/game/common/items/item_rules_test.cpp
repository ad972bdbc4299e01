// Rules of items that need no window: covering a shortfall with packs, rank brackets, the curve
// driver of the gain window.
#include <numbers>

#include "game/common/items/curve_controler.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/rank_rewards.h"
#include "game/common/items/resource_utils.h"
#include "game/common/player/player_manager.h"
#include "net/wire/player.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using enum wire::ItemResType;

// Small and big by the amounts that Hold gives them, 100 and 500 of food.
constexpr int SmallPack = 2013;
constexpr int BigPack = 2014;

struct Shortfalls : GameTest {
    Shortfalls() { Enter<PlayerManager, ItemManager>("newcomer"); }

    // Packs of grain of 500 and 100, with the counts held.
    static void Hold(int small, int big) {
        // Replaces the packs that the resource had. The big pack is written first, so the order of
        // use that the tests expect does not simply repeat the order given here.
        GameResourceContainer::Instance().GetResourceByType(Food)->SupplyMap = {{BigPack, 500},
                                                                                {SmallPack, 100}};
        Push(wire::SC_ItemBagInfo{
            .bags = {Share(wire::SC_ItemAddUpdate{.id = 1, .modelId = SmallPack, .count = small}),
                     Share(wire::SC_ItemAddUpdate{.id = 2, .modelId = BigPack, .count = big})}});
    }
};

TEST_F(Shortfalls, TheSmallestPacksGoFirstAndTheLastOnlyAsFarAsNeeded) {
    Hold(3, 2);
    struct Case {
        std::int64_t need;
        std::int64_t added;
        List<IntPair> use;
    };
    // For 750, three small packs give 300 and one big pack covers the other 450, 800 in total. For
    // 300 the small packs fit exactly and no big one is touched. For 2000 all the packs together
    // give 300 + 1000 = 1300.
    for (const auto& [need, added, use] :
         {Case{750, 800, {{SmallPack, 3}, {BigPack, 1}}}, Case{300, 300, {{SmallPack, 3}}},
          Case{2000, 1300, {{SmallPack, 3}, {BigPack, 2}}}}) {
        const ResourceUtils::GameResourceNeed cover = ResourceUtils::ToUseItems(Food, need);
        EXPECT_EQ(cover.itemAdd, added) << need;
        EXPECT_EQ(cover.itemUse, use) << need;
        // Holds for the need of 2000 as well, which stays 700 short, so it does not say that the
        // need is covered; itemAdd has to be compared with the need.
        EXPECT_TRUE(cover.hasItem);
    }
}

TEST_F(Shortfalls, ANeedBeyondSinglePrecisionIsCoveredInFull) {
    // Hold comes first because it writes its own SupplyMap, which the next line then replaces with
    // a pack worth 1.
    Hold(0, 20'000'000);
    GameResourceContainer::Instance().GetResourceByType(Food)->SupplyMap = {{BigPack, 1}};
    // 16,777,217 is 2 to the power 24 plus 1, the first whole number that a float cannot hold.
    // Rounded to a float the need would come out one pack short.
    const ResourceUtils::GameResourceNeed cover = ResourceUtils::ToUseItems(Food, 16'777'217);
    EXPECT_EQ(cover.itemUse, (List<IntPair>{{BigPack, 16'777'217}}));
    EXPECT_EQ(cover.itemAdd, 16'777'217);
}

TEST_F(Shortfalls, PacksComeFromTheOfferedOnes) {
    const Ref<GameResource> copper = GameResourceContainer::Instance().GetResourceByType(Copper);
    EXPECT_EQ(copper->SupplyMap.Keys(), List<int>{2012});
    EXPECT_EQ(copper->SupplyMap[2012], 10000);
    EXPECT_TRUE(GameResourceContainer::Instance().GetResourceByType(Gold)->SupplyMap.IsEmpty());
    // The two spaces at the end belong to the text, so a caller that compares or joins it has to
    // reckon with them.
    EXPECT_EQ(ResourceUtils::ToItemsStr({{2012, 3}}), "<color=#67d940>Copper pouch</color> x3  ");
}

struct Ranks : GameTest {
    Ranks() { Enter<ItemManager, DropManager>("newcomer"); }
};

TEST_F(Ranks, ARankFallsIntoTheLastBracketThatStartsAtOrBeforeIt) {
    // Brackets are parted by "_", and within one the starting rank stands before "#" and the
    // item:count pairs after it. With starts at 1, 2 and 4, rank 3 falls to 2, rank 10 to 4, and
    // rank 0 lies before the first, which gives null.
    const RankRewards brackets("1#2013:5,2014:1_2#2013:3_4#2013:1");
    EXPECT_EQ(brackets.GetReward(3)->rank, 2);
    EXPECT_EQ(brackets.GetReward(10)->rank, 4);
    EXPECT_EQ(brackets.GetReward(0), nullptr);
    // The closing "_" makes one more bracket, empty and with rank 0. It stands last and 0 is not
    // above 7, so it wins over the bracket that starts at 1.
    EXPECT_EQ(RankRewards("1#2013:5_").GetReward(7)->rank, 0);
}

TEST_F(Ranks, ADropBoxGivesItsContentsAndAnUnknownItemIsLeftOut) {
    TestLog::ExpectError("道具ID：99999不存在！");
    const RankReward bracket("1#6001:1,2013:2,99999:1");
    // The plain list keeps what the text says, the box and the unknown item included. In
    // fixRewards the box 6001 is replaced by its three fixed items and 99999 is missing.
    EXPECT_EQ(bracket.rewards.Count(), 3);
    EXPECT_EQ(bracket.fixRewards, (List<IntPair>{{13, 2000}, {14, 2000}, {3003, 1}, {2013, 2}}));
    EXPECT_EQ(bracket.randomRewards.Count(), 3);
}

struct Recorder : ICurveControlerFunction {
    void GetYbyX(float x) override { last = x; }
    void OnOnceLoopEnd() override { ++ends; }
    // Starts outside the ranges used below, so a curve that never reported would not pass for one
    // at its lower bound.
    float last = -1;
    int ends = 0;
};

TEST(Curves, EachModeTurnsAtItsBounds) {
    constexpr float Pi = std::numbers::pi_v<float>;
    const auto recorder = New<Recorder>();
    CurveControler pingPong({recorder}, CurveControler::LoopMods::LoopBack, 0, Pi);
    pingPong.Update(3.0F);
    pingPong.Update(0.5F);
    // 3.0 + 0.5 passes Pi by about 0.358, and the curve turns back by that much, to about 2.783.
    // The next step goes on downwards, which shows that the direction was kept.
    EXPECT_NEAR(recorder->last, Pi - (3.5F - Pi), 1e-5);
    pingPong.Update(0.5F);
    EXPECT_LT(recorder->last, Pi - (3.5F - Pi));

    CurveControler wrap({recorder}, CurveControler::LoopMods::LoopBackToStart, 0, 1);
    wrap.Update(0.9F);
    wrap.Update(0.3F);
    // 0.9 + 0.3 = 1.2 wraps to 0.2: what lies beyond the bound is carried over, not lost.
    EXPECT_NEAR(recorder->last, 0.2F, 1e-5);

    CurveControler once({recorder}, CurveControler::LoopMods::Once, 0, 1);
    once.Update(0.7F);
    once.Update(0.7F);
    // 0.7 + 0.7 = 1.4 is held at the upper bound of 1.
    EXPECT_EQ(recorder->last, 1);
    EXPECT_TRUE(once.IsLoopEnd);
    // The recorder is shared by the three curves, so a count of 1 also shows that turning back and
    // wrapping did not report an end.
    EXPECT_EQ(recorder->ends, 1);

    // Made before the texts can be read, the curve still says what is wrong.
    EXPECT_THAT([] { CurveControler({}, CurveControler::LoopMods::Once, 1, 1); },
                Fails("range must run from a smaller x to a larger one"));
}

}  // namespace
}  // namespace r47
