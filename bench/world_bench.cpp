// The world map: loading its 304,704 cell records with the first view, and frames of the camera
// panning over the map with its objects and 50 marches, with 840 cells drawn (the tutorial's
// window) and with 84, and with a share of the free cells in view holding a monster or a resource
// spot, as the stand-in server mixes them: none, 7.5 %, 25 % or all. The map is entered from the
// drawn city, as a player enters it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/signed_in.h"
#include "catalog/ac_world_map.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "engine/assets/text_asset.h"
#include "engine/canvas/canvas.h"
#include "engine/render/rendering.h"
#include "engine/scene/node.h"
#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_drag.h"
#include "game/common/world/map/world_map_item_ui.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/common/world/map/world_map_sprite_layer.h"
#include "game/world/world_map_control.h"
#include "net/wire/worldmap.h"
#include "sandbox/game_server.h"

namespace r47 {
namespace {

// 50 marches that cross the view, of the lord and of others.
wire::SC_PushArmy Marches(int x, int y) {
    wire::SC_PushArmy push;
    for (int i = 0; i < 50; ++i) {
        push.armys.Add(Share(wire::SC_PushArmyOne{.armyId = i + 1,
                                                  .roleId = 90000 + i,
                                                  .startx = x - 12 + i % 7,
                                                  .starty = y - 10 + i % 9,
                                                  .startType = 10,
                                                  .endx = x + 12 - i % 5,
                                                  .endy = y + 9 - i % 8,
                                                  .endType = 12,
                                                  .percent = 0,
                                                  .allTime = 600000,
                                                  .state = 1,
                                                  .colour = i % 8}));
    }
    return push;
}

// A monster or a resource spot on a free cell, for so many in a thousand of them: five monsters
// to three spots, of the kinds and levels that the stand-in server gives.
Ref<wire::SC_ViewMoveOne> Occupant(int x, int y, int perThousand) {
    const auto hash = static_cast<std::uint32_t>((x * 73856093) ^ (y * 19349663)) * 2654435761U;
    if (static_cast<int>(hash >> 8 & 0xFFFFFF) % 1000 >= perThousand) {
        return nullptr;
    }
    const std::uint32_t pick = hash >> 3;
    auto object = New<wire::SC_ViewMoveOne>();
    object->x = x;
    object->y = y;
    if (pick % 8 < 5) {
        const int kind = static_cast<int>(pick % 4);
        object->sceneType = 12;
        object->level = 1 + static_cast<int>(pick / 4 % 5);
        object->modelId = 100 * (kind + 1) + object->level;
        object->sceneTypeSub = 12001 + kind;
        object->id = 900000 + x * 1000 + y;
        object->monster = Share(wire::ViewMonster{.currHp = 900, .maxHp = 1000 * object->level});
    } else {
        const int kind = static_cast<int>(pick % 5);
        object->sceneType = 13;
        object->modelId = kind + 1;
        object->sceneTypeSub = 13001 + kind;
        object->id = 1900000 + x * 1000 + y;
        object->level = 1 + static_cast<int>(pick / 5 % 3);
        object->gather = Share(wire::ViewGather{.resSurplus = 20000 * object->level});
    }
    return object;
}

// Puts the share of objects on the free cells that the window shows, where the server has none.
void Populate(WorldMapManager& map, int perThousand) {
    if (perThousand == 0) {
        return;
    }
    for (const Ref<WorldMapItem>& item : map.Grid().ShownItems()) {
        const WorldMapIndex at = item->GridIndex();
        if (item->data && !item->data->dynamicData &&
            map.Cells()->LogicState(at.x, at.y) == CellState::Free) {
            if (const Ref<wire::SC_ViewMoveOne> object =
                    Occupant(at.x - WorldMapTool::mapConfine(), at.y - WorldMapTool::mapConfine(),
                             perThousand)) {
                map.RefreshView(object);
            }
        }
    }
}

// A frame of the camera panning back and forth along the row from `home`, a tenth of a cell a
// frame, dragged as a finger drags it.
void StepAlongTheRow(WorldMapManager& map, Vector3 home, int frame) {
    const float along = static_cast<float>(frame % 400) * 0.1F;
    const float offset = along < 20 ? along : 40 - along;
    map._camera->SetLocalPosition(home + Vector3(offset, 0, 0));
    if (map._mapDrag) {
        map._mapDrag->SetTarget(map._camera->LocalPosition(), false);
    }
    Pilot::Step();
}

// Loading the world map's data into its cells and drawing the first view.
void Enter(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::WorldMap, state)) {
        return;
    }
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    const Ref<TextAsset> data = AC_WorldMap::GetAssetFromWorldMap<TextAsset>("map_data");
    const Ref<TextAsset> logic = AC_WorldMap::GetAssetFromWorldMap<TextAsset>("map_data_logic");
    for (auto _ : state) {
        map->LoadMapBytes("map_data", data->bytes, &logic->bytes);
        map->GotoMyCity();
        map->Grid().SetPosition(map->curIndex);
    }
    state.counters["cells"] = map->Cells()->Side() * map->Cells()->Side();
    state.counters["recordsMB"] = static_cast<double>(map->Cells()->MemoryBytes()) / (1 << 20);
}

// A frame of the camera panning, with so many cells drawn; the frame's work and the list of what
// it draws, without the graphics driver.
void Pan(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::WorldMap, state)) {
        return;
    }
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    WorldMapGrid& grid = map->Grid();
    const bool wide = state.range(0) > 100;
    grid.distanceLeft = wide ? 20 : 6;
    grid.distanceRight = wide ? 20 : 6;
    grid.distanceTop = wide ? 25 : 6;
    grid.distanceBottom = wide ? 15 : 6;
    map->GotoMyCity();
    grid.SetPosition(map->curIndex);
    Pilot::Step(3);
    Stage::Server().Push(Marches(map->curIndex.x - 20, map->curIndex.y - 20));
    Pilot::Step(3);
    const int perThousand = static_cast<int>(state.range(1));
    Populate(*map, perThousand);
    Pilot::Step();
    const Vector3 home = map->_camera->LocalPosition();
    RenderStats stats;
    const CanvasStats before = Canvases::Stats();
    const auto* labels = dynamic_cast<WorldMapDynamicUI*>(map->Grid().Labels());
    const int placingsBefore = labels ? labels->Placings() : 0;
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    const int buildsBefore = layer->Builds();
    const int groupingsBefore = layer->Groupings();
    int frame = 0;
    WorldMapIndex shown = grid.centrePoint;
    for (auto _ : state) {
        StepAlongTheRow(*map, home, frame++);
        stats = Rendering::Measure();
        // The cells that came into the window get their share, as the server's answers would.
        if (std::exchange(shown, grid.centrePoint) != grid.centrePoint) {
            state.PauseTiming();
            Populate(*map, perThousand);
            state.ResumeTiming();
        }
    }
    // The graphics of the windows over the map placed anew a frame, and the canvases of graphics
    // batched anew rather than patched.
    const CanvasStats& after = Canvases::Stats();
    state.counters["uiPlaced"] = benchmark::Counter(after.graphicsPlaced - before.graphicsPlaced,
                                                    benchmark::Counter::kAvgIterations);
    state.counters["uiRebatched"] = benchmark::Counter(
        after.canvasesBatched - before.canvasesBatched, benchmark::Counter::kAvgIterations);
    state.counters["cells"] = grid.ShownCount();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["sprites"] = layer->QuadCount();
    state.counters["mapBatches"] = layer->BatchCount();
    // How often the map's cells were made into quads anew, and grouped anew, a frame.
    state.counters["mapBuilds"] =
        benchmark::Counter(layer->Builds() - buildsBefore, benchmark::Counter::kAvgIterations);
    state.counters["mapGroupings"] = benchmark::Counter(layer->Groupings() - groupingsBefore,
                                                        benchmark::Counter::kAvgIterations);
    state.counters["labels"] = labels ? labels->ShownCount() : 0;
    // How often the labels were all placed anew from the camera, a frame.
    state.counters["labelPlacings"] = benchmark::Counter(
        labels ? labels->Placings() - placingsBefore : 0, benchmark::Counter::kAvgIterations);
    Rendering::Capture();
    state.counters["residentMB"] = bench::ResidentMegabytes();
}

// Takes away the objects that `Populate` put on the window's cells, at whatever share, as the
// server's answers that remove them would.
void Clear(WorldMapManager& map) {
    List<Ref<wire::SC_ViewMoveDel>> gone;
    for (const Ref<WorldMapItem>& item : map.Grid().ShownItems()) {
        if (!item->data || !item->data->dynamicData) {
            continue;
        }
        const WorldMapIndex at = item->GridIndex();
        const int x = at.x - WorldMapTool::mapConfine();
        const int y = at.y - WorldMapTool::mapConfine();
        // At a share of all, every free cell's object.
        const Ref<wire::SC_ViewMoveOne> placed = Occupant(x, y, 1000);
        const wire::SC_ViewMoveOne& object = *item->data->dynamicData;
        if (object.id == placed->id && object.sceneType == placed->sceneType) {
            gone.Add(Share(wire::SC_ViewMoveDel{
                .sceneType = object.sceneType, .id = object.id, .x = x, .y = y}));
        }
    }
    for (const Ref<wire::SC_ViewMoveDel>& object : gone) {
        map.RefreshView(object);
    }
}

// `Pan/840/0` and `Pan/840/75` taking turns in one run and one scene, so that the machine's load
// meets both alike and their ratio wanders less than that of two benchmarks some seconds apart.
// The map is entered afresh from the drawn city and the view taken home, as `Pan/840/0` meets it
// after `Enter`. One pan goes on through both cases, as `Pan` moves the camera: a block of 80
// frames without objects, then one of 80 with 7.5 % of the free cells in view taken, placed as
// `Pan` places them, and so on. Before each block the objects come (`Populate`) or go (`Clear`), as
// the server's answers would add and take them away, with the one frame that shows the change:
// that frame is not timed, nor is the placing of the objects on the cells that come into the
// window. Each block's time is its mean frame on the thread's CPU clock, the pan's frame as `Pan`
// times it; `frame0Ms` and `frame75Ms` are the medians over the blocks and `ratio` the median of
// each turn's block at 7.5 % against the one without. A turn of 162 frames against the pan's 400
// there and back lets the blocks of either case fall on every stretch of the pan in turn.
//
// Each case is the work of its own benchmark, checked against `Pan/840/0` and `/75` in the same
// run: the last frame's `labels` (35; 93 to 101 with the window's steps), `sprites`, `mapBatches`
// (4) and `drawCalls` (19 or 20) came out the same, and so did `uiRebatched`, `mapBuilds` and
// `mapGroupings` a timed frame (0.050 and 0.095 builds, 0.25 and 0.29 groupings). The
// labels are placed anew from the camera every 60 frames of the pan in either, but the first
// placing here falls at another point of the pan's turns, so that `labelPlacings` is 0.009 to
// 0.012 a frame where `Pan` gives 0.015, and `uiPlaced` with it 6.0 and 11.4 graphics a frame
// where `Pan` gives 6.9 and 12.9: less than 1 % of either frame, alike in both.
void PanTurns(benchmark::State& state) {
    constexpr int Share75 = 75;
    constexpr int Block = 80;
    if (!bench::GoTo(bench::Place::City, state) || !bench::GoTo(bench::Place::WorldMap, state)) {
        return;
    }
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    WorldMapGrid& grid = map->Grid();
    grid.distanceLeft = 20;
    grid.distanceRight = 20;
    grid.distanceTop = 25;
    grid.distanceBottom = 15;
    const auto* labels = dynamic_cast<WorldMapDynamicUI*>(map->Grid().Labels());
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    Vector3 home;
    int frame = 0;
    WorldMapIndex shown;
    // As `Pan` begins: the view taken home to the lord's city, with the marches.
    const auto begin = [&] {
        map->GotoMyCity();
        grid.SetPosition(map->curIndex);
        Pilot::Step(3);
        Stage::Server().Push(Marches(map->curIndex.x - 20, map->curIndex.y - 20));
        Pilot::Step(3);
        Pilot::Step();
        home = map->_camera->LocalPosition();
        frame = 0;
        shown = grid.centrePoint;
    };
    // A frame of the pan as `Pan` steps it, with the time taken by the objects placed on the cells
    // that came into the window, which is not the frame's.
    const auto step = [&](int perThousand) {
        StepAlongTheRow(*map, home, frame++);
        const RenderStats stats = Rendering::Measure();
        // The cells that came into the window get their share, as the server's answers would.
        if (std::exchange(shown, grid.centrePoint) != grid.centrePoint) {
            const double start = bench::ThreadSeconds();
            Populate(*map, perThousand);
            return std::pair(stats, bench::ThreadSeconds() - start);
        }
        return std::pair(stats, 0.0);
    };
    // `Pan/840/0` is measured after its first short runs have left the view away from home, so
    // that its start brings the view home again and asks the server what stands there; the
    // labels are then placed from there.
    begin();
    Clear(*map);
    for (int i = 0; i < 100; ++i) {
        step(0);
    }
    begin();
    Clear(*map);
    Pilot::Step();

    struct Case {
        int perThousand = 0;
        std::string name;
        std::vector<double> each;
        RenderStats stats;
        int frames = 0;
        int placed = 0;
        int rebatched = 0;
        int placings = 0;
        int builds = 0;
        int groupings = 0;
        int labels = 0;
        int sprites = 0;
        int mapBatches = 0;
    };
    Case cases[] = {{.perThousand = 0, .name = "0"}, {.perThousand = Share75, .name = "75"}};
    std::vector<double> ratio;
    for ([[maybe_unused]] const auto turn : state) {
        for (Case& each : cases) {
            if (each.perThousand == 0) {
                Clear(*map);
            } else {
                Populate(*map, each.perThousand);
            }
            step(each.perThousand);
            const CanvasStats before = Canvases::Stats();
            const int placingsBefore = labels ? labels->Placings() : 0;
            const int buildsBefore = layer->Builds();
            const int groupingsBefore = layer->Groupings();
            double seconds = 0;
            for (int i = 0; i < Block; ++i) {
                const double start = bench::ThreadSeconds();
                const auto [stats, untimed] = step(each.perThousand);
                seconds += bench::ThreadSeconds() - start - untimed;
                each.stats = stats;
            }
            const CanvasStats& after = Canvases::Stats();
            each.frames += Block;
            each.placed += after.graphicsPlaced - before.graphicsPlaced;
            each.rebatched += after.canvasesBatched - before.canvasesBatched;
            each.placings += labels ? labels->Placings() - placingsBefore : 0;
            each.builds += layer->Builds() - buildsBefore;
            each.groupings += layer->Groupings() - groupingsBefore;
            each.labels = labels ? labels->ShownCount() : 0;
            each.sprites = layer->QuadCount();
            each.mapBatches = layer->BatchCount();
            each.each.push_back(seconds / Block);
        }
        ratio.push_back(cases[1].each.back() / cases[0].each.back());
    }
    for (const Case& each : cases) {
        const double frames = std::max(each.frames, 1);
        state.counters["frame" + each.name + "Ms"] = bench::Median(each.each) * 1e3;
        state.counters["labels" + each.name] = each.labels;
        state.counters["sprites" + each.name] = each.sprites;
        state.counters["mapBatches" + each.name] = each.mapBatches;
        state.counters["drawCalls" + each.name] = each.stats.drawCalls;
        state.counters["uiPlaced" + each.name] = each.placed / frames;
        state.counters["uiRebatched" + each.name] = each.rebatched / frames;
        state.counters["labelPlacings" + each.name] = each.placings / frames;
        state.counters["mapBuilds" + each.name] = each.builds / frames;
        state.counters["mapGroupings" + each.name] = each.groupings / frames;
    }
    state.counters["ratio"] = bench::Median(ratio);
    Rendering::Capture();
    state.counters["residentMB"] = bench::ResidentMegabytes();
}

BENCHMARK(Enter)->Name("WorldMap/Enter")->Unit(benchmark::kMillisecond);
BENCHMARK(Pan)
    ->Name("WorldMap/Pan")
    ->ArgsProduct({{840, 84}, {0, 75, 250, 1000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PanTurns)
    ->Name("WorldMap/PanTurns/840/75")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
