// The counter-attack's map over the city, opened as a reconnection opens it: frames of the sample
// coast, the army on the beach and the lands beside it in sight, and of the whole coast in sight,
// every land's event shown and the army marching. The two take turns in one run, so that the
// machine's load falls on each alike; each frame's work is the thread's CPU time. The map has one
// army and the lands of its table, so it has no case of ten times the marches.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/signed_in.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "engine/render/rendering.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/enemy_map_items.h"
#include "game/invasion/windows/enemy_map_window.h"
#include "net/wire/invasion.h"
#include "sandbox/game_server.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

constexpr int EventId = 3;
constexpr int Block = 30;

// The lands of the event's table: those up to `seen` in sight, each with its event answered.
wire::SC_WKFGins Lands(int seen) {
    wire::SC_WKFGins push{
        .endTime = UIUtils::ClientTimeMillisecond() + 1800 * 1000, .energy = 8, .currLandId = 1};
    for (const Ref<WokouFGMapDefine>& row :
         TabtoyLoaderExtension::ToWokouFGMapListDefine(EventId)) {
        const bool inSight = row->landId <= seen;
        push.lands.Add(Share(wire::WKLandInfo{.state = inSight ? 1 : 0,
                                              .landId = row->landId,
                                              .event = row->landId % 4 + 1,
                                              .answer = inSight ? 0 : -1}));
    }
    return push;
}

void Turns(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return;
    }
    Stage::Server().Push(wire::SC_WKRepeat{.insId = EventId});
    Stage::Server().Push(Lands(4));
    Pilot::Step(2);
    Manager<ForeignMnager>().needReconnect = false;
    UIUtils::BackToEnemyMapWindow(false);
    const auto map = [] { return UIManager::Instance().FindWindow<EnemyMapWindow>(); };
    Pilot::WaitUntil([&] { return map() && map()->lists.Count() >= 10; }, "the coast's lands");
    Pilot::Wait(1);
    struct Case {
        std::string name;
        int seen;
        bool marching;
        std::vector<double> each;
        RenderStats stats;
    };
    Case cases[] = {{.name = "Sample", .seen = 4, .marching = false},
                    {.name = "Full", .seen = 10, .marching = true}};
    for ([[maybe_unused]] const auto turn : state) {
        for (Case& each : cases) {
            Stage::Server().Push(Lands(each.seen));
            const Handle<EnemyMapLine> line = map()->data.line;
            if (each.marching) {
                line->node()->SetActive(true);
                line->ShowData(Manager<ForeignMnager>().landDatas.GetOr(1),
                               Manager<ForeignMnager>().landDatas.GetOr(10), 3600, nullptr);
            } else {
                line->isStart = false;
                line->node()->SetActive(false);
            }
            Pilot::Step(3);
            double seconds = 0;
            for (int i = 0; i < Block; ++i) {
                const double start = bench::ThreadSeconds();
                Pilot::Step();
                each.stats = Rendering::Measure();
                seconds += bench::ThreadSeconds() - start;
            }
            each.each.push_back(seconds / Block);
        }
    }
    for (const Case& each : cases) {
        state.counters["frame" + each.name + "Ms"] = bench::Median(each.each) * 1e3;
        state.counters["drawCalls" + each.name] = each.stats.drawCalls;
    }
    Rendering::Capture();
    state.counters["residentMB"] = bench::ResidentMegabytes();
    if (const Handle<EnemyMapWindow> window = map()) {
        window->FinishWindow();
    }
    Pilot::Step(2);
}

BENCHMARK(Turns)->Name("CounterAttackMap/Turns")->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
