// A map of moving sprites must cost in step with their number, and take few draw calls.
#include <benchmark/benchmark.h>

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

void AddWalkers(int count) {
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
}

void MoveSprites(benchmark::State& state) {
    bench::Alone();
    const Handle<Node> eye = Node::Create("camera");
    eye->SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographic = true;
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

BENCHMARK(MoveSprites)
    ->Name("Sprites")
    ->Arg(340)
    ->Arg(3400)
    ->Arg(34000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace r47
