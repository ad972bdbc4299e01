// A frame of a battle under way in its scene, with its HUD: heroes, soldiers moving and fighting in
// their formations, the numbers that rise over them, kept at fifty at least. `Battle/Frame/3000`
// has 3,072 soldiers and ten heroes, `/1000` 1,024 soldiers and `/100` 96 soldiers with the same
// heroes. Each battle is played from the drawn city, as a player comes to one; `City/AfterBattle`
// is a frame of the city that a battle of 1,024 soldiers has gone back to, and the memory that it
// holds then. `Battle/FrameGrowth` plays the frames of `/1000` and `/3000` in turns in one
// benchmark, so that the ratio of the two meets the machine's load alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/signed_in.h"
#include "devtools/drive/pilot.h"
#include "engine/render/rendering.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "sandbox/features/battle/battle.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {
namespace {

// Five heroes a side, each leading a formation of sixteen, and formations of soldiers alone for
// the rest; strong enough to fight for the whole time.
Ref<wire::BattleRecord> Record(int soldierFormationsASide) {
    sandbox::BattleOutline outline;
    outline.seed = 5;
    outline.totalTime = 300;
    outline.formationHp = 1000000;
    for (int side = 0; side < 2; ++side) {
        outline.sides[side].playerId = side == 0 ? 1 : 2;
        outline.sides[side].name = side == 0 ? "Wei" : "Wu";
        outline.sides[side].power = 100000;
        outline.sides[side].heroes = {1003, 1004, 1005, 1003, 1004};
        for (int i = 0; i < soldierFormationsASide; ++i) {
            outline.sides[side].soldiers.Add(i % 2 == 0 ? 101 : 103);
        }
    }
    const sandbox::GeneratedBattle battle = sandbox::GenerateBattle(outline);
    return Share(
        wire::BattleRecord{.initData = battle.init, .ticks = battle.ticks, .battleType = 1});
}

// 5 formations of heroes a side take soldiers too; the rest are soldiers alone.
int FormationsFor(int soldiers) { return soldiers >= 3000 ? 96 : soldiers >= 1000 ? 32 : 3; }

// Every run measures the same frames of the same battle: five seconds of it from where the
// benchmark begins to measure, on the pilot's clock, with the client's chances seeded alike
// whatever ran before in the process.
constexpr int MeasuredFrames = 150;
// The machine's speed wanders by as much as twice over a second or two, the same work costing
// more for a while: each size plays its battle that many times, and the median of those runs is
// its figure.
constexpr int Runs = 5;

// Plays a battle of that many formations of soldiers a side from the drawn city, some seconds into
// the fight, and draws it once.
bool Play(int soldierFormationsASide, benchmark::State& state) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return false;
    }
    const bool played = Guard("playing a battle", [&] {
        Pilot::SeedChance();
        GameplayController::PlayRecord(Record(soldierFormationsASide), AC_Scenes::Items::Gameplay3D,
                                       true);
        Pilot::Expect("GameplayHud/mine/name");
        Pilot::Wait(12);
        Rendering::Capture();
    });
    if (!played) {
        state.SkipWithError("the battle could not be played");
    }
    return played;
}

// The fight raises its own numbers; more rise over the middle of the field whenever fewer than
// fifty are on their way, as in the thick of a larger fight.
class RaisedNumbers {
public:
    RaisedNumbers() {
        const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>();
        raises_ = hud ? hud->Raises() : nullptr;
    }

    void TopUp() {
        while (raises_ && raises_->Count() < 50) {
            const float x = 20 + static_cast<float>(raised_ * 7 % 20);
            const float z = 12 + static_cast<float>(raised_ * 11 % 16);
            raises_->RaiseDamageNumber(100 + raised_ % 900, Vector3(x, 1, z), raised_ % 2 == 0);
            ++raised_;
        }
    }

    int Count() const { return raises_ ? raises_->Count() : 0; }

private:
    Ref<RaiseObjViewController> raises_;
    int raised_ = 0;
};

int Soldiers() {
    int count = 0;
    for (const Ref<GameEntity>& entity : GameplayContext::Game().GetEntities()) {
        if (entity->hasObjTag() && entity->objTag().Tag == ObjTag::Soldier) {
            ++count;
        }
    }
    return count;
}

void BattleFrame(benchmark::State& state) {
    if (!Play(FormationsFor(static_cast<int>(state.range(0))), state)) {
        return;
    }
    RaisedNumbers raised;
    bench::StepFramesTimed(state, [&] { raised.TopUp(); });
    bench::KeepMappings(Format(".battle-{0}", state.range(0)));
    state.counters["soldiers"] = Soldiers();
    state.counters["texts"] = raised.Count();
}

using bench::Median;
using bench::ThreadSeconds;

// What one play of a battle's measured frames gave, each frame timed on the thread's CPU clock.
struct PlayedFrames {
    double meanMs = 0;
    double medianMs = 0;
    double slowestMs = 0;
    double residentMB = 0;
    int drawCalls = 0;
    int soldiers = 0;
};

// The frames of one run of `Battle/Frame`, with the numbers that it raises before each.
PlayedFrames StepMeasuredFrames() {
    RaisedNumbers raised;
    RenderStats stats;
    std::vector<double> milliseconds;
    milliseconds.reserve(MeasuredFrames);
    for (int frame = 0; frame < MeasuredFrames; ++frame) {
        const double start = ThreadSeconds();
        raised.TopUp();
        Pilot::Step();
        stats = Rendering::Measure();
        milliseconds.push_back((ThreadSeconds() - start) * 1e3);
    }
    PlayedFrames played;
    for (const double each : milliseconds) {
        played.meanMs += each / MeasuredFrames;
    }
    played.slowestMs = *std::ranges::max_element(milliseconds);
    played.medianMs = Median(std::move(milliseconds));
    played.residentMB = bench::ResidentMegabytes();
    played.drawCalls = stats.drawCalls;
    played.soldiers = Soldiers();
    return played;
}

// The 150 frames of `Battle/Frame/1000` and of `/3000` played in turns, five plays of each, each
// set up as there and only its frames timed: a size's figures are the medians over its plays
// (`frameMs` the mean frame of a play, as the time of a run of `Battle/Frame`), and `growth` the
// median of each turn's large play against its small one. The five plays of one size in a row of
// `Battle/Frame` meet one stretch of the machine's speed, which wanders by half over some seconds,
// and the other size's plays another; here each turn meets one stretch with both.
//
// The plays are the work of `Battle/Frame`. In four runs at a load of 4 to 26, three of them beside
// `Battle/Frame/1000` and `/3000` in one process, they counted the same soldiers (1,024 and 3,072)
// and draw calls (27 and 24) as those; their median frames took 0.91 to 1.64 ms and 1.96 to
// 3.13 ms against 0.91 to 1.19 and 2.71 to 3.13, their slowest 7.6 to 10.2 and 11.4 to 14.1 ms
// against 7.0 to 9.9 and 11.0 to 11.4: as far apart as one size's runs of `Battle/Frame` wander.
void BattleFrameGrowth(benchmark::State& state) {
    constexpr int Sizes[] = {1000, 3000};
    std::vector<PlayedFrames> plays[2];
    std::vector<double> growth;
    for (auto _ : state) {
        double seconds = 0;
        for (int size = 0; size < 2; ++size) {
            if (!Play(FormationsFor(Sizes[size]), state)) {
                return;
            }
            plays[size].push_back(StepMeasuredFrames());
            seconds += plays[size].back().meanMs * MeasuredFrames / 1e3;
        }
        growth.push_back(plays[1].back().meanMs / plays[0].back().meanMs);
        state.SetIterationTime(seconds);
    }
    for (int size = 0; size < 2; ++size) {
        const auto median = [&](auto figure) {
            std::vector<double> values;
            for (const PlayedFrames& played : plays[size]) {
                values.push_back(figure(played));
            }
            return Median(std::move(values));
        };
        const std::string of = std::to_string(Sizes[size]);
        state.counters["frameMs" + of] = median([](const PlayedFrames& p) { return p.meanMs; });
        state.counters["frameMedianMs" + of] =
            median([](const PlayedFrames& p) { return p.medianMs; });
        state.counters["frameSlowestMs" + of] =
            median([](const PlayedFrames& p) { return p.slowestMs; });
        state.counters["residentMB" + of] =
            median([](const PlayedFrames& p) { return p.residentMB; });
        state.counters["drawCalls" + of] =
            median([](const PlayedFrames& p) { return static_cast<double>(p.drawCalls); });
        state.counters["soldiers" + of] =
            median([](const PlayedFrames& p) { return static_cast<double>(p.soldiers); });
    }
    state.counters["growth"] = Median(growth);
}

// The city, drawn again after a battle of 1,024 soldiers that was left for it, for a second as a
// player's screen shows it, then stepped.
void CityAfterBattle(benchmark::State& state) {
    if (!Play(FormationsFor(1000), state) || !bench::GoTo(bench::Place::City, state)) {
        return;
    }
    for (int frame = 0; frame < 30; ++frame) {
        Pilot::Step();
        Rendering::Capture();
    }
    bench::StepFrames(state);
    bench::KeepMappings(".after-battle");
}

BENCHMARK(BattleFrame)
    ->Name("Battle/Frame")
    ->Arg(1000)
    ->Arg(100)
    ->Arg(3000)
    ->Iterations(MeasuredFrames)
    ->Repetitions(Runs)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BattleFrameGrowth)
    ->Name("Battle/FrameGrowth")
    ->Iterations(Runs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CityAfterBattle)->Name("City/AfterBattle")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47::battle
