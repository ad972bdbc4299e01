// Our codec against libprotobuf's generated code: the same bytes, into new objects; and the two
// taking turns, for their ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/signed_in.h"
#include "bench/stock.pb.h"
#include "net/codec.h"
#include "net/wire/battle.h"
#include "net/wire/equipment.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"

namespace r47 {
namespace {

Ref<wire::EquipInfo> Equipment(int level) {
    wire::EquipInfo equip{.level = level, .qhLevel = 3, .power = 4200};
    for (int i = 1; i <= 2; ++i) {
        equip.gems.Add(Share(wire::EquipCellBean{.pos = i, .valId = 30100 + i}));
        equip.props.Add(Share(wire::Propertys{.key = 5 + i, .value = 37.5f * i}));
    }
    return Share(equip);
}

// 500 items, of which every tenth is a piece of equipment.
std::string Bag() {
    wire::SC_ItemBagInfo bag;
    for (int i = 0; i < 500; ++i) {
        bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 7'100'000'000'000 + i,
                                                  .playerId = 1'000'200'345,
                                                  .modelId = 20000 + i,
                                                  .position = i,
                                                  .count = 1 + i * 7 % 300,
                                                  .kind = 1 + i % 5,
                                                  .equip = i % 10 ? nullptr : Equipment(i / 10)}));
    }
    return Encode(bag);
}

// Twelve squares each move, strike and gain energy.
std::string Tick() {
    wire::TickData tick{.order = 214};
    for (int actor = 1; actor <= 12; ++actor) {
        const wire::MovingSpeedEvent move{actor, Share(wire::ActorVector{1.5f, -0.25f})};
        const wire::RaiseDamageEvent damage{actor, 340 + actor, wire::DamageEnum::Att, 1001, 3};
        tick.tickEvents.AddRange({
            Share(wire::TickEvent{.move = Share(move)}),
            Share(wire::TickEvent{.damage = Share(damage)}),
            Share(wire::TickEvent{.energy = Share(wire::EnergyEvent{actor, 12.5f})}),
        });
    }
    return Encode(wire::SC_BattleTick{.ticks = {Share(tick)}});
}

template <class Message, std::string (*Sample)()>
void Own(benchmark::State& state) {
    const std::string bytes = Sample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decode<Message>(bytes));
    }
}

template <class Message, std::string (*Sample)()>
void Libprotobuf(benchmark::State& state) {
    const std::string bytes = Sample();
    for (auto _ : state) {
        if (!std::make_unique<Message>()->ParseFromString(bytes)) {
            state.SkipWithError("the bytes were refused");
        }
    }
}

// Our codec's time on a sample against libprotobuf's, the two taking turns in blocks of `times`
// decodes each on the thread's CPU clock, so that the machine's load falls on both alike: the
// median over the turns of each turn's ratio.
template <class Message, class Stock, std::string (*Sample)()>
double Against(int turns, int times) {
    const std::string bytes = Sample();
    std::vector<double> ratios;
    for (int turn = 0; turn < turns; ++turn) {
        double start = bench::ThreadSeconds();
        for (int i = 0; i < times; ++i) {
            benchmark::DoNotOptimize(Decode<Message>(bytes));
        }
        const double own = bench::ThreadSeconds() - start;
        start = bench::ThreadSeconds();
        for (int i = 0; i < times; ++i) {
            benchmark::DoNotOptimize(std::make_unique<Stock>()->ParseFromString(bytes));
        }
        ratios.push_back(own / (bench::ThreadSeconds() - start));
    }
    return bench::Median(ratios);
}

void Turns(benchmark::State& state) {
    std::vector<double> bag;
    std::vector<double> tick;
    for (auto _ : state) {
        bag.push_back(Against<wire::SC_ItemBagInfo, stock::SC_ItemBagInfo, Bag>(10, 20));
        tick.push_back(Against<wire::SC_BattleTick, stock::SC_BattleTick, Tick>(10, 400));
    }
    state.counters["bagRatio"] = bench::Median(bag);
    state.counters["tickRatio"] = bench::Median(tick);
}

BENCHMARK(Own<wire::SC_ItemBagInfo, Bag>)->Name("Decode/Own/Bag");
BENCHMARK(Libprotobuf<stock::SC_ItemBagInfo, Bag>)->Name("Decode/Libprotobuf/Bag");
BENCHMARK(Own<wire::SC_BattleTick, Tick>)->Name("Decode/Own/Tick");
BENCHMARK(Libprotobuf<stock::SC_BattleTick, Tick>)->Name("Decode/Libprotobuf/Tick");
BENCHMARK(Turns)->Name("Decode/Turns")->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
