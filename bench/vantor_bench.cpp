// The three-camp war's map, entered from the drawn city as a player enters it: frames of the camera
// gliding along the map at the sample season, and at a full map, every city held and a march on
// every road, then ten marches on every road. The three take turns in one run and one scene, so
// that the machine's load falls on each alike; each frame's work is the thread's CPU time.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "bench/signed_in.h"
#include "config/tables/tripartite.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "engine/render/rendering.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_scene.h"
#include "net/wire/tripartite.h"
#include "sandbox/game_server.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

constexpr int Block = 30;

bool OnTheWarMap() {
    return SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::VantorWarMap;
}

// Every city of the table held by one of the three camps.
wire::KC_HeroesWarCitys AllHeld() {
    wire::KC_HeroesWarCitys push;
    int camp = 0;
    for (const Ref<HeroesWarCityDefine>& row : TabtoyLoader::Config().HeroesWarCity) {
        push.citys.Add(Share(wire::HeroesWarCityInfo{.cityId = row->cityId, .campId = camp++ % 3}));
    }
    return push;
}

// `perRoad` marches of other players on each link of the table, spread along it.
wire::KC_HeroesWarView OnEveryRoad(int perRoad) {
    wire::KC_HeroesWarView push;
    std::int64_t id = 1;
    for (const Ref<HeroesWarCityRelDefine>& link : TabtoyLoader::Config().HeroesWarCityRel) {
        for (int i = 0; i < perRoad; ++i, ++id) {
            push.views.Add(
                Share(wire::HeroesWarViewInfo{.id = id,
                                              .playerId = 80000 + id,
                                              .armyId = 1,
                                              .cityIdStart = link->cityIdOne,
                                              .cityIdEnd = link->cityIdTwo,
                                              .percent = 600000LL * i / perRoad,
                                              .allTime = 600000,
                                              .state = 3,
                                              .colour = static_cast<int>(id % 3),
                                              .name = "Rider",
                                              .pathCityId = {link->cityIdOne, link->cityIdTwo}}));
        }
    }
    return push;
}

// A frame of the camera gliding to and fro across the map.
void Glide(int frame) {
    const float along = static_cast<float>(frame % 240) / 240;
    const float x = along < 0.5F ? -24 + along * 96 : 72 - along * 96;
    if (const Handle<CameraDragCtrl> camera = WarMapManager::Instance().CameraCtrl) {
        camera->GotoCity(x, 2);
    }
    Pilot::Step();
}

void Turns(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return;
    }
    Pilot::Await(Manager<VantorManager>().EnterVantorScene());
    if (!OnTheWarMap()) {
        state.SkipWithError("the war map could not be entered");
        return;
    }
    // The first words on the map are read; the frames are of the map under its window alone.
    Pilot::Wait(1);
    for (int taps = 0; taps < 12 && UIManager::Instance().FindWindow("DialogWindow"); ++taps) {
        Pilot::Tap("DialogWindow/tapArea");
        Pilot::Wait(0.5F);
    }
    Pilot::Wait(3);
    struct Case {
        std::string name;
        int perRoad;
        std::vector<double> each;
        RenderStats stats;
        int marches = 0;
    };
    Case cases[] = {{.name = "Sample", .perRoad = 0},
                    {.name = "Full", .perRoad = 1},
                    {.name = "Full10", .perRoad = 10}};
    // Copies: the mirror's own list loses what the server takes off.
    const List<Ref<wire::HeroesWarViewInfo>> sampleViews =
        Manager<VantorManager>().Vn_WarView->views;
    const List<Ref<wire::HeroesWarCityInfo>> sampleCities =
        Manager<VantorManager>().Vn_CityInfo->cityinfos.Values();
    std::vector<double> ratio;
    int frame = 0;
    for ([[maybe_unused]] const auto turn : state) {
        for (Case& each : cases) {
            // The marches of the case before leave the map, as the server takes them off.
            if (const Ref<wire::KC_HeroesWarView> shown = Manager<VantorManager>().Vn_WarView) {
                Stage::Server().Push(wire::KC_HeroesWarViewDel{
                    .dels = shown->views.Select(
                        [](const Ref<wire::HeroesWarViewInfo>& view) { return view->id; })});
            }
            if (each.perRoad == 0) {
                for (const Ref<wire::HeroesWarCityInfo>& city : sampleCities) {
                    Stage::Server().Push(wire::KC_HeroesWarCity{.city = city});
                }
                Stage::Server().Push(wire::KC_HeroesWarView{.views = sampleViews});
            } else {
                const wire::KC_HeroesWarCitys held = AllHeld();
                Stage::Server().Push(held);
                for (const Ref<wire::HeroesWarCityInfo>& city : held.citys) {
                    Stage::Server().Push(wire::KC_HeroesWarCity{.city = city});
                }
                Stage::Server().Push(OnEveryRoad(each.perRoad));
            }
            Pilot::Step(3);
            double seconds = 0;
            for (int i = 0; i < Block; ++i) {
                const double start = bench::ThreadSeconds();
                Glide(frame++);
                each.stats = Rendering::Measure();
                seconds += bench::ThreadSeconds() - start;
            }
            each.each.push_back(seconds / Block);
            each.marches = WarMapManager::Instance().PathCtrl
                               ? WarMapManager::Instance().PathCtrl->PathCount()
                               : 0;
        }
        ratio.push_back(cases[2].each.back() / cases[1].each.back());
    }
    for (const Case& each : cases) {
        state.counters["frame" + each.name + "Ms"] = bench::Median(each.each) * 1e3;
        state.counters["drawCalls" + each.name] = each.stats.drawCalls;
        state.counters["marches" + each.name] = each.marches;
    }
    state.counters["ratio10"] = bench::Median(ratio);
    Rendering::Capture();
    state.counters["residentMB"] = bench::ResidentMegabytes();
    Pilot::Await(Manager<VantorManager>().QuitVantorScene());
}

BENCHMARK(Turns)->Name("VantorWarMap/Turns")->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
