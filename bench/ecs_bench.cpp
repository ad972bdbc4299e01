// One system over many entities of two components: what a battle's per-frame pass costs for each
// entity, beside the same pass over two plain arrays, which no framework can beat. The counter
// `perEntity` is the time of one entity, in seconds, in the median pass, which passes that another
// process interrupted or whose caches it emptied do not move; the benchmark's own time is the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// Moves every entity by its speed, writing the position in place, row by row.
void EcsPass(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    ecs::Group& moving = world.context.GetGroup(
        GameMatcher::AllOf({GameMatcher::Position(), GameMatcher::TickMovingSpeed()}));
    Passes passes(state);
    for (auto _ : state) {
        passes.Time([&] {
            ecs::Each<PositionComponent, TickMovingSpeedComponent>(
                world.context, moving, GameComponentsLookup::Position,
                GameComponentsLookup::TickMovingSpeed,
                [](PositionComponent& position, const TickMovingSpeedComponent& speed) {
                    position.Pos += speed.Speed * 0.033F;
                });
            benchmark::ClobberMemory();
        });
    }
    passes.Report(static_cast<std::size_t>(moving.count()));
}
BENCHMARK(EcsPass)->Name("Ecs/Pass")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The floor: the same move over two plain arrays of positions and speeds.
void EcsPassFloor(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Vector3> positions(count);
    const std::vector<Vector3> speeds(count, {0.5F, 0, 0.25F});
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = {static_cast<float>(i), 0, 0};
    }
    Passes passes(state);
    for (auto _ : state) {
        passes.Time([&] {
            for (std::size_t i = 0; i < count; ++i) {
                positions[i] += speeds[i] * 0.033F;
            }
            benchmark::ClobberMemory();
        });
    }
    passes.Report(count);
}
BENCHMARK(EcsPassFloor)
    ->Name("Ecs/Pass/Floor")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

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
