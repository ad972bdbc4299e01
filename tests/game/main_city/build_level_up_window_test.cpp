// The level-up window over the sample city: which conditions it lists, and which of them hold
// back the upgrade, the upgrade for gold and the palace's question.
#include "game/main_city/windows/build_level_up_window.h"

#include "app/scene_director.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/main_city.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "net/wire/city.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using Type = BuildConditionType;
using wire::QueueInfo;

// These are plot ids for GetBuildingDataByLandId. The four-digit numbers in needBuild, such as
// 1001, are building ids and can't be swapped with them.
constexpr int Palace = 101;
constexpr int Academy = 106;

// One running upgrade, which takes up one builder. The plot being built on travels in typeId.
Ref<wire::Queue> Work(int land) {
    return Share(wire::Queue{
        .state = wire::QueueState::QsUpgrade, .typeId = land, .type = wire::QueueType::QtUpgrade});
}

struct LevelUp : GameTest {
    LevelUp() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, FuncQueueManager, ScienceManager, SoldierCampManager,
              ItemManager>();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }

    static Ref<CityBuilding> Building(int land) {
        return Manager<BuildingManager>().GetBuildingDataByLandId(land);
    }

    // The level row that the building's upgrade leads to.
    static Ref<BuildingTimeDefine> NextRow(int land) {
        // The level is read at the time of the call, so a test that changes a building's level
        // must do so before asking for the row. The row is the config's own, not a copy: writing
        // to it changes what the window reads.
        const Ref<CityBuilding> building = Building(land);
        return TabtoyLoader::Config().BuildingTime.Find([&](const Ref<BuildingTimeDefine>& row) {
            return row->type == building->buildingData->buildingType &&
                   row->level == building->buildingData->level + 1;
        });
    }

    static Handle<BuildLevelUpWindow> Open(int land) {
        UIUtils::OpenBuildingLevelUpWindow(Building(land));
        // The window is looked up only after the game has settled, so that the opening has
        // finished.
        Settle();
        return UIManager::Instance().FindWindow<BuildLevelUpWindow>();
    }

    // Two builders: both busy, or the first at work and the second free.
    static void Builders(List<Ref<wire::Queue>> work, List<Ref<QueueInfo>> slots = {}) {
        // An empty list means two unlocked builders, so a test can't use it to say that the city
        // has none.
        if (slots.IsEmpty()) {
            slots = {Share(QueueInfo{.id = 1}), Share(QueueInfo{.id = 2})};
        }
        Push(wire::SC_Queues{.queues = work, .info = slots});
    }

    static int Rows(const Handle<BuildLevelUpWindow>& window, Type type) {
        return window->conditionList.Count([&](const Ref<BuildingLevelupConsitionEntity>& row) {
            return row->ConditionType == type;
        });
    }

    static List<Ref<wire::CS_BuildingUpgrade>> Upgrades() {
        return GameTest::Sent<wire::CS_BuildingUpgrade>();
    }
};

// The builders are listed, with the VIP level that opens another, only when none is free.
TEST_F(LevelUp, ListsTheBuildersAndTheVipRowOnlyWhenNoneIsFree) {
    const Handle<BuildLevelUpWindow> window = Open(Academy);
    ASSERT_TRUE(window);
    // Two busy builders give two queue rows and one VIP row. Two locked ones have no work to list,
    // so only the VIP row remains.
    const struct {
        const char* builders;
        List<Ref<wire::Queue>> work;
        List<Ref<QueueInfo>> slots;
        int queueRows;
        int vipRows;
    } cases[] = {
        {"one of two free", {Work(105)}, {}, 0, 0},
        {"both busy", {Work(105), Work(103)}, {}, 2, 1},
        {"both locked",
         {},
         {Share(QueueInfo{.id = 1, .state = 1}), Share(QueueInfo{.id = 2, .state = 1})},
         0,
         1},
    };
    for (const auto& [builders, work, slots, queueRows, vipRows] : cases) {
        // The same window stays open through all cases and is never refreshed by hand, so its rows
        // have to follow the pushed queues by themselves.
        Builders(work, slots);
        EXPECT_EQ(Rows(window, Type::BuildingQueen), queueRows) << builders;
        EXPECT_EQ(Rows(window, Type::Vip), vipRows) << builders;
    }
}

// Busy builders hold back the upgrade but not the one for gold; any other condition holds back
// both.
TEST_F(LevelUp, BusyBuildersLeaveOnlyTheUpgradeForGold) {
    const Handle<BuildLevelUpWindow> window = Open(Academy);
    const struct {
        std::string needBuild;
        bool forGold;
    } cases[] = {{"1001:99", false}, {"", true}};
    // The refused case comes first, because its check that nothing was sent couldn't follow an
    // upgrade that had gone out. "1001:99" asks for building 1001 at level 99, while the empty
    // string drops the building condition and leaves the busy builders as the obstacle.
    for (const auto& [needBuild, forGold] : cases) {
        // Set before the push below, since no Refresh follows to make the window take up the
        // changed row.
        NextRow(Academy)->needBuild = needBuild;
        Builders({Work(105), Work(103)});
        ASSERT_GT(window->levelUpAtOnceGoldNeed, 0);
        window->OnLvUpClicked();
        Pilot::Expect(R"(~"Not every condition")");
        window->OnUseGoldLvUpClicked();
        if (forGold) {
            Pilot::Tap(R"(MsgWindow/"Confirm")");
            Pilot::WaitUntil([] { return !Upgrades().IsEmpty(); }, "the upgrade for gold");
            // Mode 2 in the request is what marks the upgrade as paid for with gold.
            EXPECT_EQ(Upgrades().Last()->mode, 2);
        } else {
            EXPECT_FALSE(UIManager::Instance().FindWindow("MsgWindow")) << needBuild;
            EXPECT_TRUE(Upgrades().IsEmpty()) << needBuild;
        }
    }
}

// Only the upgrade to the eighth level of the palace asks first, for soldiers then eat food.
TEST_F(LevelUp, ThePalaceAsksBeforeItsEighthLevel) {
    // With no work and the default slots both builders are free, so they can't hold back the
    // palace.
    Builders({});
    const Ref<CityBuilding> palace = Building(Palace);
    // The levels are those before the upgrade: 7 leads to the eighth level and has to ask, 6 leads
    // to the seventh and doesn't. The cancelled case goes first, so that the single request
    // counted at the end belongs to level 6.
    for (const auto& [level, asks] : List<std::pair<int, bool>>{{7, true}, {6, false}}) {
        // This has to precede NextRow, which looks for the level plus one: at 7 it is the eighth
        // level's row that loses its building condition.
        palace->buildingData->level = level;
        NextRow(Palace)->needBuild = "";
        const Handle<BuildLevelUpWindow> window = Open(Palace);
        // An unmet condition would stop the click before the question, so this makes the level
        // alone decide whether the message window appears.
        ASSERT_TRUE(window->AllConditionOk()) << level;
        window->OnLvUpClicked();
        Settle();
        EXPECT_EQ(static_cast<bool>(UIManager::Instance().FindWindow("MsgWindow")), asks) << level;
        if (asks) {
            Pilot::Tap(R"(MsgWindow/"Cancel")");
            EXPECT_TRUE(Upgrades().IsEmpty());
        } else {
            EXPECT_EQ(Upgrades().Count(), 1);
        }
    }
}

// The mint stands in for the bank and the bank for the mint.
TEST_F(LevelUp, TheMintAndTheBankStandInForEachOther) {
    const Handle<BuildLevelUpWindow> window = Open(Academy);
    const Ref<CityBuilding> mint = Manager<BuildingManager>().GetBuildingDataById(1006, false);
    ASSERT_TRUE(mint);
    // The conditions are built from the mint's present level, so the test doesn't depend on what
    // the sample city holds. At level 3, "1022:3" would be met by the mint and "1022:4" would not.
    const int level = mint->buildingData->level;
    const Ref<BuildingTimeDefine> next = NextRow(Academy);
    for (const auto& [needBuild, met] :
         List<std::pair<std::string, bool>>{{Format("1022:{0}", level), true},
                                            {Format("1022:{0}", level + 1), false},
                                            {Format("1006:{0}", level), true}}) {
        next->needBuild = needBuild;
        // Nothing is pushed here, so the open window must be told to read the changed row.
        window->Refresh();
        // needBuild names a single building, so the first row of this type is the one under test.
        const Ref<BuildingLevelupConsitionEntity> row =
            window->conditionList.Find([](const Ref<BuildingLevelupConsitionEntity>& each) {
                return each->ConditionType == Type::MainBuilding;
            });
        ASSERT_TRUE(row) << needBuild;
        EXPECT_EQ(row->IsEnough, met) << needBuild;
    }
}

// The gold that fills what is missing adds up the worth of each resource in single precision:
// beside 2^24 gold's worth of timber, a grain and a stone more are lost.
TEST_F(LevelUp, TheGoldForTheMissingResourcesAddsUpInSinglePrecision) {
    // At a cost of 1 each, the gold needed equals the number of units missing.
    for (const int resource : {10, 13, 14, 15}) {
        TabtoyLoaderExtension::ToItemDefine.Find(resource)->cost = 1;
    }
    const auto held = [](wire::ItemResType type) {
        return static_cast<int>(Manager<PlayerManager>().ResourceDataDic[type]->Num());
    };
    const Ref<CityBuilding> academy = Building(Academy);
    // The resources an upgrade takes stand in the row of the present level, whereas its building
    // condition is read from the next one, as in NextRow.
    const Ref<BuildingTimeDefine> now =
        TabtoyLoader::Config().BuildingTime.Find([&](const Ref<BuildingTimeDefine>& row) {
            return row->type == academy->buildingData->buildingType &&
                   row->level == academy->buildingData->level;
        });
    // Adding to what the player holds makes the shortfall exact whatever the sample city starts
    // with: 16777216 timber, one grain, one stone and no iron.
    now->wood = held(wire::ItemResType::Wood) + (1 << 24);
    now->food = held(wire::ItemResType::Food) + 1;
    now->stone = held(wire::ItemResType::Stone) + 1;
    now->iron = 0;
    const Handle<BuildLevelUpWindow> window = Open(Academy);
    // A float has 24 significant bits, so 16777216 + 1 rounds back to 16777216, and so does the
    // second 1. Whole numbers would give 16777218. The order of adding counts too: grain and stone
    // summed first make 2, which would survive beside the timber.
    EXPECT_EQ(window->addResAtOnceGoldNeed, 1 << 24);
}

}  // namespace
}  // namespace r47
