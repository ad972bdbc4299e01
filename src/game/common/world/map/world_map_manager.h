// The map component of a map scene: it loads a map data asset into the cells, drives the grid's
// window towards the cell under the camera, tells the server where the camera rests, applies the
// objects that the server sends to the drawn cells, and zooms on a pinch. What shows the map
// around it follows its events.
#pragma once

#include "engine/scene/component.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/world_map_grid.h"

namespace r47 {

namespace wire {
struct SC_ViewMove;
struct SC_ViewMoveOne;
struct SC_ViewMoveDel;
}  // namespace wire

class AudioListener;
class ArmyItinerary;
class Camera;
class MapItemData;
class WorldMapArmyItinerary;
class WorldMapDrag;
class WorldMapItem;

class WorldMapManager : public Component {
public:
    // The map camera, whose local position is the view centre in the map's plane.
    Handle<Node> _camera;
    Handle<WorldMapDrag> _mapDrag;
    // The 2D map's output, on a 2D map only.
    Handle<Node> _mapRender;
    // The map scene's ear, in place of the sound system's while the map is shown.
    Handle<AudioListener> _listener;

    // Loads the world map's asset "map_data" with its logic layer.
    void LoadMapData();
    // Any other name is a map without logic layer and without view requests.
    void LoadMapData(const std::string& loadName);
    // The same from bytes, for tests and tools.
    void LoadMapBytes(const std::string& loadName, std::string_view mapBytes,
                      const std::string* logicBytes);

    // The view-centre cell: the grid index itself, or in map coordinates.
    WorldMapIndex GetCurrentIndex(bool reality) const;
    // Whether a cell at a grid index is free to place something on.
    bool CheckDataLogic(int x, int y) const;
    // The record of a cell at a grid index: the drawn one's, else one without object; null
    // outside the map.
    Ref<MapItemData> CellData(int x, int y) const;

    void BeginRequest() { beginRequest = true; }
    void StopRequest() { beginRequest = false; }
    // Announces the entry, moves to the lord's city and starts the per-frame work.
    void EnterWorldMap();
    void LeaveWorldMap();
    // A move request for a grid index, while view requests are enabled.
    void MoveWorldMap(int x, int y);
    void GotoMyCity();
    // Map coordinates; a cell outside the map is ignored.
    void GotoTargetPosition(int indexX, int indexY);
    void GotoTargetPosition(Vector2 position);

    void RefreshView(const Ref<wire::SC_ViewMove>& data);
    void RefreshView(const Ref<wire::SC_ViewMoveOne>& data);
    void RefreshView(const Ref<wire::SC_ViewMoveDel>& data);

    // The cell under a point of the screen, by the map camera.
    std::optional<WorldMapIndex> CellAtScreen(Vector2 screenPoint) const;
    // The march whose army figure is at a point of the screen, or null.
    Handle<ArmyItinerary> MarchAtScreen(Vector2 screenPoint) const;
    // The drawn cell whose tap area holds a point of the screen, or null.
    Handle<WorldMapItem> ItemAtScreen(Vector2 screenPoint) const;

    // The pinch, and the zoom that it makes.
    void CheckZoom();
    void CameraZoom(float zoomSpeed, int fieldOfView);

    WorldMapGrid& Grid() { return *grid_; }
    const WorldMapGrid& Grid() const { return *grid_; }
    const Ref<WorldMapCells>& Cells() const { return grid_->Cells(); }
    WorldMapArmyItinerary& Marches() { return *armies_; }

    // Raised each frame of the per-frame work with the cell under the view centre, as a grid
    // index.
    Event<WorldMapIndex> OnViewCentre;

    // A picture of the map's atlas shown at a place of the map's plane for a while, such as the
    // relocation's; nothing without the picture.
    struct PlacedEffect {
        Ref<Sprite> sprite;
        Vector3 at{0};
    };
    void ShowEffect(std::string_view name, Vector3 at, float seconds);
    const List<Ref<PlacedEffect>>& Effects() const { return effects_; }

    // The grid's window as the scene sets it.
    int distanceLeft = 12;
    int distanceRight = 12;
    int distanceTop = 15;
    int distanceBottom = 9;

    std::string dataName;
    int dataCount = 512;
    bool openTerrainOnly = false;
    Vector2 gotoPosition{0};
    WorldMapIndex curIndex;
    int confine = 0;
    Vector2Int startPoint{0};
    Vector2Int endPoint{0};

    bool Inited = false;
    bool beginRequest = false;
    Vector3 lastPos{0};
    double lastTime = 0;
    bool updateEnd = false;
    float oldZoom = 0;
    // Where the last move request looked, as a grid index: the answer's objects replace those
    // around it.
    WorldMapIndex requestIndex;

protected:
    void Awake() override;
    void Start() override;

private:
    void LateUpdate() override;
    void OnClick();
    void LastRequest();
    void Bind(WorldMapItem& item, WorldMapIndex index);
    // The cell under the camera, and the cells that it may move between: the map inside its
    // border of `mapConfine` cells.
    void InitCameraRange(int mapConfine);
    void ApplyOne(const Ref<wire::SC_ViewMoveOne>& data);
    void DropObject(WorldMapItem& item);
    Camera* MapCamera() const;
    Vector3 CameraPosition() const;
    void SetCameraPosition(Vector3 position);

    Ref<WorldMapGrid> grid_ = New<WorldMapGrid>();
    Ref<WorldMapArmyItinerary> armies_;
    List<Ref<PlacedEffect>> effects_;
    Ref<Object> listening_;
};

}  // namespace r47
