#include "game/world/windows/migrate.h"

#include "config/tables/worldmap.h"
#include "devtools/drive/pilot.h"
#include "engine/scene/node.h"
#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_manager.h"
#include "tests/game/world_map/map_bytes.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

struct Relocation : StageTest {
    Relocation() {
        TestTables::Install();
        map = OpenSampleMap();
    }

    ~Relocation() override { WorldMapTool::mapConfine() = 0; }

    Handle<WorldMapManager> map;
};

// The city may move where at least one cell of its footprint of four is open; with none open the
// confirm says there is no room and the marker stays.
TEST_F(Relocation, NeedsOneOpenCellOfTheFootprint) {
    const Handle<Migrate> marker = UIManager::Instance().OpenWindow<Migrate>(Unmasked);
    ASSERT_TRUE(marker);
    marker->Init(Migrate::MigrateType::City);
    const List<Vector2Int> footprint{{120, 120}, {120, 121}, {121, 120}, {121, 121}};
    for (int blocked = 0; blocked <= 4; ++blocked) {
        for (int i = 0; i < footprint.Count(); ++i) {
            map->Cells()->SetLogicState(footprint[i].x, footprint[i].y,
                                        i < blocked ? CellState::Covered : CellState::Free);
        }
        marker->RefreshRegion(120, 120);
        EXPECT_EQ(marker->checkOk, blocked < 4) << blocked;
    }
    marker->OnClick_ConfirmMigrate();
    Pilot::Expect("~\"There is no room for the city there.\"");
    EXPECT_TRUE(UIManager::Instance().FindWindow<Migrate>());
}

}  // namespace
}  // namespace r47
