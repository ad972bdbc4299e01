/*
 * Feeds hand-made rows to the map's config lookups and checks how these split, order and refuse,
 * then goes through the sample's city rows for their kinds.
 */
#include "game/common/world/map/world_map_table.h"

#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/test.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

TEST(WorldMapTable, ListsAMenusOperationsAndTheSearchTabsInTheirOrder) {
    ConfigFacade& tables = TestTables::Install();
    // Empty pieces are dropped: "3,,5," gives two operations, 3 then 5, and none for the gaps.
    tables.MapMenu.Add(Share(MapMenuDefine{.id = 10011, .operations = "3,,5,"}));
    for (const int id : {3, 5}) {
        tables.MapOperation.Add(Share(MapOperationDefine{.id = id, .operation = id * 2}));
    }
    tables.MapSearch.Add(Share(MapSearchDefine{.bigType = 2, .rank = 3, .type = 12003}));
    tables.MapSearch.Add(Share(MapSearchDefine{.bigType = 1, .rank = 2, .type = 13}));
    // Rank 1 of this tab is added after rank 3, so 12001 comes first only if the lookup sorts by
    // rank.
    tables.MapSearch.Add(Share(MapSearchDefine{.bigType = 2, .rank = 1, .type = 12001}));
    const List<Ref<MapOperationDefine>> first = WorldMapTable::GetMenuOperationById(10011);
    ASSERT_EQ(first.Count(), 2);
    EXPECT_EQ(first[0]->id, 3);
    EXPECT_EQ(first[1]->id, 5);
    EXPECT_EQ(WorldMapTable::GetMenuOperationById(10011), first);
    const List<Ref<MapSearchDefine>>& monsters = WorldMapTable::GetSearchConfig(2);
    ASSERT_EQ(monsters.Count(), 2);
    EXPECT_EQ(monsters[0]->type, 12001);
    EXPECT_EQ(monsters[1]->type, 12003);
    EXPECT_EQ(WorldMapTable::GetSearchConfig(1)[0]->type, 13);
    // A menu id without a row throws; it does not give an empty list.
    EXPECT_THROW(WorldMapTable::GetMenuOperationById(1), KeyError);
}

}  // namespace
}  // namespace r47

namespace r47 {
namespace {

using SampleMapCities = StageTest;

// The map knows its cities by the kinds 11001 to 11004; a county town of kind 3 would be none.
TEST_F(SampleMapCities, AreOfTheKindsThatTheMapKnows) {
    // An empty table would let the loop below pass without checking a single row.
    ASSERT_FALSE(TabtoyLoader::Config().MapCity.IsEmpty());
    for (const Ref<MapCityDefine>& row : TabtoyLoader::Config().MapCity) {
        EXPECT_GE(row->type, 11001) << row->id;
        EXPECT_LE(row->type, 11004) << row->id;
    }
}

}  // namespace
}  // namespace r47
