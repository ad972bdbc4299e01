/*
 * Drives the item store from both sides: server pushes go in and its answers are read back, and
 * requests go out and their results are awaited. The BagPushes tests enter as a newcomer, hand the
 * store records made by Record, and share a counter of change events. The BagRequests tests work
 * on the stock that a plain entry brings; some let the stage's server answer, others withhold its
 * answer and push one after the request has started. The last test reads drop teams from a manager
 * that it builds itself.
 */
#include "game/common/items/item_manager.h"

#include "game/common/items/drop_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/common.h"
#include "net/wire/equipment.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/items/items.h"
#include "sandbox/game_server.h"
#include "tests/support/game/game_test.h"
#include "ui/badges/badge_facts.h"

namespace r47 {
namespace {

using sandbox::IdOf;

// Model ids, which name a kind of item. A uuid names one stack, so several records may carry the
// same model.
constexpr int GrainSack = 2013;
constexpr int TimberBundle = 2014;
constexpr int Sword = 4001;
constexpr int ZhaoYunFragment = 5001;

ItemManager& Items() { return Manager<ItemManager>(); }

// A heroId of 0 leaves the item in the bag; another value puts it on that hero. The record is
// shared so that a bag list can hold it, and a test that pushes it alone dereferences it.
Ref<wire::SC_ItemAddUpdate> Record(std::int64_t uuid, int modelId, int count, int heroId = 0) {
    return Share(
        wire::SC_ItemAddUpdate{.id = uuid, .modelId = modelId, .heroId = heroId, .count = count});
}

struct BagPushes : GameTest {
    BagPushes() {
        // The managers are entered before the handler is added, so changes raised by the entry
        // itself are not counted and each test starts from 0.
        Enter<PlayerManager, ItemManager>("newcomer");
        Items().OnItemChangeAction.Add(Unowned([this] { ++changes; }));
    }
    int changes = 0;
};

TEST_F(BagPushes, ARecordOfAnUnknownModelIsLeftOutOfTheWholeBag) {
    // Announced before the push, because the unknown model is reported while the push is being
    // handled.
    TestLog::ExpectError("The server sent an item that no table knows: 99999");
    Push(wire::SC_ItemBagInfo{
        .bags = {Record(1, GrainSack, 3), Record(2, 99999, 1), Record(3, TimberBundle, 2)}});
    // Three records in one push raise one change. The unknown record in the middle does not stop
    // the one after it: 3 records less 1 leaves 2.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Items().GetItemsInBag().Count(), 2);
    EXPECT_EQ(Items().GetItemNumByConfigId(GrainSack), 3);
    // Items that arrive with the whole bag are not marked new.
    EXPECT_FALSE(Items().IsNewInBackPack());
}

TEST_F(BagPushes, OnlyANewUuidOrARisingCountMarksAnItemNew) {
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, GrainSack, 3)}});
    // A full record for a uuid already held does not mark the item new, even though its count goes
    // from 3 to 9.
    Push(*Record(1, GrainSack, 9));
    EXPECT_FALSE(Items().GetItemBaseByID(1)->IsNew);

    Push(wire::SC_ItemUpdateNum{.itemId = 1, .num = 2});
    EXPECT_FALSE(Items().GetItemBaseByID(1)->IsNew);
    // A count of 0 leaves the item in the store; taking it out needs a delete. The rise from 0 to
    // 4 below therefore finds uuid 1 and marks it new.
    Push(wire::SC_ItemUpdateNum{.itemId = 1, .num = 0});
    EXPECT_EQ(Items().GetItemsInBag().Count(), 1);
    Push(wire::SC_ItemUpdateNum{.itemId = 1, .num = 4});
    EXPECT_TRUE(Items().GetItemBaseByID(1)->IsNew);
    EXPECT_EQ(Items().NewItemKinds().Count(), 1);

    // An unknown uuid is new whatever its count. This one is on hero 7, so the bag list stays at
    // 1, yet the count by model still includes it.
    Push(*Record(2, Sword, 1, 7));
    EXPECT_TRUE(Items().GetItemBaseByID(2)->IsNew);
    EXPECT_EQ(Items().GetItemsInBag().Count(), 1);
    EXPECT_EQ(Items().GetItemOnHero(7).Count(), 1);
    EXPECT_EQ(Items().GetItemNumByConfigId(Sword), 1);
    // One for each push so far: the bag, two full records and three count updates.
    EXPECT_EQ(changes, 6);
}

TEST_F(BagPushes, GainTipsShowTheIncreaseUnlessAFeatureHasSwitchedThemOff) {
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, GrainSack, 3)}});
    // The tip shows the difference, 5 - 3 = 2, and not the new total.
    Push(wire::SC_ItemUpdateNum{.itemId = 1, .num = 5});
    Pilot::Expect("\" 2\"");
    Items().showItemTips = false;
    // The gain of 7 stays silent, while the new stack that follows still shows its 4, although the
    // test does not switch the tips on again.
    Push(wire::SC_ItemUpdateNum{.itemId = 1, .num = 12});
    Push(*Record(2, TimberBundle, 4));
    Pilot::Expect("\" 4\"");
    // The 4 has already been seen and a few more steps pass, so a late tip for the 7 would have
    // had time to appear before its absence is checked.
    Pilot::Step(3);
    EXPECT_TRUE(Select("\" 7\"").IsEmpty());
}

TEST_F(BagPushes, AnItemThatChangesItsModelIsCountedUnderTheNewOneOnly) {
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, GrainSack, 3)}});
    // The same uuid comes back with another model. The stack has to leave the old model's count
    // and list, or 3 would be counted under both.
    Push(*Record(1, TimberBundle, 3));
    EXPECT_EQ(Items().GetItemNumByConfigId(GrainSack), 0);
    EXPECT_EQ(Items().GetItemNumByConfigId(TimberBundle), 3);
    EXPECT_TRUE(Items().GetItemBaseListByConfigId(GrainSack).IsEmpty());

    // Goes to the backpack directly instead of through a push; the counts by model must follow on
    // this path too.
    Items().backPack.ChangeItem(Record(1, GrainSack, 5));
    EXPECT_EQ(Items().GetItemNumByConfigId(GrainSack), 5);
    EXPECT_EQ(Items().GetItemNumByConfigId(TimberBundle), 0);
}

TEST_F(BagPushes, UnknownCountsAndDeletionsChangeNothing) {
    // A count for an unknown uuid is logged as an error, while a deletion of one is logged at Info
    // level.
    TestLog::ExpectError("未拥有的物品 Id:5");
    Push(wire::SC_ItemUpdateNum{.itemId = 5, .num = 2});
    Push(wire::SC_ItemDelete{.itemId = 5});
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "删除了不存在的物品"));
    // Both pushes raise the change event although no item changed, so a listener cannot take the
    // event as proof that the bag differs.
    EXPECT_EQ(changes, 2);
}

TEST_F(BagPushes, CountsComeFromTheBagTheResourcesOrThePoints) {
    Push(wire::SC_PlayerBaseInfo{.resource =
                                     Share(wire::ResourceInfo{.gangHonor = 70, .jingjidian = 12})});
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, GrainSack, 3), Record(2, GrainSack, 4)}});
    // Gold reads 200 although the resource record pushed above sets no gold.
    EXPECT_EQ(Items().GetItemNumByConfigId(IdOf(wire::ItemResType::Gold)), 200);
    // Ids 23 and 38 are answered from gangHonor and jingjidian of the pushed record, not from a
    // stack in the bag.
    EXPECT_EQ(Items().GetItemNumByConfigId(23), 70);
    EXPECT_EQ(Items().GetItemNumByConfigId(38), 12);
    EXPECT_EQ(Items().GetItemNumByConfigId(37), 0);
    // Stacks of one model are added up: 3 + 4 = 7. The list of the same model below still has both
    // stacks.
    EXPECT_EQ(Items().GetItemNumByConfigId(GrainSack), 7);

    // A resource has no stack of its own, so the item handed out for it has uuid 0 and takes its
    // number from the resource.
    const Ref<ItemBase> honour = Items().GetItemBaseByModelID(23);
    EXPECT_EQ(honour->id, 0);
    EXPECT_EQ(honour->ItemNumer(), 70);
    EXPECT_EQ(Items().GetItemBaseListByConfigId(GrainSack).Count(), 2);
    EXPECT_EQ(Items().GetItemNumByConfigId(123456), 0);
}

TEST_F(BagPushes, AVipPointsItemInTheBagRaisesTheVipBadge) {
    constexpr int VipPoints = 3014;
    // Checked before the push as well, so that the item is shown to be what raises the badge.
    EXPECT_FALSE(badges::isVipItemUse());
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, VipPoints, 2)}});
    EXPECT_TRUE(badges::isVipItemUse());
    EXPECT_TRUE(Manager<PlayerManager>().IsVipNew());
}

TEST_F(BagPushes, FragmentsComposeAHeroOnlyWhenEnoughAreHeld) {
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, ZhaoYunFragment, 29)}});
    // This reference is used again after the count update and then sees 30, so SC_ItemUpdateNum
    // changes the stored object in place.
    const Ref<ItemBase> fragment = Items().GetItemBaseByID(1);
    EXPECT_EQ(ItemBase::GetHeroFragNumNeed(fragment->ItemDefine()), 30);
    // The limit is inclusive: 29 of 30 is too few and exactly 30 is enough.
    EXPECT_FALSE(fragment->CanCompseHero());
    Push(wire::SC_ItemUpdateNum{.itemId = 1, .num = 30});
    EXPECT_TRUE(fragment->CanCompseHero());

    // The row is copied before it is spoiled, so the loaded table keeps its own data. With data
    // cut to "1001" the needed number cannot be read, and the call fails with the fragment's id
    // instead of returning a number.
    const auto malformed = Share(*fragment->ItemDefine());
    malformed->data = "1001";
    EXPECT_THAT([&] { ItemBase::GetHeroFragNumNeed(malformed); },
                Fails("The hero fragment 5001 is set up wrongly"));
}

TEST_F(BagPushes, EquipmentLimitsFollowLevelsAndGrade) {
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, Sword, 1)}});
    const Ref<ItemBase> sword = Items().GetItemBaseByID(1);
    // Without an equip record the sword has no body part, whatever its model says.
    EXPECT_EQ(sword->GetBodyPart(), ItemBase::BodyPart::Null);
    sword->itemData->equip = Share(wire::EquipInfo{.level = 98, .qhLevel = 8});
    EXPECT_EQ(sword->GetBodyPart(), ItemBase::BodyPart::Weapon);
    // Both levels sit one below their limits, 98 of 99 and 8 of 9, so each limit is tested from
    // both sides.
    EXPECT_FALSE(sword->IsMaxLevel());
    EXPECT_FALSE(sword->IsMaxQHLevel());
    sword->itemData->equip->level = 99;
    sword->itemData->equip->qhLevel = 9;
    EXPECT_TRUE(sword->IsMaxLevel());
    EXPECT_TRUE(sword->IsMaxQHLevel());
    // Stays true with both levels at their maximum, so it does not tell whether there is room
    // left.
    EXPECT_TRUE(sword->CanIntensify());
    // A blue piece has one enchantment slot, empty.
    const Dict<int, std::optional<FumoData>> fumos = sword->PropsFumo();
    EXPECT_EQ(fumos.Keys(), List<int>{1});
    // The slot's key is present and its value is empty; an empty slot is thus told apart from a
    // slot that the piece does not have.
    EXPECT_FALSE(fumos.GetOr(1));
}

TEST_F(BagPushes, KindQueriesListEveryMatchAndGearComesBestFirst) {
    // Three stacks lie in the bag and the fourth is worn by hero 9, which separates the queries
    // that include worn gear from those that leave it out.
    Push(wire::SC_ItemBagInfo{.bags = {Record(1, Sword, 1), Record(2, 4002, 1),
                                       Record(3, GrainSack, 2), Record(4, 4002, 1, 9)}});
    using wire::ItemType;
    // A kind named twice is listed twice: three pieces of gear, the worn one included, times 2
    // gives 6.
    EXPECT_EQ(
        Items().GetItemBaseBySmallKindList({ItemType::ItemOutfit, ItemType::ItemOutfit}).Count(),
        6);
    // Worn gear is left out here, so one 4002 and one Sword remain, with 4002 in front.
    const List<Ref<ItemBase>> weapons = Items().GetItemByHeroPosition(ItemBase::BodyPart::Weapon);
    ASSERT_EQ(weapons.Count(), 2);
    EXPECT_EQ(weapons[0]->ModelID(), 4002);
    EXPECT_EQ(Items().GetEquipedItemOnHero().Count(), 1);
    // The big kind query counts the worn piece too, hence 3 and not 2.
    EXPECT_EQ(Items().backPack.getItemsByBigKind(4).Count(), 3);
    EXPECT_EQ(Items().backPack.SortItemByOrder().First()->ModelID(), GrainSack);
}

// Enters without naming the newcomer, so grain sacks, timber bundles and a sword are already held
// and no bag has to be pushed.
struct BagRequests : GameTest {
    BagRequests() { Enter<PlayerManager, ItemManager>(); }

    template <class T>
    static List<Ref<T>> Sent() {
        return Session().server->Received<T>();
    }
};

TEST_F(BagRequests, UsingSeveralKindsSendsTheUuidOfEachFirstStack) {
    // Read beforehand, because the check below is on the rise of 2000 from two sacks and not on a
    // fixed total.
    const int grain = Items().GetItemNumByConfigId(IdOf(wire::ItemResType::Food));
    const Task<bool> used = Items().UseItemByIDMany({{GrainSack, 2}, {TimberBundle, 1}});
    Settle();
    ASSERT_TRUE(used.IsCompleted());
    EXPECT_TRUE(used.Result());
    const Ref<wire::CS_UseItemMany> sent = Sent<wire::CS_UseItemMany>().Last();
    ASSERT_EQ(sent->item.Count(), 2);
    // The request names stacks by uuid, while the caller gave model ids; the store looks up the
    // stack.
    EXPECT_EQ(sent->item[0]->id, Items().GetItemBaseByModelID(GrainSack)->id);
    EXPECT_EQ(sent->item[1]->itemNum, 1);
    EXPECT_EQ(Items().GetItemNumByConfigId(IdOf(wire::ItemResType::Food)), grain + 2000);
    EXPECT_EQ(Items().GetItemNumByConfigId(GrainSack), 1);
}

TEST_F(BagRequests, TakingOffSendsHeroZeroAndARefusalAnswersFalse) {
    const Ref<ItemBase> sword = Items().GetItemBaseByModelID(Sword);
    Task<bool> dressed = Items().DressItem(sword, 7);
    Settle();
    EXPECT_TRUE(dressed.Result());
    EXPECT_EQ(Items().GetItemOnHero(7).Count(), 1);
    // The sword is looked up again by its id, since the reference taken before dressing may no
    // longer be the object that the store holds.
    dressed = Items().RemoveItemOnHero(Items().GetItemBaseByID(sword->id));
    Settle();
    // Taking off has no message of its own: it is a dress request for hero 0.
    EXPECT_EQ(Sent<wire::CS_ItemDress>().Last()->heroId, 0);
    EXPECT_TRUE(Items().GetItemOnHero(7).IsEmpty());

    // A grain sack cannot be worn. The refusal arrives as a false result, not as an error.
    const Task<bool> refused = Items().DressItem(Items().GetItemBaseByModelID(GrainSack), 7);
    Settle();
    EXPECT_FALSE(refused.Result());
}

// The tests answer for the server here, to send what they choose.
TEST_F(BagRequests, AFailedGemUpgradeSaysSo) {
    // With this message withheld the server stays silent, so the state pushed below is the answer
    // that the task gets.
    Session().server->withheld.Add(wire::CS_EquipGemUp::Type.msgId);
    const Task<bool> upgraded = Items().UpgradeGemInEquip(12345, 1);
    Push(wire::SC_OperState{.state = 0});
    EXPECT_FALSE(upgraded.Result());
    Pilot::Expect("\"That did not work.\"");
}

TEST_F(BagRequests, AnEnhancementGivesTheItemAsTheStoreNowHoldsIt) {
    Session().server->withheld.Add(wire::CS_EquipUpLv::Type.msgId);
    const Ref<ItemBase> sword = Items().GetItemBaseByModelID(Sword);
    const Task<Ref<ItemBase>> raised = Items().EquipUpLv(sword, 0);
    // The record comes before the answer. The store must hold the raised sword by the time state 1
    // completes the task, because the result is taken from the store.
    Push(*Record(sword->id, Sword, 1));
    Push(wire::SC_OperState{.state = 1});
    ASSERT_TRUE(raised.Result());
    // A full record replaces the stored object, so the old reference and the result differ while
    // the uuid stays the same.
    EXPECT_NE(raised.Result().Get(), sword.Get());
    EXPECT_EQ(raised.Result()->id, sword->id);
}

// Only state 1 says yes: a refusal of any other code gives no item, for each of the three.
TEST_F(BagRequests, ARefusedEnhancementGivesNoItem) {
    const Ref<ItemBase> sword = Items().GetItemBaseByModelID(Sword);
    for (const int state : {0, 2, 3}) {
        for (const MsgId id : {wire::CS_EquipUpLv::Type.msgId, wire::CS_EquipQHLv::Type.msgId,
                               wire::CS_EquipFumo::Type.msgId}) {
            Session().server->withheld.Add(id);
        }
        // One request is answered before the next starts. SC_OperState carries a state but no name
        // of the request, so two waiting at once could not be told apart.
        const Task<Ref<ItemBase>> raised = Items().EquipUpLv(sword, 0);
        Push(wire::SC_OperState{.state = state});
        EXPECT_FALSE(raised.Result()) << state;
        const Task<Ref<ItemBase>> strengthened = Items().EquipQHLv(sword, 0);
        Push(wire::SC_OperState{.state = state});
        EXPECT_FALSE(strengthened.Result()) << state;
        const Task<Ref<ItemBase>> enchanted = Items().EquipFumo(sword, 1);
        Push(wire::SC_OperState{.state = state});
        EXPECT_FALSE(enchanted.Result()) << state;
    }
}

using Drops = StageTest;

TEST_F(Drops, TeamsGiveTheirFixedItemsAndThoseTheirRulesShow) {
    DropManager drops;
    // Pairs of item id and count, in the order of the team's setup.
    EXPECT_EQ(drops.GetFixedtems(9001), (List<IntPair>{{13, 2000}, {14, 2000}, {3003, 1}}));
    EXPECT_EQ(drops.GetShowItems(9001), (List<IntPair>{{2102, 1}, {3015, 1}, {3001, 1}}));
    EXPECT_EQ(drops.GetGroupDataById(9001)->randomItems.Count(), 3);
    EXPECT_TRUE(drops.GetGroupDataById(9002)->randomItems.IsEmpty());
    // Three fixed items and three shown ones make 6.
    EXPECT_EQ(drops.GetAllItems(9001).Count(), 6);
    const List<DropItemAndTag> tagged = drops.GetAllItemsAndTag(9002);
    EXPECT_TRUE(tagged.All([](const DropItemAndTag& item) { return item.isFixed; }));
    // An unknown team has no group data, but the list queries answer with an empty list, so their
    // callers need no null check.
    EXPECT_EQ(drops.GetGroupDataById(1), nullptr);
    EXPECT_TRUE(drops.GetAllItemsAndTag(1).IsEmpty());
    // A part that is no number becomes 0 and a repeated value is dropped: 5, x, 5, 7 gives 5, 0,
    // 7.
    EXPECT_EQ(DropManager::GetQuality("5,x,5,7"), (List<int>{5, 0, 7}));
}

}  // namespace
}  // namespace r47
