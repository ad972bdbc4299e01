// A frame's cost for a screen of cells of a frame, an icon and a count: 1,500 graphics, and ten
// times as many for what a rebuild costs a graphic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/signed_in.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame_loop.h"

namespace r47 {
namespace {

constexpr int Cells = 500;
constexpr int Columns = 25;

struct CellScreen {
    // The last of several screens at once to go resets the application's state.
    explicit CellScreen(int cells = Cells, bool resets = true) : resets_(resets) {
        const Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
        camera->orthographic = true;
        const Handle<Node> root = Node::Create("Canvas");
        root->AddComponent<Canvas>()->SetCamera(camera);
        const Ref<Sprite> frame = New<Sprite>(New<Texture>(32, 32));
        frame->border = {8, 8, 8, 8};
        const Ref<Sprite> icon = New<Sprite>(New<Texture>(32, 32));
        for (int i = 0; i < cells; ++i) {
            const Handle<Node> cell = Node::Create("Cell", root);
            cell->SetSize({48, 34});
            cell->SetAnchoredPosition({i % Columns * 50 - 600, i / Columns * 36 - 342});
            cell->AddComponent<Image>()->SetSprite(frame);
            AddChild<Image>(cell)->SetSprite(icon);
            labels.Add(AddChild<Label>(cell))->SetFontSize(12);
            // The large screen repeats the counts of the small one, so that a graphic of either
            // is as much work.
            labels.Last()->SetText(Format("x{0}", i % Cells));
        }
        graphics = root->GetComponentsInChildren<Graphic>();
    }
    ~CellScreen() {
        if (resets_) {
            ResetAppState();
        }
    }

    template <class T>
    static Handle<T> AddChild(const Handle<Node>& cell) {
        const Handle<Node> node = Node::Create("Part", cell);
        node->Fill({4, 4, 4, 4});
        return node->AddComponent<T>();
    }

    List<Handle<Label>> labels;
    List<Handle<Graphic>> graphics;

private:
    bool resets_ = true;
};

using Change = void (*)(CellScreen& screen, int frame);

using bench::Median;
using bench::ThreadSeconds;

// `perGraphic` is the time of a frame for each graphic, the mean over the frames; where `median`,
// `medianPerGraphicUs` is that of the median frame on the thread's CPU clock, in microseconds,
// which the machine's other work moves less.
void Frames(benchmark::State& state, Change change, bool median) {
    bench::Alone();
    CellScreen screen(state.range(0) / 3);
    RenderStats stats = Rendering::Measure();
    const int builtBefore = Canvases::Stats().meshesBuilt;
    int frame = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = median ? ThreadSeconds() : 0;
        change(screen, ++frame);
        FrameLoop::Step(1 / 60.0F);
        stats = Rendering::Measure();
        if (median) {
            frames.push_back(ThreadSeconds() - start);
        }
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["rebuilt"] = benchmark::Counter(Canvases::Stats().meshesBuilt - builtBefore,
                                                   benchmark::Counter::kAvgIterations);
    state.counters["perGraphic"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * screen.graphics.Count(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (median) {
        state.counters["medianPerGraphicUs"] = Median(frames) / screen.graphics.Count() * 1e6;
    }
}

void ChangeNothing(CellScreen&, int) {}

void ChangeOneLabel(CellScreen& screen, int frame) {
    screen.labels[0]->SetText(Format("x{0}", frame % 1000));
}

void RebuildAll(CellScreen& screen, int) {
    for (const Handle<Graphic>& graphic : screen.graphics) {
        graphic->SetMeshDirty();
    }
}

// The two rebuilds of `Canvas/Rebuild` taking turns in one run, ten of the small screen to one of
// the large, each timed on the thread's CPU clock: both meet the machine's load alike, so that
// `growth`, what a graphic costs at 15,000 against 1,500, wanders less than two runs apart. Each
// figure is the median over the turns; `growth` that of each turn's large against its small.
void RebuildGrowth(benchmark::State& state) {
    bench::Alone();
    CellScreen large(Cells * 10);
    CellScreen small(Cells, false);
    Rendering::Measure();
    std::vector<double> smallEach;
    std::vector<double> largeEach;
    std::vector<double> growth;
    const auto rebuild = [](CellScreen& screen) {
        const double start = ThreadSeconds();
        RebuildAll(screen, 0);
        FrameLoop::Step(1 / 60.0F);
        Rendering::Measure();
        return ThreadSeconds() - start;
    };
    for (auto _ : state) {
        double smallSeconds = 0;
        for (int i = 0; i < 10; ++i) {
            smallSeconds += rebuild(small);
        }
        smallEach.push_back(smallSeconds / (10 * small.graphics.Count()));
        largeEach.push_back(rebuild(large) / large.graphics.Count());
        growth.push_back(largeEach.back() / smallEach.back());
    }
    state.counters["perGraphic1500us"] = Median(smallEach) * 1e6;
    state.counters["perGraphic15000us"] = Median(largeEach) * 1e6;
    state.counters["growth"] = Median(growth);
}

BENCHMARK_CAPTURE(Frames, , ChangeNothing, false)
    ->Name("Canvas/Idle")
    ->Arg(Cells * 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, , ChangeOneLabel, false)
    ->Name("Canvas/OneLabel")
    ->Arg(Cells * 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, , RebuildAll, true)
    ->Name("Canvas/Rebuild")
    ->Arg(Cells * 3)
    ->Arg(Cells * 30)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RebuildGrowth)->Name("Canvas/RebuildGrowth")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
