// The scenario map: frames of the first sample scenario's map with its marches running, at the
// sample's two and with a map full of them, of the lord's side and of others on every road, and
// with ten times as many, taking turns. The map is entered in its own scene from the city, its
// armies pushed as the server pushes them.
#include <benchmark/benchmark.h>

#include "app/scene_director.h"
#include "bench/signed_in.h"
#include "devtools/drive/pilot.h"
#include "engine/render/rendering.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/map/scenario_map_path.h"
#include "game/campaign/scenario_battle_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/scenario.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

constexpr int City(int pos) { return 1100 + pos; }

// The roads of the first map, both ways.
constexpr int Roads[][2] = {{1, 2}, {2, 3}, {2, 4}, {4, 5}, {3, 5}, {5, 6}};

void Feed(const AnyMessage& message) {
    ServerConnector::MsgDispatcher().Invoke(message.Type().msgId, message);
}

// The `index`-th march: along a road of the map, either way, half a minute to a minute long, as
// the server's marches over one or a few roads are.
Ref<wire::PlotFightArmyInfo> Marching(int index) {
    const auto& road = Roads[index % std::size(Roads)];
    const bool back = index / std::size(Roads) % 2 == 1;
    const int from = City(back ? road[1] : road[0]);
    const int to = City(back ? road[0] : road[1]);
    return Share(wire::PlotFightArmyInfo{
        .heroInfo = Share(wire::PlotFightHeroInfo{.heroId = 1003 + index % 20, .soldId = 101}),
        .soldNum = 1000,
        .state = 1,
        .npcId = index % 3 == 0 ? 1 : 2,
        .group = index % 3 == 0 ? 1 : 5,
        .endTime = UIUtils::ClientTimeMillisecond() + 30'000 + index % 30 * 1000,
        .cityLine = {from, to},
        .cityId = from,
        .armyIndex = index + 1,
        .soldNumMax = 1000});
}

// Enters the scenario's own scene from the city, as a lord who goes on with a running scenario
// does: the city's scene goes, the map comes with its HUD.
bool OpenMap(benchmark::State& state) {
    Feed(wire::SC_PlotFightStart{.id = 1, .level = 1, .playerNpcId = 1, .playerGroup = 1});
    const Ref<PlotFightDefine> define = Manager<ScenarioBattleManager>().fightData().define;
    if (!define) {
        state.SkipWithError("the first scenario has no row");
        return false;
    }
    Pilot::Await(ScenarioBattleManager::LoadSceneAndContinue(define));
    ScenarioMapManager& map = ScenarioMapManager::Instance();
    Pilot::WaitUntil([&] { return map.Path != nullptr; }, "the scenario's map");
    Pilot::Step(3);
    map.ViewGotoCity(City(2));
    return true;
}

// The marches of a case, pushed as the server pushes them; those of the case before end first.
void Show(int armies, int before) {
    for (int i = 0; i < before; ++i) {
        Ref<wire::PlotFightArmyInfo> arrived = Marching(i);
        arrived->state = 0;
        arrived->cityLine.Clear();
        Feed(wire::SC_PlotFightArmyInfoOne{.info = arrived});
    }
    for (int i = 0; i < armies; ++i) {
        Feed(wire::SC_PlotFightArmyInfoOne{.info = Marching(i)});
    }
}

// One frame of a case, timed on the thread's clock, with what it drew: a function of its own for
// each case, which callgrind's `--toggle-collect` can name, as `FrameOf<2>` for 400 marches.
template <int Case>
[[gnu::noinline]] double FrameOf(RenderStats& stats) {
    const double begin = bench::ThreadSeconds();
    Pilot::Step();
    stats = Rendering::Measure();
    return bench::ThreadSeconds() - begin;
}

constexpr double (*Frames[])(RenderStats&) = {FrameOf<0>, FrameOf<1>, FrameOf<2>};

// Frames of the map at the sample's two marches, at a map full of them (forty, some seven on each
// road) and at ten times that, taking turns in blocks, so that a busy machine weighs on the three
// alike: our own CPU time a frame, the draw calls, and the ratio of the last two.
void Turns(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::City, state) || !OpenMap(state)) {
        return;
    }
    constexpr int Block = 20;
    struct Case {
        std::string name;
        int armies;
        std::vector<double> each;
        RenderStats stats;
        int marches = 0;
    };
    std::vector<Case> cases = {{.name = "Sample", .armies = 2},
                               {.name = "Full", .armies = 40},
                               {.name = "Full10", .armies = 400}};
    std::vector<double> ratio;
    int shown = 0;
    for ([[maybe_unused]] const auto turn : state) {
        for (std::size_t c = 0; c < cases.size(); ++c) {
            Case& each = cases[c];
            Show(each.armies, shown);
            shown = each.armies;
            // Drawn before the frames are timed: the first drawing of the marches just pushed
            // lists the map anew and lays out their labels, which no later frame does again.
            for (int i = 0; i < 3; ++i) {
                Pilot::Step();
                Rendering::Measure();
            }
            double seconds = 0;
            for (int i = 0; i < Block; ++i) {
                seconds += Frames[c](each.stats);
            }
            each.each.push_back(seconds / Block);
            each.marches = ScenarioMapManager::Instance().Path->Count();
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
    Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::MyCity, true));
}

BENCHMARK(Turns)->Name("ScenarioMap/Turns")->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
