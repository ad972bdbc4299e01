// The blacksmith's mirror of the making queue, its lookups, and the gear requests that the sandbox
// answers.
#include "game/forge/blacksmith_manager.h"

#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "engine/scene/time.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "tests/support/game/game_test.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

using EquipTables::FindEquipQHMaxLevelByQuality;

ItemManager& Items() { return Manager<ItemManager>(); }
BlackSmithManager& Smith() { return Manager<BlackSmithManager>(); }

// Counts the calls alone, which lets a test tell one notification for a whole push from one for
// every job in it.
struct Listener : Object, IBlaskSmithListener {
    void OnItemMakeDataChange() override { ++told; }
    int told = 0;
};

// The fixture enters the player, hero, item and smith managers in its constructor, so they are
// there before a test body runs and Items() and Smith() can be used from its first line.
struct Blacksmith : GameTest {
    Blacksmith() { Enter<PlayerManager, HeroTrainManager, ItemManager, BlackSmithManager>(); }

    // Uses EXPECT because gtest's ASSERT needs a function that returns void. A missing model is
    // therefore recorded as a failure and the null piece is still handed back to the caller.
    static Ref<ItemBase> Piece(int modelId) {
        const Ref<ItemBase> piece = Items().GetItemBaseByModelID(modelId);
        EXPECT_TRUE(piece) << modelId;
        return piece;
    }
};

// The third hole costs two drills and 2000 copper.
TEST_F(Blacksmith, AHoleOpensWithItsCostHeldToTheLastPieceAndNotWithOneShort) {
    // Brings the held number of an item to exactly the given count: a surplus is spent, a
    // shortfall is granted, and an equal count is left alone. A failed ASSERT in here leaves the
    // lambda, not the test that called it.
    const auto hold = [](int item, int count) {
        const int held = UIUtils::GetItemNumByConfigId(item);
        if (held > count) {
            ASSERT_TRUE(sandbox::Spend(Session(), {{item, held - count}}));
        } else if (held < count) {
            sandbox::Grant(Session(), {{item, count - held}});
        }
        // Spend and Grant work on the sandbox's session while the check below reads the game's own
        // count, so the change has to settle in between.
        Settle();
        ASSERT_EQ(UIUtils::GetItemNumByConfigId(item), count);
    };
    hold(12, 2000);
    // The order exercises both ways of holding: going from 2 to 1 spends a drill, going from 1 to
    // 3 grants two. The copper stays at exactly its cost throughout, so the drills alone decide
    // each answer.
    for (const auto& [drills, opens] :
         List<std::pair<int, bool>>{{2, true}, {1, false}, {3, true}}) {
        hold(4403, drills);
        EXPECT_EQ(BlackSmithManager::IsCanHole(nullptr, 3), opens) << drills << " drills";
    }
    // Three drills are still held from the last round, more than the two needed, so the refusal
    // can come from the copper alone.
    hold(12, 1999);
    EXPECT_FALSE(BlackSmithManager::IsCanHole(nullptr, 3)) << "a copper short";
    EXPECT_TRUE(BlackSmithManager::IsCanHole(nullptr, 9)) << "a hole that costs nothing";
}

TEST_F(Blacksmith, APushReplacesTheQueueKeepsOneJobAnIdAndTellsTheListeners) {
    // The clock is set by hand so that the start time computed below and the time read inside
    // GetNeedTimeSecond agree to the second. With a running clock the exact 70, 0 and -1 could be
    // off by one.
    Time::UseManualClock(1'719'835'200'000);
    const Ref<Listener> listener = New<Listener>();
    Smith().ListenersFacecade.AddListener(listener);
    const auto job = [](std::int64_t id, int index, int endTime) {
        return Share(wire::ItemMakeData{.generateId = id, .index = index, .endTime = endTime});
    };
    // Id 7 comes twice. The later job takes the place of the earlier one, so three jobs leave two
    // entries and the one for id 7 carries index 3. The listener is still told once, for the push
    // and not for each job.
    Push(wire::SC_ItemMakeInfo{.data = {job(7, 1, 100), job(8, 2, 50), job(7, 3, 30)}});
    EXPECT_EQ(listener->told, 1);
    ASSERT_EQ(Smith().ItemMakeEntities.Count(), 2);
    const std::optional<ItemMakeEntity> first = Smith().GetInMakeItemMakeData();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ItemMakeData->generateId, 7);
    EXPECT_EQ(first->ItemMakeData->index, 3);

    // The end time counts seconds from the last refresh, not from a fixed date: 100 seconds to
    // run, refreshed 30 seconds ago, leaves 70.
    ItemMakeEntity running{.ItemMakeData = job(9, 1, 100),
                           .LastRefreshTine = DateTimeUtils::NowDateTimestampInSec() - 30};
    EXPECT_EQ(BlackSmithManager::GetNeedTimeSecond(running), 70);
    // Now 100.5 seconds have passed, so -0.5 is left and the answer is 0: the fraction is not
    // floored to -1. Half a second later exactly -1 is left and comes back as -1, so callers must
    // expect negative numbers for a job that has run out.
    running.LastRefreshTine -= 70.5;
    EXPECT_EQ(BlackSmithManager::GetNeedTimeSecond(running), 0);
    running.LastRefreshTine -= 0.5;
    EXPECT_EQ(BlackSmithManager::GetNeedTimeSecond(running), -1);

    // A push without jobs empties the queue instead of leaving it as it was, and it counts as a
    // change for the listeners too.
    Push(wire::SC_ItemMakeInfo{});
    EXPECT_EQ(listener->told, 2);
    EXPECT_FALSE(Smith().GetInMakeItemMakeData());
}

TEST_F(Blacksmith, TheLevelIndexAnswersByQualityInTableOrder) {
    // A sword of type 1: levels 1 to 3 are of quality 1, 4 to 6 of quality 3.
    const Ref<EquipBaseEntity> fifth = Smith().GetEquipByLv(1, 1, 5, true);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->DefineData->quality, 3);
    EXPECT_EQ(fifth->EquiAtrrs().GetOr(6), 60);
    // Without a level, the lookup gives the first entry of the quality in table order, which is
    // level 4 for quality 3.
    EXPECT_EQ(Smith().GetEquipBaseLvEntity(1, 3, 1)->DefineData->lv, 4);
    EXPECT_EQ(Smith().GetEquipAtr(1, 3, 1, 5, false), fifth);
    // The last argument chooses whether a miss is logged. This miss passes false and expects no
    // message; the one below passes true and names its message before the call that causes it.
    EXPECT_FALSE(Smith().GetEquipByLv(1, 1, 22, false));
    TestLog::ExpectError("equipUp 中找不到 pos=1,quatity=1,type=1,lv=9");
    // Level 9 is asked for within quality 1, which ends at level 3, so nothing matches.
    EXPECT_FALSE(Smith().GetEquipAtr(1, 1, 1, 9, true));
}

TEST_F(Blacksmith, TheStrengtheningCapFollowsQualityAndSlot) {
    // Quality and position both count: quality 9 allows 9 on position 3 but nothing on position 7,
    // and quality 3 allows nothing on position 1.
    const struct {
        int quality, position, cap;
    } cases[] = {{3, 1, 0}, {5, 1, 3}, {6, 2, 3}, {7, 6, 6}, {9, 3, 9}, {13, 4, 12}, {9, 7, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FindEquipQHMaxLevelByQuality(c.quality, c.position), c.cap)
            << c.quality << " " << c.position;
    }
    EXPECT_EQ(EquipTables::ToEquipQhDefineByLevel(2, 5)->prop1, "9:6");
    // Level 13 lies one above the highest cap among the cases, 12, and has no row, which gives
    // null.
    EXPECT_FALSE(EquipTables::ToEquipQhDefineByLevel(13, 5));
}

TEST_F(Blacksmith, GemDataGivesPositionsAndAttributes) {
    // The data is a list of positions, a '#', then a list of attribute:amount pairs, both lists
    // split by commas. "3#101:50,102:20" thus fits position 3 and gives 50 of attribute 101 and 20
    // of 102.
    const auto gem = [](std::string data) {
        return BlackSmithManager::GetGemEntity(Share(ItemDefine{.id = 1, .data = std::move(data)}));
    };
    const std::optional<GemDefineEntity> plain = gem("3#101:50,102:20");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->PosList, List<int>{3});
    EXPECT_EQ(plain->AttrList, (List<IntPair>{{101, 50}, {102, 20}}));
    EXPECT_EQ(gem("3,4#101:50")->PosList, (List<int>{3, 4}));
    // A lone position that is no number yields an empty list and still a gem, whereas the same
    // text next to a valid position, as in "3,x" below, fails the whole entry with an error.
    EXPECT_TRUE(gem("x#101:50")->PosList.IsEmpty());
    // The '#' is what makes the difference here: with nothing after it the attributes are empty,
    // but without it there is no gem at all and an error is logged.
    EXPECT_TRUE(gem("3#")->AttrList.IsEmpty());
    TestLog::ExpectError("宝石特殊数据配置错误");
    EXPECT_FALSE(gem("3"));
    TestLog::ExpectError("宝石特殊数据配置错误");
    EXPECT_FALSE(gem("3,x#1:2"));
    EXPECT_FALSE(BlackSmithManager::GetAttrNameAndNumberOfGem(gem("3#")));
    EXPECT_EQ(BlackSmithManager::GetAttrNameAndNumberOfGem(gem("1#6:40"))->second, 40);
    // The least quality of the socket rows; without rows, none.
    EXPECT_EQ(EquipTables::GetHoleMiniGrade(), 1);
    // This is a reference into the shared config, so clearing it empties the table for everyone.
    // The copy is put back at the end, and the check in between is an EXPECT so that a failure
    // cannot skip the restoring.
    List<Ref<EquipGemDefine>>& rows = TabtoyLoader::Config().EquipGem;
    const List<Ref<EquipGemDefine>> kept = rows;
    rows.Clear();
    EXPECT_EQ(EquipTables::GetHoleMiniGrade(), std::numeric_limits<int>::max());
    rows = kept;
}

TEST_F(Blacksmith, WaitingIsPricedUpToAWholeGold) {
    const float perSecond = TabtoyLoader::GlobalConfig()->timeToWorth /
                            UIUtils::GetValueByID(static_cast<int>(wire::ItemResType::Gold));
    // The cast drops any fraction, so this many seconds cost one gold or a hair less and round up
    // to 1. One second more passes the whole gold and is charged as 2.
    const int oneGold = static_cast<int>(1 / perSecond);
    EXPECT_EQ(BlackSmithManager::GoldForSeconds(oneGold), 1);
    EXPECT_EQ(BlackSmithManager::GoldForSeconds(oneGold + 1), 2);
}

TEST_F(Blacksmith, GearRisesOnlyWhenTheServerSaysYes) {
    const Ref<ItemBase> helm = Piece(40207);
    const Ref<ItemBase> raised = Pilot::Await(Items().EquipUpLv(helm, 0));
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->itemData->equip->level, 11);
    // Copper without end, but no scrap: the sandbox refuses with a code of its own.
    const int scrap = Items().GetItemNumByConfigId(3007);
    // The update carries the new total, not a difference, and names the item by its own id rather
    // than its model id.
    Push(wire::SC_ItemUpdateNum{.itemId = Items().GetItemBaseByModelID(3007)->id, .num = 0});
    // A refusal comes back as a null piece, and the level held by the item manager stays at 11.
    EXPECT_FALSE(Pilot::Await(Items().EquipUpLv(raised, 0)));
    EXPECT_EQ(Items().GetItemBaseByID(helm->id)->itemData->equip->level, 11);
    EXPECT_GT(scrap, 0);

    // Blue strengthens to 3 and no further.
    const Ref<ItemBase> boots = Piece(40505);
    // Each pass strengthens once and expects the next level, so the boots begin at 1. The call
    // after the loop asks for a fourth level and is refused.
    for (int level = 2; level <= 3; ++level) {
        const Ref<ItemBase> strengthened = Pilot::Await(Items().EquipQHLv(boots, 0));
        ASSERT_TRUE(strengthened);
        EXPECT_EQ(strengthened->itemData->equip->qhLevel, level);
    }
    EXPECT_FALSE(Pilot::Await(Items().EquipQHLv(boots, 0)));
}

TEST_F(Blacksmith, DressingASlotTakesOffWhatWasThereAndMovesTheAttributes) {
    // Looks the attribute up anew on every call, so it follows changes to the hero; a missing
    // entry counts as 0.
    const auto attack = [&] {
        const Ref<wire::Propertys> prop =
            Manager<HeroTrainManager>().GetHeroById(1003)->dynamicData()->props.Find(
                [](const Ref<wire::Propertys>& p) { return p->key == 6; });
        return prop ? prop->value : 0;
    };
    // Must be read before dressing, since the comparison at the end needs the value with the old
    // sword on.
    const float before = attack();
    const Ref<ItemBase> oldSword = Items().GetItemOnHero(1003).Find(
        [](const Ref<ItemBase>& item) { return item->ItemDefine()->position == 1; });
    ASSERT_TRUE(oldSword);
    const Ref<ItemBase> bronze = Piece(40103);
    EXPECT_TRUE(Pilot::Await(Items().DressItem(bronze, 1003)));
    // Hero id 0 marks a piece that nobody wears. Both pieces are looked up again by id, so the
    // check sees what the manager holds after the change.
    EXPECT_EQ(Items().GetItemBaseByID(oldSword->id)->itemData->heroId, 0);
    EXPECT_EQ(Items().GetItemBaseByID(bronze->id)->itemData->heroId, 1003);
    EXPECT_LT(attack(), before);
}

}  // namespace
}  // namespace r47
