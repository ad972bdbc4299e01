/*
 * Ties the map's camera, grid, server and taps together. A load parses the cells, sets the
 * camera's bounds and hands the grid a callback that binds items to cells. From then on each late
 * frame confines the camera, derives `curIndex` from it, refreshes the grid around that cell and
 * asks the server for objects once the camera rests. Answers come back through the `RefreshView`
 * overloads, which put objects on the grid's items and mark the cells they cover. Nothing moves or
 * answers a tap until `EnterWorldMap` has set `Inited`. Grid coordinates include a border of
 * `confine` cells, which the server's do not.
 */
#include "game/common/world/map/world_map_manager.h"

#include "catalog/ac_world_map.h"
#include "core/timer.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_drag.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map_sprites.h"
#include "net/server_connector.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

constexpr std::string_view WorldMapData = "map_data";
constexpr std::string_view WorldMapLogic = "map_data_logic";
// A camera that moves less than this in a frame rests.
constexpr float RestDistance = 0.015F;
// Rest requests are at least this far apart.
constexpr double RequestInterval = 0.7;
// The objects of an answer replace those within this many cells of the asked cell.
constexpr int ClearingRadius = 10;

// Where the map looks, for the server, which answers with the objects around it.
void SendView(const wire::CS_ViewMove& request) { ServerConnector::SendToGameSvr(request); }

}  // namespace

R47_COMPONENT(WorldMapManager, Component, Fields(_camera),
              Optional(_mapDrag, _mapRender, _listener, distanceLeft, distanceRight, distanceTop,
                       distanceBottom));

void WorldMapManager::Awake() {
    armies_ = New<WorldMapArmyItinerary>();
    grid_->distanceLeft = distanceLeft;
    grid_->distanceRight = distanceRight;
    grid_->distanceTop = distanceTop;
    grid_->distanceBottom = distanceBottom;
}

void WorldMapManager::Start() {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (const Handle<BackgroundDrag> drag = root ? root->BackgroundDrag : nullptr) {
        listening_ = New<Object>();
        drag->click.Add(Handle<Object>(listening_), [this] { OnClick(); });
    }
}

// A tap on the map selects the march or the cell under it.
void WorldMapManager::OnClick() {
    if (!Inited) {
        return;
    }
    const Vector2 point = Input::MousePosition();
    // Marches are asked first, so a figure standing over a city or a cell takes the tap.
    if (const Handle<ArmyItinerary> march = MarchAtScreen(point)) {
        march->OnClick_Army();
        return;
    }
    if (const Handle<WorldMapItem> item = ItemAtScreen(point)) {
        item->OnPointerClick();
    }
}

// Draws a named sprite on the map for some seconds; an unknown name draws nothing. The grid is
// touched on adding and again on removing, since both change what is to be drawn.
void WorldMapManager::ShowEffect(std::string_view name, Vector3 at, float seconds) {
    const Ref<Sprite> sprite = GetSpriteInAtlas::Named(name);
    if (!sprite) {
        return;
    }
    const auto effect = Share(PlacedEffect{.sprite = sprite, .at = at});
    effects_.Add(effect);
    grid_->Touch();
    // The callback holds the shared effect, so the very entry that was added is still there to be
    // removed when the delay ends.
    Timer::DelayAction(seconds, {this, [this, effect] {
                                     effects_.Remove(effect);
                                     grid_->Touch();
                                 }});
}

void WorldMapManager::LoadMapData() { LoadMapData(std::string(WorldMapData)); }

void WorldMapManager::LoadMapData(const std::string& loadName) {
    const Ref<TextAsset> map =
        AC_WorldMap::GetAssetFromWorldMap<TextAsset>(loadName, nullptr, true);
    if (!map) {
        throw Error(Format("The world map has no data called {0}", loadName));
    }
    // The cells keep what they read of the files, which are read again when the map is next
    // entered: kept, the world's 1.8 MB would stay in memory beside the scenes after it.
    if (loadName != WorldMapData) {
        LoadMapBytes(loadName, map->bytes, nullptr);
        AC_WorldMap::Container()->ForgetAsset(loadName);
        return;
    }
    // Only the world's own map has a logic layer. It is fetched before `LoadMapBytes` changes
    // anything, so a missing file throws while the present map is still in place.
    const Ref<TextAsset> logic =
        AC_WorldMap::GetAssetFromWorldMap<TextAsset>(WorldMapLogic, nullptr, true);
    if (!logic) {
        throw Error("The world map has no logic layer");
    }
    LoadMapBytes(loadName, map->bytes, &logic->bytes);
    AC_WorldMap::Container()->ForgetAsset(loadName);
    AC_WorldMap::Container()->ForgetAsset(WorldMapLogic);
}

// Replaces the map's cells. `dataCount` and the confine must be set before the later steps,
// because the camera's range and the conversions of coordinates are worked out from them. Logic
// bytes passed for a map other than the world are ignored.
void WorldMapManager::LoadMapBytes(const std::string& loadName, std::string_view mapBytes,
                                   const std::string* logicBytes) {
    const bool world = loadName == WorldMapData;
    world ? BeginRequest() : StopRequest();
    dataName = loadName;
    const Ref<WorldMapCells> cells =
        WorldMapCells::Parse(mapBytes, world ? logicBytes : nullptr, openTerrainOnly);
    WorldMapTool::mapConfine() = cells->Confine();
    dataCount = cells->MapX();
    InitCameraRange(cells->Confine());
    grid_->InitMapData(
        cells, {this, [this](WorldMapItem& item, WorldMapIndex index) { Bind(item, index); }});
    grid_->SetPosition(WorldMapIndex(gotoPosition));
}

// Bounds the camera to the cells inside the border, with the same count on both axes. With
// `dataCount` 100 and a confine of 10, it may go from (10, 10) to (110, 110).
void WorldMapManager::InitCameraRange(int mapConfine) {
    curIndex = WorldMapIndex(CameraPosition());
    confine = mapConfine;
    startPoint = {confine, confine};
    endPoint = {dataCount + confine, dataCount + confine};
}

// The second value ranks the item: one step in y weighs as much as ten in x. Cell (3, 7) gets 67,
// (4, 7) gets 66 and (3, 8) gets 77. `ItemAtScreen` ranks by the same formula, so change both
// together.
void WorldMapManager::Bind(WorldMapItem& item, WorldMapIndex index) {
    item.SetBaseData(New<MapItemData>(Handle<WorldMapCells>(Cells()), index),
                     index.y * 10 - index.x);
}

// With `reality` the index is the grid's, border included; without it, the border is taken off, as
// the server counts. At a confine of 10, (25, 30) becomes (15, 20).
WorldMapIndex WorldMapManager::GetCurrentIndex(bool reality) const {
    if (reality) {
        return curIndex;
    }
    return {curIndex.x - WorldMapTool::mapConfine(), curIndex.y - WorldMapTool::mapConfine()};
}

// Takes grid coordinates and gives null outside the map. A cell that the grid shows yields its
// item's own data, with any object on it; another yields fresh data built from the cells, which no
// item shares.
Ref<MapItemData> WorldMapManager::CellData(int x, int y) const {
    if (!Cells() || !Cells()->Contains(x, y)) {
        return nullptr;
    }
    if (const Handle<WorldMapItem> item = grid_->ItemAt(x, y); item && item->data) {
        return item->data;
    }
    return New<MapItemData>(Handle<WorldMapCells>(Cells()), WorldMapIndex(x, y));
}

// True only for open ground. An object's footprint matters here too, through the cell states that
// `ApplyOne` and `DropObject` write.
bool WorldMapManager::CheckDataLogic(int x, int y) const {
    // An empty slot of a short map is no place for anything.
    if (!Cells() || !Cells()->HasCell(x, y)) {
        return false;
    }
    const Ref<MapItemData> cell = CellData(x, y);
    return cell && cell->MapType() == MapObjectType::空地;
}

Camera* WorldMapManager::MapCamera() const {
    return _camera ? _camera->GetComponent<Camera>().Get() : nullptr;
}

Vector3 WorldMapManager::CameraPosition() const {
    return _camera ? _camera->LocalPosition() : Vector3(0);
}

void WorldMapManager::SetCameraPosition(Vector3 position) {
    if (_camera) {
        _camera->SetLocalPosition(position);
    }
}

void WorldMapManager::EnterWorldMap() {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    SendView({.oper = wire::ViewMoveOper::OperLeave,
              .posx = profile ? profile->x : 0,
              .posy = profile ? profile->y : 0});
    // The camera is brought to the city before `Inited` lets `LateUpdate` run, so the first frame
    // already refreshes around it. Without a profile the target is (0, 0).
    GotoMyCity();
    Inited = true;
}

void WorldMapManager::LeaveWorldMap() { SendView({.oper = wire::ViewMoveOper::OperEnter}); }

void WorldMapManager::MoveWorldMap(int x, int y) {
    // Only the map that streams the world's objects asks for them. Another map of cells, a
    // famous map under a window, would have the answer for its own coordinates taken for the
    // world's view, which would empty the world map's objects around its last request.
    if (!beginRequest) {
        return;
    }
    // Kept with the border, because the answer is matched to the grid's items by it, while the
    // server is sent the cell without. At a confine of 10, (60, 45) asks for (50, 35).
    requestIndex = {x, y};
    SendView({.oper = wire::ViewMoveOper::OperMove, .posx = x - confine, .posy = y - confine});
}

void WorldMapManager::GotoMyCity() {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    gotoPosition = profile ? Vector2(profile->x, profile->y) : Vector2(0);
    GotoTargetPosition(profile ? profile->x : 0, profile ? profile->y : 0);
}

void WorldMapManager::GotoTargetPosition(Vector2 position) {
    GotoTargetPosition(static_cast<int>(position.x), static_cast<int>(position.y));
}

// Takes the server's coordinates. Nothing happens, and nothing is asked, when the camera is
// already on that cell or the cell lies off the map.
void WorldMapManager::GotoTargetPosition(int indexX, int indexY) {
    const WorldMapIndex p(CameraPosition());
    const WorldMapIndex q(indexX, indexY, true);
    if (p == q || !Cells() || !Cells()->Contains(q.x, q.y)) {
        return;
    }
    const Vector3 position = q.ToCameraVector3();
    grid_->SetPosition(q);
    SetCameraPosition(position);
    // The drag is given the same target, or its next glide would still head for the old one.
    if (_mapDrag) {
        _mapDrag->SetTarget(position, true);
    }
    curIndex = q;
    // Asks at once instead of waiting for the camera to rest; `LastRequest` may ask again when it
    // does.
    MoveWorldMap(q.x, q.y);
}

// The order matters: the glide moves the camera, the clamp brings it back within bounds, and only
// then are the cell, the grid and the listeners given its place. Items are animated after the
// refresh, which settles which ones are shown.
void WorldMapManager::LateUpdate() {
    if (!Inited || !_camera) {
        return;
    }
    if (_mapDrag) {
        _mapDrag->drivenByMap = true;
        _mapDrag->Glide();
    }
    SetCameraPosition(WorldMapTool::ConfineOfMap(CameraPosition(), startPoint, endPoint));
    curIndex.SetPosition(CameraPosition());
    grid_->RefreshMap(curIndex.x, curIndex.y);
    for (const Ref<WorldMapItem>& item : grid_->ShownItems()) {
        item->Animate();
    }
    OnViewCentre.Invoke(curIndex);
    LastRequest();
    CheckZoom();
    armies_->Step(Time::DeltaTime());
}

// Asks once for each stop of the camera. `updateEnd` blocks a repeat until it moves again, and a
// stop too soon after the last request is asked for in a later frame, when the interval has
// passed.
void WorldMapManager::LastRequest() {
    if (!beginRequest) {
        return;
    }
    const Vector3 position = CameraPosition();
    // Measured from the last place that counted as a move, not from the last frame, so a slow
    // creep adds up: at 0.01 a frame the first step is rest, but the second, at 0.02, is a move.
    if (glm::distance(lastPos, position) < RestDistance) {
        if (!updateEnd && Time::Now() - lastTime > RequestInterval) {
            lastTime = Time::Now();
            updateEnd = true;
            const WorldMapIndex cell(position);
            MoveWorldMap(cell.x, cell.y);
        }
        if (_mapDrag) {
            _mapDrag->SetTarget(lastPos, true);
        }
    } else {
        updateEnd = false;
        lastPos = position;
    }
}

// Clears first and applies after, or the new objects would be cleared too. For a request at (60,
// 45), the anchors from (50, 35) to (69, 54) are cleared. The grid is touched once for the whole
// answer.
void WorldMapManager::RefreshView(const Ref<wire::SC_ViewMove>& data) {
    if (!data) {
        return;
    }
    // The answer tells what stands around the asked cell: what it leaves out there is gone.
    for (int dx = -ClearingRadius; dx < ClearingRadius; ++dx) {
        for (int dy = -ClearingRadius; dy < ClearingRadius; ++dy) {
            if (const Handle<WorldMapItem> item =
                    grid_->ItemAt(requestIndex.x + dx, requestIndex.y + dy);
                item && item->data && item->data->dynamicData) {
                DropObject(*item);
            }
        }
    }
    for (const Ref<wire::SC_ViewMoveOne>& one : data->infos) {
        ApplyOne(one);
    }
    grid_->Touch();
}

void WorldMapManager::RefreshView(const Ref<wire::SC_ViewMoveOne>& data) {
    ApplyOne(data);
    grid_->Touch();
}

// Puts one object on the item at its anchor cell. If the grid has no item there the object is
// dropped, not kept for later. Callers touch the grid themselves.
void WorldMapManager::ApplyOne(const Ref<wire::SC_ViewMoveOne>& data) {
    if (!data) {
        return;
    }
    const WorldMapIndex anchor(data->x, data->y, true);
    const int a = anchor.x;
    const int c = anchor.y;
    const Handle<WorldMapItem> item = grid_->ItemAt(a, c);
    if (!item || !item->data) {
        return;
    }
    // A replaced object frees what it covered before the new one covers its own.
    if (item->data->dynamicData) {
        DropObject(*item);
    }
    // The data goes in first, since the sprite, the label and the size read below follow from it.
    item->data->SetDynamicData(data);
    item->RefreshDynamicSprite();
    item->SetItemUI();
    if (CoversFootprint(data->sceneType)) {
        // The footprint grows from the anchor towards higher x and y: size 2 at (10, 20) covers
        // (10, 20), (10, 21), (11, 20) and (11, 21).
        const int size = item->data->staticData.size;
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                Cells()->SetLogicState(a + i, c + j, CellState::Covered);
            }
        }
    }
}

// The item must hold an object, as it is read unchecked. The footprint is freed before the sprite
// is cleared, while the object's kind and size can still be read; both must be those it was
// covered with, or cells would stay blocked.
void WorldMapManager::DropObject(WorldMapItem& item) {
    const wire::SC_ViewMoveOne& object = *item.data->dynamicData;
    if (CoversFootprint(object.sceneType)) {
        const WorldMapIndex anchor = item.GridIndex();
        const int size = item.data->staticData.size;
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j) {
                Cells()->SetLogicState(anchor.x + i, anchor.y + j, CellState::Free);
            }
        }
    }
    item.ClearDynamicSprite();
    item.RecycleItemUI();
}

void WorldMapManager::RefreshView(const Ref<wire::SC_ViewMoveDel>& data) {
    if (!data) {
        return;
    }
    const WorldMapIndex anchor(data->x, data->y, true);
    const Handle<WorldMapItem> item = grid_->ItemAt(anchor.x, anchor.y);
    // Also reached when the object's cell is no longer on the grid or a newer answer has already
    // cleared it, so it is logged and otherwise ignored.
    if (!item || !item->data || !item->data->dynamicData) {
        Log::Error("该对象数据未被实例，或已被删除。{0}",
                   WorldMapIndex::ToPosString(data->x, data->y));
        return;
    }
    DropObject(*item);
    grid_->Touch();
}

// Follows the ray through the screen point to the map's plane. From z = -20 with a direction of
// 0.8 in z, that is 25 along. A ray nearly parallel to the plane gives none, as the division would
// blow up.
std::optional<WorldMapIndex> WorldMapManager::CellAtScreen(Vector2 screenPoint) const {
    const Camera* camera = MapCamera();
    if (!camera) {
        return std::nullopt;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    if (std::abs(ray.direction.z) < 1e-6F) {
        return std::nullopt;
    }
    // The map's plane is z = 0 in the map's space, which is the scene's.
    const float along = -ray.origin.z / ray.direction.z;
    const Vector3 point = ray.origin + ray.direction * along;
    return WorldMapIndex(point - node()->Position());
}

Handle<WorldMapItem> WorldMapManager::ItemAtScreen(Vector2 screenPoint) const {
    const Camera* camera = MapCamera();
    if (!camera) {
        return nullptr;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    if (std::abs(ray.direction.z) < 1e-6F) {
        return nullptr;
    }
    const Vector3 hit = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    const Vector2 plane = Vector2(hit - node()->Position());
    // The nearest object that covers the point wins over the ground below it.
    Handle<WorldMapItem> best;
    // Starts at the lowest value because ranks can be negative: cell (5, 0) has -5.
    int bestOrder = std::numeric_limits<int>::min();
    for (const Ref<WorldMapItem>& item : grid_->ShownItems()) {
        // The bonus lifts objects above bare ground: an object at (4, 7) ranks 100066 against 77
        // for the ground at (3, 8). The rank is compared first, so the hit test runs only for
        // items that could win.
        const int order = item->GridIndex().y * 10 - item->GridIndex().x +
                          (item->data && item->data->dynamicData ? 100000 : 0);
        if (order > bestOrder && item->HitTest(plane)) {
            best = item;
            bestOrder = order;
        }
    }
    return best;
}

Handle<ArmyItinerary> WorldMapManager::MarchAtScreen(Vector2 screenPoint) const {
    const Camera* camera = MapCamera();
    if (!camera) {
        return nullptr;
    }
    // The first march in the list within 40 pixels is taken, even if a later one is nearer.
    for (const Ref<ArmyItinerary>& march : armies_->Drawings()) {
        if (!march->IsShown() || !march->armyVisible) {
            continue;
        }
        const Vector3 at =
            camera->WorldToScreenPoint(node()->Position() + march->ArmyWorldPosition());
        // About the figure's size on the screen.
        if (glm::distance(Vector2(at), screenPoint) < 40) {
            return march;
        }
    }
    return nullptr;
}

void WorldMapManager::CheckZoom() {
    if (Input::TouchCount() < 2) {
        return;
    }
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) {
        oldZoom = 0;
        return;
    }
    // Over a box the map, dimmed under its mask, stays as near as it was; the turn of the wheel
    // comes as two such fingers around the mouse.
    if (WindowBase::TakesEveryPressOf(first.fingerId) ||
        WindowBase::TakesEveryPressOf(second.fingerId)) {
        oldZoom = 0;
        return;
    }
    const float distance = glm::distance(first.position, second.position);
    // An `oldZoom` of 0 means there is no earlier distance, so the first frame of a pinch only
    // records one and the view does not jump. Fingers going from 200 to 230 apart give a speed of
    // 3, which narrows the field of view by 3.
    if (oldZoom != 0 && distance != oldZoom) {
        CameraZoom((distance - oldZoom) / 10, 70);
    }
    oldZoom = distance;
}

void WorldMapManager::CameraZoom(float zoomSpeed, int fieldOfView) {
    Camera* camera = MapCamera();
    if (!camera) {
        return;
    }
    const float f = camera->fieldOfView;
    const auto most = static_cast<float>(fieldOfView);
    // A field of view already out of range is left alone. Passing this also proves that `most` is
    // at least 55, which the clamp below needs for its bounds.
    if (f > most || f < 55) {
        return;
    }
    const float zoomed = std::clamp(f - zoomSpeed, 55.0F, most);
    camera->fieldOfView = zoomed;
    const int k = static_cast<int>(zoomed - 70);
    // The grid reaches 15 cells each way up to a field of view of 70, the pinch's limit. A caller
    // allowing more widens it by 2 for every 4 degrees: at 78, `k` is 8 and the extent 19.
    const int extent = k <= -4 ? 15 : 15 + 2 * (k / 4);
    const bool redraw = grid_->distanceLeft != extent;
    grid_->distanceLeft = grid_->distanceRight = grid_->distanceTop = grid_->distanceBottom =
        extent;
    // Laid out again only when the extent changes, not at each step of the zoom.
    if (redraw) {
        grid_->SetPosition(WorldMapIndex(CameraPosition()));
    }
}

}  // namespace r47
