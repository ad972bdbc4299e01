// The harem's scene entered from the drawn city as a player enters it, with its main window over
// it: each beauty of the table in turn on the stage, her model loaded and then a block of frames
// of her playing and talking. Each frame's work is the thread's CPU time.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "bench/signed_in.h"
#include "config/tables/harem.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/pilot.h"
#include "engine/render/rendering.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_scene_bind.h"

namespace r47 {
namespace {

constexpr int Block = 30;

void Stage(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return;
    }
    Pilot::Await(HaremFunction::OpenHaremHouse(0, 0));
    const Handle<HaremSceneBind> scene = HaremSceneBind::InShowSceneBind;
    if (!scene) {
        state.SkipWithError("the harem could not be entered");
        return;
    }
    Pilot::Wait(2);
    const List<Ref<HaremBeautyDefine>> beauties = TabtoyLoader::Config().HaremBeauty;
    std::vector<double> each;
    RenderStats stats;
    int beauty = 0;
    for ([[maybe_unused]] const auto turn : state) {
        scene->ShowBueatyById(beauties[beauty++ % beauties.Count()]->id);
        Pilot::WaitUntil([&] { return !scene->isShowingMod && scene->toShowId == scene->ShowedId; },
                         "the beauty's model");
        Pilot::Step(3);
        double seconds = 0;
        for (int i = 0; i < Block; ++i) {
            const double start = bench::ThreadSeconds();
            Pilot::Step();
            stats = Rendering::Measure();
            seconds += bench::ThreadSeconds() - start;
        }
        each.push_back(seconds / Block);
    }
    state.counters["frameMs"] = bench::Median(each) * 1e3;
    state.counters["frameWorstMs"] = *std::max_element(each.begin(), each.end()) * 1e3;
    state.counters["drawCalls"] = stats.drawCalls;
    Rendering::Capture();
    state.counters["residentMB"] = bench::ResidentMegabytes();
    Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::MyCity, true));
}

BENCHMARK(Stage)->Name("Harem/Stage")->Iterations(24)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
