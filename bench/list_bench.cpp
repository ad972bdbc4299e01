// Scrolling a recycling list must cost the same however long the list is.
#include <benchmark/benchmark.h>

#include "bench/signed_in.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/mask.h"
#include "engine/scene/frame_loop.h"
#include "engine/widgets/linear_layout.h"
#include "engine/widgets/recycling_list.h"

namespace r47 {
namespace {

constexpr float RowHeight = 60;
constexpr float FrameSeconds = 1.0F / 60;
// A frame moves the list 1500 / 60 = 25 units, so 180 frames cover 4500 units, which is the 75
// rows of 60.
constexpr float Speed = 1500;
// It turns round after 75 rows, which the shortest list has room for.
constexpr int FramesEachWay = 180;

Handle<RecyclingList> MakeList() {
    const Handle<Node> canvas = Node::Create("canvas");
    canvas->AddComponent<Canvas>();
    const Ref<Node> node = Node::CreateDetached("list");
    node->SetSize({600, 10 * RowHeight});
    node->AddComponent<RectMask>();
    const Handle<RecyclingList> list = node->AddComponent<RecyclingList>();
    list->content = Node::Create("content", node);

    const Handle<Node> row = Node::Create("Item", list->content);
    row->SetHeight(RowHeight);
    row->AddComponent<Image>();
    row->AddComponent<HorizontalLayout>();
    Node::Create("icon", row)->AddComponent<Image>()->node()->SetSize({48, 48});
    Node::Create("name", row)->AddComponent<Label>();
    node->SetParent(canvas);
    return list;
}

void ScrollList(benchmark::State& state) {
    bench::Alone();
    const int count = static_cast<int>(state.range(0));
    const Handle<RecyclingList> list = MakeList();
    list->Show<Label>(count, [](Handle<Label> label, int index) {
        label->SetText(Format("General {0:0000000}", index));
    });
    // Both lengths start 95 rows before their end, at row 5 of 100 or row 999,905 of 1,000,000.
    // With ten rows in view, 75 rows towards the end still leave ten to spare.
    list->ScrollTo(count - 95);
    int frame = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        // Set again in each frame, so that no change a step makes to the velocity lasts: frames 0
        // to 179 run one way, 180 to 359 the other, and so on.
        list->velocity.y = frame++ / FramesEachWay % 2 == 0 ? Speed : -Speed;
        FrameLoop::Step(FrameSeconds);
        Canvases::Prepare();
    }
    // The rows that exist, not the entries they stand for; the one taken off allows for the `Item`
    // row that MakeList puts under the content.
    state.counters["rows"] = list->content->ChildCount() - 1;
    ResetAppState();
}

BENCHMARK(ScrollList)->Name("List")->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace r47
