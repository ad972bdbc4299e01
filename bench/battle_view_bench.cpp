// A frame of a battle under way in its scene, with its HUD: heroes, soldiers moving and fighting in
// their formations, the numbers that rise over them, kept at fifty at least. `Battle/Frame/3000`
// has 3,072 soldiers and ten heroes, `/1000` 1,024 soldiers and `/100` 96 soldiers with the same
// heroes. Each battle is played from the drawn city, as a player comes to one; `City/AfterBattle`
// is a frame of the city that a battle of 1,024 soldiers has gone back to, and the memory that it
// holds then.
#include <benchmark/benchmark.h>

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
    const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>();
    const Ref<RaiseObjViewController> raises = hud ? hud->Raises() : nullptr;
    // The fight raises its own numbers; more rise over the middle of the field whenever fewer
    // than fifty are on their way, as in the thick of a larger fight.
    int raised = 0;
    bench::StepFramesTimed(state, [&] {
        while (raises && raises->Count() < 50) {
            const float x = 20 + static_cast<float>(raised * 7 % 20);
            const float z = 12 + static_cast<float>(raised * 11 % 16);
            raises->RaiseDamageNumber(100 + raised % 900, Vector3(x, 1, z), raised % 2 == 0);
            ++raised;
        }
    });
    bench::KeepMappings(Format(".battle-{0}", state.range(0)));
    state.counters["soldiers"] = Soldiers();
    state.counters["texts"] = raises ? raises->Count() : 0;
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
BENCHMARK(CityAfterBattle)->Name("City/AfterBattle")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47::battle
