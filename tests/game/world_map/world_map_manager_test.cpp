#include "game/common/world/map/world_map_manager.h"

#include "config/tables/worldmap.h"
#include "devtools/drive/pilot.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/common/world/map/world_map_drag.h"
#include "game/common/world/map/world_map_item.h"
#include "net/wire/worldmap.h"
#include "tests/game/world_map/map_bytes.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

struct MapViews : StageTest {
    MapViews() {
        ConfigFacade& tables = TestTables::Install();
        tables.MapResDescription.Add(Share(MapResDescriptionDefine{.type = 10, .size = 2}));
        tables.MapResDescription.Add(Share(MapResDescriptionDefine{.type = 12, .size = 1}));
        TabtoyLoaderExtension::Bake();
        map = OpenSampleMap();
    }

    ~MapViews() override { WorldMapTool::mapConfine() = 0; }

    static Ref<wire::SC_ViewMoveOne> City(int x, int y) {
        return Share(wire::SC_ViewMoveOne{.sceneType = 10, .id = 5, .x = x, .y = y});
    }

    int State(int gx, int gy) const { return map->Cells()->LogicState(gx, gy); }

    Handle<WorldMapManager> map;
};

// A pinch sets all four extents of the window to 15, and to 15 + 2 * trunc(k / 4) cells with
// k = trunc(f - 70) from a field of view f of more than 66, so within the map's 55 to 70 degrees
// the window stays at 15 however far it zooms: the server's view reaches as far.
TEST_F(MapViews, TheZoomKeepsTheWindowAtFifteenCellsWithinTheMapsFieldOfView) {
    map->_camera = Node::Create("Camera", map->node());
    const Handle<Camera> camera = map->_camera->AddComponent<Camera>();
    struct Case {
        float from;
        float speed;
        int most;
        float fov;
        int extent;
    };
    for (const auto& [from, speed, most, fov, extent] :
         List<Case>{{60, -20, 70, 70, 15},
                    {60, 20, 70, 55, 15},
                    // k = -3, whose quarter truncates to 0.
                    {70, 3.5F, 70, 66.5F, 15},
                    {70, 4.5F, 70, 65.5F, 15},
                    // A caller that allows more than 70 degrees widens it.
                    {70, -8, 80, 78, 19},
                    {70, -3.5F, 80, 73.5F, 15}}) {
        camera->fieldOfView = from;
        map->CameraZoom(speed, most);
        EXPECT_FLOAT_EQ(camera->fieldOfView, fov) << from << " " << speed;
        const WorldMapGrid& grid = map->Grid();
        EXPECT_EQ(std::tuple(grid.distanceLeft, grid.distanceRight, grid.distanceTop,
                             grid.distanceBottom),
                  std::tuple(extent, extent, extent, extent))
            << from << " " << speed;
    }
}

using MapDrag = StageTest;

// The background reports a drag in hundredths of a pixel. A drag's end is thrown only when its
// mean movement is longer than 5, that is 500 pixels: (3, 4) is exactly that long and stays, and
// (4, 4), each way shorter than 5, is longer and throws.
TEST_F(MapDrag, TheCameraFollowsTheFingerAndIsThrownOnlyByAnEndLongerThanFive) {
    const Handle<BackgroundDrag> background = UICanvasRoot::Instance()->BackgroundDrag;
    ASSERT_TRUE(background);
    const Handle<Node> camera = Node::Create("camera");
    camera->SetLocalPosition(Vector3(100, 20, -5));
    const Handle<WorldMapDrag> drag = camera->AddComponent<WorldMapDrag>();
    Pilot::Step();
    background->dragBegin.Invoke();
    background->dragDelta.Invoke(Vector3(1, 0, 0));
    EXPECT_EQ(drag->targetPos, Vector3(99.75F, 20, -5));
    for (const auto& [end, thrown] : List<std::pair<Vector3, bool>>{{Vector3(5, 0, 0), false},
                                                                    {Vector3(3, 4, 0), false},
                                                                    {Vector3(6, 0, 0), true},
                                                                    {Vector3(4, 4, 0), true}}) {
        background->dragDelta.Invoke(Vector3(0));
        const Vector3 before = drag->targetPos;
        background->dragEndDelta.Invoke(end);
        EXPECT_EQ(drag->targetPos, thrown ? before - end : before) << end.x << "," << end.y;
        EXPECT_FLOAT_EQ(drag->damping, thrown ? 0.03F : 0.6F) << end.x << "," << end.y;
    }
    Destroy(camera);
}

TEST_F(MapViews, ACityCoversItsFootprintUntilItGoes) {
    map->RefreshView(City(100, 100));
    for (const auto [gx, gy] : {std::pair(120, 120), {121, 120}, {120, 121}, {121, 121}}) {
        EXPECT_EQ(State(gx, gy), CellState::Covered) << gx << "," << gy;
    }
    EXPECT_EQ(State(122, 120), CellState::Free);
    EXPECT_EQ(map->CellData(121, 121)->MapType(), MapObjectType::障碍);
    EXPECT_FALSE(map->CheckDataLogic(121, 121));
    map->RefreshView(Share(wire::SC_ViewMoveDel{.x = 100, .y = 100}));
    EXPECT_EQ(State(121, 121), CellState::Free);
    EXPECT_TRUE(map->CheckDataLogic(121, 121));
    // A monster covers nothing, even one without its row.
    TestLog::ExpectError("静态数据错误 怪物数据为空");
    map->RefreshView(Share(wire::SC_ViewMoveOne{.sceneType = 12, .x = 101, .y = 101}));
    EXPECT_EQ(State(121, 121), CellState::Free);
}

TEST_F(MapViews, ACityThatLeavesTheWindowFreesItsWholeFootprint) {
    map->RefreshView(City(100, 100));
    map->Grid().SetPosition({300, 300});
    EXPECT_FALSE(map->Grid().ItemAt(120, 120));
    for (const auto [gx, gy] : {std::pair(120, 120), {121, 120}, {120, 121}, {121, 121}}) {
        EXPECT_EQ(State(gx, gy), CellState::Free) << gx << "," << gy;
    }
}

TEST_F(MapViews, DropsPushesOutsideTheWindowAndReplacesWhatAnAnswerLeavesOut) {
    map->RefreshView(City(250, 250));
    EXPECT_EQ(State(270, 270), CellState::Free);
    map->RefreshView(City(100, 100));
    map->requestIndex = {120, 120};
    map->RefreshView(Share(wire::SC_ViewMove{.infos = {City(102, 99)}}));
    EXPECT_FALSE(map->Grid().ItemAt(120, 120)->data->HasObject());
    EXPECT_EQ(State(121, 121), CellState::Free);
    EXPECT_TRUE(map->Grid().ItemAt(122, 119)->data->HasObject());
    TestLog::ExpectError("该对象数据未被实例，或已被删除。 ( 100,100 ) ");
    map->RefreshView(Share(wire::SC_ViewMoveDel{.x = 100, .y = 100}));
}

}  // namespace
}  // namespace r47
