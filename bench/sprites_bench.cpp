// A map of moving sprites must cost in step with their number, and take few draw calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/signed_in.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

constexpr int Kinds = 16;
constexpr int MaxDrawCalls = 10;
constexpr Vector2 HalfField{8, 4.5F};

// Crosses the field and starts over; lower ones are drawn in front, as on the map.
class Walker : public SpriteRenderer {
public:
    Vector2 velocity;

private:
    void Update() override {
        const Vector2 moved = Vector2(node()->LocalPosition()) + velocity * Time::DeltaTime();
        const Vector2 place = glm::mod(moved + HalfField, 2.0F * HalfField) - HalfField;
        node()->SetLocalPosition({place, place.y});
        sortingOrder = ToInt(-place.y * 10);
    }
};

Handle<Node> AddWalkers(int count) {
    const Ref<Texture> page = New<Texture>(64 * Kinds, 64);
    List<Ref<Sprite>> sprites;
    for (int kind = 0; kind < Kinds; ++kind) {
        sprites.Add(New<Sprite>(page, Rect{kind * 64.0F, 0, 64, 64}));
    }
    const Handle<Node> map = Node::Create("map");
    for (int i = 0; i < count; ++i) {
        const Handle<Walker> walker = Node::Create("walker", map)->AddComponent<Walker>();
        walker->sprite = sprites[i % Kinds];
        walker->velocity = {std::cos(i), std::sin(i)};
        walker->node()->SetLocalPosition({i * 0.731F, i * 1.377F, 0});
    }
    return map;
}

void AddCamera() {
    const Handle<Node> eye = Node::Create("camera");
    eye->SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographic = true;
}

void MoveSprites(benchmark::State& state) {
    bench::Alone();
    AddCamera();
    AddWalkers(static_cast<int>(state.range(0)));

    RenderStats stats;
    for ([[maybe_unused]] const auto frame : state) {
        FrameLoop::Step(1.0F / 60);
        stats = Rendering::Measure();
    }
    state.counters["drawCalls"] = stats.drawCalls;
    if (stats.items != state.range(0) || stats.drawCalls > MaxDrawCalls) {
        state.SkipWithError("the sprites were not all drawn, or not in few calls");
    }
    ResetAppState();
}

// `Sprites/3400` and `Sprites/34000` taking turns in one scene, so that the machine's load meets
// both alike and `growth`, what 34,000 cost against 3,400, wanders less than two benchmarks some
// seconds apart. Both sets are made at the start, the small one first, as each benchmark makes its
// own in a fresh scene; one is shown while the other is hidden, so that no walk of the frame
// reaches the hidden one. A block of the small set is 20 frames and one of the large set 4, about
// as long; the frame that shows a set is not timed. Each block's time is its mean frame on the
// thread's CPU clock: `frame3400Us` and `frame34000Us` are the medians over the blocks, and
// `growth` the median of each turn's large block against its small one. Each case draws what its
// own benchmark draws: `items3400` and `items34000` are the sprites in the last frame's queue, and
// `drawCalls3400` and `drawCalls34000` its calls, one each as in `Sprites/3400` and `/34000`.
void SpritesGrowth(benchmark::State& state) {
    constexpr int Small = 3400;
    constexpr int Large = 34000;
    bench::Alone();
    AddCamera();
    const Handle<Node> small = AddWalkers(Small);
    const Handle<Node> large = AddWalkers(Large);
    large->SetActive(false);

    const auto block = [](const Handle<Node>& shown, const Handle<Node>& hidden, int frames,
                          RenderStats& stats) {
        hidden->SetActive(false);
        shown->SetActive(true);
        FrameLoop::Step(1.0F / 60);
        Rendering::Measure();
        double seconds = 0;
        for (int i = 0; i < frames; ++i) {
            const double start = bench::ThreadSeconds();
            FrameLoop::Step(1.0F / 60);
            stats = Rendering::Measure();
            seconds += bench::ThreadSeconds() - start;
        }
        return seconds / frames;
    };
    std::vector<double> smallEach;
    std::vector<double> largeEach;
    std::vector<double> growth;
    RenderStats smallStats;
    RenderStats largeStats;
    for ([[maybe_unused]] const auto turn : state) {
        smallEach.push_back(block(small, large, 20, smallStats));
        largeEach.push_back(block(large, small, 4, largeStats));
        growth.push_back(largeEach.back() / smallEach.back());
    }
    state.counters["frame3400Us"] = bench::Median(smallEach) * 1e6;
    state.counters["frame34000Us"] = bench::Median(largeEach) * 1e6;
    state.counters["growth"] = bench::Median(growth);
    state.counters["items3400"] = smallStats.items;
    state.counters["items34000"] = largeStats.items;
    state.counters["drawCalls3400"] = smallStats.drawCalls;
    state.counters["drawCalls34000"] = largeStats.drawCalls;
    if (smallStats.items != Small || largeStats.items != Large ||
        smallStats.drawCalls > MaxDrawCalls || largeStats.drawCalls > MaxDrawCalls) {
        state.SkipWithError("the sprites were not all drawn, or not in few calls");
    }
    ResetAppState();
}

BENCHMARK(MoveSprites)
    ->Name("Sprites")
    ->Arg(340)
    ->Arg(3400)
    ->Arg(34000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SpritesGrowth)->Name("Sprites/Growth")->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
