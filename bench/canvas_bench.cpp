// A frame's cost for a screen of cells of a frame, an icon and a count: 1,500 graphics, and ten
// times as many for what a rebuild costs a graphic.
#include <benchmark/benchmark.h>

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
    explicit CellScreen(int cells = Cells) {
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
            labels.Last()->SetText(Format("x{0}", i));
        }
        graphics = root->GetComponentsInChildren<Graphic>();
    }
    ~CellScreen() { ResetAppState(); }

    template <class T>
    static Handle<T> AddChild(const Handle<Node>& cell) {
        const Handle<Node> node = Node::Create("Part", cell);
        node->Fill({4, 4, 4, 4});
        return node->AddComponent<T>();
    }

    List<Handle<Label>> labels;
    List<Handle<Graphic>> graphics;
};

using Change = void (*)(CellScreen& screen, int frame);

void Frames(benchmark::State& state, Change change) {
    bench::Alone();
    CellScreen screen(state.range(0) / 3);
    RenderStats stats = Rendering::Measure();
    const int builtBefore = Canvases::Stats().meshesBuilt;
    int frame = 0;
    for (auto _ : state) {
        change(screen, ++frame);
        FrameLoop::Step(1 / 60.0F);
        stats = Rendering::Measure();
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["rebuilt"] = benchmark::Counter(Canvases::Stats().meshesBuilt - builtBefore,
                                                   benchmark::Counter::kAvgIterations);
    state.counters["perGraphic"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * screen.graphics.Count(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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

BENCHMARK_CAPTURE(Frames, , ChangeNothing)
    ->Name("Canvas/Idle")
    ->Arg(Cells * 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, , ChangeOneLabel)
    ->Name("Canvas/OneLabel")
    ->Arg(Cells * 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, , RebuildAll)
    ->Name("Canvas/Rebuild")
    ->Arg(Cells * 3)
    ->Arg(Cells * 30)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace r47
