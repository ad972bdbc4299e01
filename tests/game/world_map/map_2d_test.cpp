#include "catalog/ac_world_map.h"
#include "devtools/drive/pilot.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "game/common/world/map/map_render_texture.h"
#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/world_map_control.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

using Map2D = StageTest;

TEST_F(Map2D, DrawsAMapOfItsOwnIntoATextureAndLeavesTheWorldMapsBorder) {
    WorldMapTool::mapConfine() = 20;
    Pilot::Await(WorldMapControl::Load2DMapByName("famous_map_1", nullptr, true));
    const Handle<WorldMapManager> map = WorldMapControl::Instance().map2dManager;
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Cells()->MapX(), 64);
    EXPECT_EQ(map->Cells()->Confine(), 6);
    EXPECT_EQ(WorldMapTool::mapConfine(), 20);
    // Centred on cell (25, 25) of its own map.
    EXPECT_EQ(WorldMapIndex(map->_camera->LocalPosition()), WorldMapIndex(31, 31));
    EXPECT_GT(map->Grid().ShownCount(), 0);
    const Ref<RenderTexture> texture = WorldMapControl::GetMapTexture(2048, 2048);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), Vector2(2048, 2048));
    // Flat pictures drawn in the order of their layers need colour alone: no depth of its own.
    EXPECT_EQ(texture->GetKind(), RenderTexture::Kind::Flat);
    const Handle<MapRenderTexture> output = map->_mapRender->GetComponent<MapRenderTexture>();
    Pilot::Await(WorldMapControl::Unload2DMap());
    EXPECT_FALSE(WorldMapControl::Instance().MapObj);
    // A second unloading finds nothing to clear.
    Pilot::Await(WorldMapControl::Unload2DMap());
    WorldMapTool::mapConfine() = 0;
}

// The map's file is read again on each load, where its copy stayed beside the cells read from it.
TEST_F(Map2D, LetsGoOfItsFileOnceItsCellsAreReadAndReadsItAgainOnTheNextLoad) {
    for (int load = 1; load <= 2; ++load) {
        Pilot::Await(WorldMapControl::Load2DMapByName("famous_map_1", nullptr, true));
        const Handle<WorldMapManager> map = WorldMapControl::Instance().map2dManager;
        ASSERT_TRUE(map) << "load " << load;
        EXPECT_EQ(map->Cells()->MapX(), 64) << "load " << load;
        EXPECT_TRUE(map->Cells()->HasCell(31, 31)) << "load " << load;
        EXPECT_FALSE(AC_WorldMap::Container()->HasCached("famous_map_1")) << "load " << load;
        Pilot::Await(WorldMapControl::Unload2DMap());
    }
}

TEST_F(Map2D, AFailedLoadKeepsTheWorldMapsBorder) {
    WorldMapTool::mapConfine() = 20;
    EXPECT_THAT(
        [] { Pilot::Await(WorldMapControl::Load2DMapByName("famous_missing", nullptr, true)); },
        Fails("famous_missing"));
    EXPECT_EQ(WorldMapTool::mapConfine(), 20);
    Pilot::Await(WorldMapControl::Unload2DMap());
    WorldMapTool::mapConfine() = 0;
}

}  // namespace
}  // namespace r47
