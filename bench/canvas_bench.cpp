// A frame's cost for a screen of 1,500 graphics: 500 cells of a frame, an icon and a count.
#include <benchmark/benchmark.h>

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
    CellScreen() {
        const Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
        camera->orthographic = true;
        const Handle<Node> root = Node::Create("Canvas");
        root->AddComponent<Canvas>()->SetCamera(camera);
        const Ref<Sprite> frame = New<Sprite>(New<Texture>(32, 32));
        frame->border = {8, 8, 8, 8};
        const Ref<Sprite> icon = New<Sprite>(New<Texture>(32, 32));
        for (int i = 0; i < Cells; ++i) {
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
    CellScreen screen;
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

BENCHMARK_CAPTURE(Frames, , ChangeNothing)->Name("Canvas/Idle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, , ChangeOneLabel)->Name("Canvas/OneLabel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, , RebuildAll)->Name("Canvas/Rebuild")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace r47
