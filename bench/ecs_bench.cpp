// One system over many entities of two components: what a battle's per-frame pass costs for each
// entity, beside the same pass over two plain arrays, which no framework can beat. The counter
// `perEntity` is the time of one entity, in seconds, in the median pass, which passes that another
// process interrupted or whose caches it emptied do not move; the benchmark's own time is the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "bench/signed_in.h"
#include "game/battle/ecs/game.h"

namespace r47::battle {
namespace {

// Times each pass of a benchmark's loop, and gives the median's share of each entity.
class Passes {
public:
    explicit Passes(benchmark::State& state) : state_(state) {}

    // Around one pass.
    template <class F>
    void Time(F&& pass) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        times_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start));
    }

    void Report(std::size_t entities) {
        if (times_.empty() || entities == 0) {
            return;
        }
        const auto middle = times_.begin() + static_cast<std::ptrdiff_t>(times_.size() / 2);
        std::nth_element(times_.begin(), middle, times_.end());
        state_.counters["perEntity"] = middle->count() / static_cast<double>(entities);
    }

private:
    benchmark::State& state_;
    std::vector<std::chrono::duration<double>> times_;
};

struct World {
    GameContext context;
    std::vector<Ref<GameEntity>> entities;

    explicit World(int count) {
        for (int i = 0; i < count; ++i) {
            Ref<GameEntity> entity = context.CreateEntity();
            entity->AddPosition({static_cast<float>(i), 0, 0});
            entity->AddTickMovingSpeed({0.5F, 0, 0.25F});
            // Others that the pass does not read, as a formation has.
            entity->AddHp(100);
            entities.push_back(std::move(entity));
        }
    }
};

ecs::Group& MovingOf(World& world) {
    return world.context.GetGroup(
        GameMatcher::AllOf({GameMatcher::Position(), GameMatcher::TickMovingSpeed()}));
}

// Moves every entity by its speed, writing the position in place, row by row. Each pass is a
// call of its own, which `Ecs/Pass` and `Ecs/PassTurns` share.
[[gnu::noinline]] void Move(World& world, const ecs::Group& moving) {
    ecs::Each<PositionComponent, TickMovingSpeedComponent>(
        world.context, moving, GameComponentsLookup::Position,
        GameComponentsLookup::TickMovingSpeed,
        [](PositionComponent& position, const TickMovingSpeedComponent& speed) {
            position.Pos += speed.Speed * 0.033F;
        });
    benchmark::ClobberMemory();
}

// The floor: the same move over two plain arrays of positions and speeds.
struct Floor {
    std::vector<Vector3> positions;
    std::vector<Vector3> speeds;

    explicit Floor(std::size_t count) : positions(count), speeds(count, {0.5F, 0, 0.25F}) {
        for (std::size_t i = 0; i < count; ++i) {
            positions[i] = {static_cast<float>(i), 0, 0};
        }
    }
};

[[gnu::noinline]] void Move(Floor& floor) {
    const std::size_t count = floor.positions.size();
    std::vector<Vector3>& positions = floor.positions;
    const std::vector<Vector3>& speeds = floor.speeds;
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] += speeds[i] * 0.033F;
    }
    benchmark::ClobberMemory();
}

void EcsPass(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    const ecs::Group& moving = MovingOf(world);
    Passes passes(state);
    for (auto _ : state) {
        passes.Time([&] { Move(world, moving); });
    }
    passes.Report(static_cast<std::size_t>(moving.count()));
}
BENCHMARK(EcsPass)->Name("Ecs/Pass")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void EcsPassFloor(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Floor floor(count);
    Passes passes(state);
    for (auto _ : state) {
        passes.Time([&] { Move(floor); });
    }
    passes.Report(count);
}
BENCHMARK(EcsPassFloor)
    ->Name("Ecs/Pass/Floor")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// `Ecs/Pass/100000`, `Ecs/Pass/Floor/100000` and `Ecs/Pass/1000000` taking turns in one process,
// so that the machine's load meets the three alike and the two ratios of the limits wander less
// than those of benchmarks that run some seconds apart. The three are made at the start in that
// order, each as its own benchmark makes it, and each pass is the call that its own benchmark
// times. A turn is a block of each: 40 timed passes over 100,000 entities, 40 over the plain arrays
// and 6 over a million. After the case before, a pass takes some passes to settle to
// what it costs in a row of its own (over 100,000 some 15 passes, from 1.2 times; over a million 3
// or 4), so each block begins with 20 passes, or 4 over a million, that are not timed. A block's
// time is its median timed pass on the thread's CPU clock, for each entity, as `perEntity` is its
// own benchmark's median pass: `perEntity100000`, `perEntityFloor100000` and `perEntity1000000`
// are the medians over the blocks, `againstFloor` the median of each turn's pass over 100,000
// against the plain arrays', and `growth` the median of each turn's cost an entity at a million
// against that at 100,000.
//
// Each case is its own benchmark's work. Counted instruction by instruction, a call of `Move`
// over the plain arrays costs the same here as in `Ecs/Pass/Floor/100000` (2,700,016), and the
// calls over the entities cost together within 0.01 % of as many calls in `Ecs/Pass/100000`
// (1,657,257 each) and `/1000000` (16,575,263). Run beside its own benchmark in one process, over
// twelve rounds, each case's time an entity wandered over much the range of that benchmark's
// `perEntity`: 1.27 to 2.11 ns against 1.22 to 2.09 over 100,000, 1.41 to 2.43 against 1.34 to
// 2.49 over the arrays and 1.46 to 2.27 against 1.36 to 2.13 over a million.
void EcsPassTurns(benchmark::State& state) {
    constexpr int Small = 100000;
    constexpr int Large = 1000000;
    constexpr int SmallPasses = 40;
    constexpr int LargePasses = 6;
    constexpr int SmallSettling = 20;
    constexpr int LargeSettling = 4;
    World small(Small);
    const ecs::Group& smallMoving = MovingOf(small);
    Floor floor(Small);
    World large(Large);
    const ecs::Group& largeMoving = MovingOf(large);
    if (smallMoving.count() != Small || largeMoving.count() != Large) {
        state.SkipWithError("the groups do not hold every entity");
        return;
    }

    const auto block = [](int settling, int passes, int entities, auto&& pass) {
        for (int i = 0; i < settling; ++i) {
            pass();
        }
        std::vector<double> times;
        for (int i = 0; i < passes; ++i) {
            const double start = bench::ThreadSeconds();
            pass();
            times.push_back(bench::ThreadSeconds() - start);
        }
        return bench::Median(std::move(times)) / entities;
    };
    std::vector<double> smallEach;
    std::vector<double> floorEach;
    std::vector<double> largeEach;
    std::vector<double> againstFloor;
    std::vector<double> growth;
    for ([[maybe_unused]] const auto turn : state) {
        smallEach.push_back(
            block(SmallSettling, SmallPasses, Small, [&] { Move(small, smallMoving); }));
        floorEach.push_back(block(SmallSettling, SmallPasses, Small, [&] { Move(floor); }));
        largeEach.push_back(
            block(LargeSettling, LargePasses, Large, [&] { Move(large, largeMoving); }));
        againstFloor.push_back(smallEach.back() / floorEach.back());
        growth.push_back(largeEach.back() / smallEach.back());
    }
    state.counters["perEntity100000"] = bench::Median(smallEach);
    state.counters["perEntityFloor100000"] = bench::Median(floorEach);
    state.counters["perEntity1000000"] = bench::Median(largeEach);
    state.counters["againstFloor"] = bench::Median(againstFloor);
    state.counters["growth"] = bench::Median(growth);
}
BENCHMARK(EcsPassTurns)->Name("Ecs/PassTurns")->Iterations(40)->Unit(benchmark::kMillisecond);

// The same through replacing, as battle systems write: a pooled component each, and the groups
// of the position told.
void EcsReplace(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    ecs::Group& moving = world.context.GetGroup(
        GameMatcher::AllOf({GameMatcher::Position(), GameMatcher::TickMovingSpeed()}));
    Passes passes(state);
    for (auto _ : state) {
        passes.Time([&] {
            for (ecs::Entity* entity : moving.entities()) {
                auto& typed = static_cast<GameEntity&>(*entity);
                typed.ReplacePosition(typed.position().Pos +
                                      typed.tickMovingSpeed().Speed * 0.033F);
            }
            benchmark::ClobberMemory();
        });
    }
    passes.Report(static_cast<std::size_t>(moving.count()));
}
BENCHMARK(EcsReplace)->Name("Ecs/Replace")->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47::battle
