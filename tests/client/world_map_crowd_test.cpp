// The world map as a busy server fills it: a monster or a resource spot on every free cell in view.
#include "engine/render/rendering.h"
#include "engine/scene/node.h"
#include "game/world/map/world_map_cells.h"
#include "game/world/map/world_map_item.h"
#include "game/world/map/world_map_manager.h"
#include "game/world/map/world_map_sprite_layer.h"
#include "game/world/world_map_control.h"
#include "net/wire/worldmap.h"
#include "tests/support/client/client_test.h"

namespace r47 {
namespace {

// Monsters of the four kinds and every kind of spot, in turn.
Ref<wire::SC_ViewMoveOne> Occupant(int x, int y, int turn) {
    auto object = New<wire::SC_ViewMoveOne>();
    object->x = x;
    object->y = y;
    object->level = 1 + turn % 3;
    if (turn % 2 == 0) {
        const int kind = turn / 2 % 4;
        object->sceneType = 12;
        object->modelId = 100 * (kind + 1) + object->level;
        object->sceneTypeSub = 12001 + kind;
        object->id = 900000 + x * 1000 + y;
        object->monster = Share(wire::ViewMonster{.currHp = 900, .maxHp = 1000});
    } else {
        const int kind = turn / 2 % 5;
        object->sceneType = 13;
        object->modelId = kind + 1;
        object->sceneTypeSub = 13001 + kind;
        object->id = 1900000 + x * 1000 + y;
        object->gather = Share(wire::ViewGather{.resSurplus = 20000});
    }
    return object;
}

struct CrowdedWorldMap : ClientTest {
    CrowdedWorldMap() {
        EnterCity();
        EnterWorldMap();
        map = WorldMapControl::MapManager();
    }

    // Puts an object on each free cell of the window; how many.
    int Fill() const {
        int turn = 0;
        for (const Ref<WorldMapItem>& item : List(map->Grid().ShownItems())) {
            const WorldMapIndex at = item->GridIndex();
            if (item->data && !item->data->dynamicData &&
                map->Cells()->LogicState(at.x, at.y) == CellState::Free) {
                map->RefreshView(Occupant(at.x - WorldMapTool::mapConfine,
                                          at.y - WorldMapTool::mapConfine, turn++));
            }
        }
        return turn;
    }

    Handle<WorldMapManager> map;
};

// The monsters, the spots and the land around them lie on one page, so that drawing them from the
// far rows to the near ones does not change pages at each object.
TEST_F(CrowdedWorldMap, DrawsItsObjectsAndTheLandAroundThemInFewRuns) {
    ASSERT_TRUE(map);
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    Rendering::Measure();
    const int quads = layer->QuadCount();
    const int placed = Fill();
    ASSERT_GT(placed, 200);
    Pilot::Step(2);
    Rendering::Measure();
    EXPECT_GE(layer->QuadCount(), quads + placed);
    EXPECT_LE(layer->BatchCount(), 16);
}

}  // namespace
}  // namespace r47
