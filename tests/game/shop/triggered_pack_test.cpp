#include "game/common/activity/activity_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

struct TriggeredPacks : GameTest {
    TriggeredPacks() { Enter<ActivityManager>(); }

    static List<int> Ids(const List<Ref<ClientShopTriggerInfo>>& packs) {
        return packs.Select([](const Ref<ClientShopTriggerInfo>& pack) { return pack->id; });
    }
};

// A pack that the tables do not describe is kept, and the listings of the gift pages pass over it;
// the store lists no products here, so that they sell nothing.
TEST_F(TriggeredPacks, APackWithoutItsTimeRowLeavesTheListingsOfTheOthers) {
    const auto pack = [](int id) { return Share(wire::RMBShopInfo{.id = id, .buyNumMax = 3}); };
    TestLog::ExpectError("找不到对应的RmbShopTimeDefine配置   Id:4242");
    Push(wire::SC_RMBShopTrigger{.infos = {pack(1), pack(4242), pack(4)}});
    ActivityManager& activities = Manager<ActivityManager>();
    EXPECT_EQ(Ids(activities.shopTriggerList), (List<int>{1, 4242, 4}));
    EXPECT_FALSE(activities.shopTriggerList[1]->define_shoptime);
    EXPECT_FALSE(activities.shopTriggerList[1]->define_shop);
    EXPECT_TRUE(activities.shopTriggerList[0]->define_shop);
    EXPECT_TRUE(activities.GetShopListByActivityId(1801).IsEmpty());
    EXPECT_TRUE(activities.GetShopListByType(2).IsEmpty());
}

}  // namespace
}  // namespace r47
