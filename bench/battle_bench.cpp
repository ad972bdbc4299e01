// A ten-minute battle's ticks applied headless: the battle logic alone, frame by frame at 30 frames
// a second, from its set-up to the end of its after-run. The counter `speedUp` is how many times
// faster than real time that is.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/signed_in.h"
#include "config/config_init_runtime.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/time.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"
#include "net/codec.h"
#include "sandbox/features/battle/battle.h"

namespace r47::battle {
namespace {

constexpr float FrameSeconds = 1.0F / 30;

// A square grid for formation slots, five to a row, starting at 0.2 and stepping 0.15 on both
// axes. Point 7 is column 2, row 1, so x is 0.5 and y 0.35; 25 points end at 0.8 on each axis, and
// more would go on in y alone.
std::string Layout(int points) {
    wire::BattleStandingMap file;
    for (int i = 0; i < points; ++i) {
        file.battleStandingPositionList.Add(
            Share(wire::BattleStandingPosition{.x = 0.2F + 0.15F * static_cast<float>(i % 5),
                                               .y = 0.2F + 0.15F * static_cast<float>(i / 5)}));
    }
    return Encode(file);
}

// JSON text for `ActionConfigs`, thirty entries: six actions for each of five characters. The ids
// are those of the hero and soldier rows in `InstallBattleContent`, with type 0 for heroes and 1
// for soldiers, so an id added there needs its entries here too.
std::string Actions() {
    std::string json = "[";
    for (const auto& [id, type] : {std::pair{1003, 0}, {1004, 0}, {1005, 0}, {101, 1}, {102, 1}}) {
        for (const auto& [action, duration, loop] : {std::tuple{1, 1.0F, true},
                                                     {2, 0.8F, true},
                                                     {3, 1.0F, true},
                                                     {4, 1.5F, false},
                                                     {8, 2.0F, false},
                                                     {14, 0.5F, false}}) {
            json += Format(
                R"({{"id": {0}, "characterType": {1}, "actionType": {2}, "duration": {3}, "loop": {4}, "actionEvents": [{{"type": 0, "time": 0.5, "bulletEffect": "arrow", "hitEffect": "hit"}}]}},)",
                id, type, action, duration, loop ? "true" : "false");
        }
    }
    // Each entry ends in a comma, and the last one is overwritten by the closing bracket, which
    // keeps the array valid JSON.
    json.back() = ']';
    return json;
}

// One entry for each table that `ConfigFacade` lists, so loading reads no file; the rows that the
// battle uses are added afterwards, in `InstallBattleContent`.
TableBytes EmptyTables() {
    TableBytes files;
    for (const TableInfo& table : ConfigFacade::Tables()) {
        files.Add(table.name, "");
    }
    return files;
}

void InstallBattleContent() {
    ConfigInitRuntime::Install();
    // Set before `Load`, which is to take its bytes from here.
    TabtoyLoader::SetBytesProvider(&EmptyTables);
    TabtoyLoader::Load();
    ConfigFacade& tables = TabtoyLoader::Config();
    tables.GlobalConfig.Add(Share(GlobalConfigDefine{
        .dispatchResBuildPos = "201",
        .everyMonthCradLower = "10:1,12:1",
        .everyMonthCradHigh = "10:1,12:1",
        .everyWeekCradLower = "10:1,13:1",
        .everyWeekCradHigh = "10:1,13:1",
    }));
    tables.BattleConfig.Add(Share(
        tables::BattleConfigDefine{.tickTime = 0.5F, .formationRadius = 2.5F, .heroTopGrade = 5}));
    tables.BattleScenes.Add(
        Share(tables::BattleScenesDefine{.battleType = 1, .mapWidth = 60, .mapHeight = 40}));
    // These ids are the ones that `TenMinutes` fields, and `shortAttackAction` 3 is one of the
    // actions that `Actions` writes.
    for (const int id : {101, 102}) {
        tables.Soldier.Add(Share(tables::SoldierDefine{.id = id,
                                                       .standFormation = "stand",
                                                       .skillFormation = "skill",
                                                       .battleModel = "soldier_1_1",
                                                       .formationUnits = 20,
                                                       .shortAttackAction = 3}));
    }
    for (const int id : {1003, 1004, 1005}) {
        tables.Hero.Add(
            Share(tables::HeroDefine{.id = id, .grade = 6, .model = "hero", .skill = 5001}));
    }
    // Both the hero rows above and the sides of `TenMinutes` refer to skill 5001; its action 8 is
    // the two-second one in `Actions`.
    tables.SkillConifg.Add(
        Share(tables::SkillConifgDefine{.id = 5001, .action = 8, .skillcd = 3000}));
    TabtoyLoaderExtension::Bake();

    const auto config = New<GameplayConfig>();
    config->NoSoldierStandFormation = "stand";
    config->NoSoldierSkillFormation = "skill";
    config->GameEndTime = 3;
    GameplayConfig::Set(config);
    // The path is ignored: every formation file has the same 25 points, more than the 20
    // `formationUnits` of a soldier row.
    StandPositionDAO::SetFiles([](const std::string&) { return Layout(25); });
    // Made anew on each call: `arrow_Config` moves linearly, and any other name gets an override
    // time of half a second.
    GameplayConfig::SetEffectConfigs([](SceneObjectContainerType, const std::string& name) {
        auto effect = New<BattleEffectConfig>();
        if (name == "arrow_Config") {
            effect->Motion = MotionType::Linear;
        } else {
            effect->OverrideTime = 0.5F;
        }
        return effect;
    });
    ActionConfigs::LoadFromText(Actions());
    GameplayContext::SetBattleType(1);
    // Requests for ticks are dropped, since `BattleTicks` hands over the whole battle's ticks
    // before play starts.
    GameplayContext::SetTickRequestSender([](const wire::CS_TickRequest&) {});
}

sandbox::GeneratedBattle TenMinutes() {
    sandbox::BattleOutline outline;
    outline.totalTime = 600;
    outline.formationHp = 700000;
    outline.sides[0] = {.playerId = 7,
                        .name = "Wei",
                        .power = 10000,
                        .heroes = {1003, 1004, 1005, 1003, 1004},
                        .soldiers = {101, 102},
                        .skillId = 5001};
    outline.sides[1] = {.playerId = 8,
                        .name = "Shu",
                        .power = 9000,
                        .heroes = {1005, 1004, 1003, 1005, 1003},
                        .soldiers = {102, 101},
                        .skillId = 5001};
    return sandbox::GenerateBattle(outline);
}

// The battle is generated once and replayed in each iteration; set-up and teardown are inside the
// measured time.
void BattleTicks(benchmark::State& state) {
    // Its tables and configurations are its own.
    bench::Alone();
    Time::UseManualClock(1700000000000);
    InstallBattleContent();
    const sandbox::GeneratedBattle battle = TenMinutes();
    // Taken from the last tick, so there must be at least one. The after-run adds to `wall` but
    // not to this.
    const float battleSeconds = GameplayContext::ToTickOrderTime(battle.ticks.Last()->order);
    double wall = 0;
    int frames = 0;
    int most = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Ref<ecs::Systems> systems = GameplayContext::InitBattle(
            7, battle.init, BattleMode::Test, New<Feature>(), nullptr, 0);
        GameplayContext::CreateFormation(*systems, *battle.init);
        GameplayContext::AddTickCache(battle.ticks, false);
        GameplayContext::StartPlay(0);
        // Reaching the end stage is not enough: the loop also waits until the after-run is over.
        while (GameplayContext::Stage() != BattleStage::End ||
               GameplayContext::IsRunningTillEndTime()) {
            // A fixed step on the manual clock, so the frame count doesn't depend on the machine's
            // speed: 600 seconds make about 18,000 frames.
            Time::BeginFrame(FrameSeconds);
            systems->Execute();
            systems->Cleanup();
            ++frames;
            most = std::max(most, GameplayContext::Game().count());
        }
        systems->DeactivateReactiveSystems();
        // Clears the shared context, so that the next iteration sets up its battle afresh.
        GameplayContext::ResetContext();
        systems->TearDown();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Three replays of 600 seconds in 6 seconds of wall time would give 300.
    state.counters["speedUp"] = battleSeconds * static_cast<double>(state.iterations()) / wall;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["ticks"] = battle.ticks.Count();
    // The peak over all iterations, not a mean.
    state.counters["entities"] = most;
}
BENCHMARK(BattleTicks)->Name("Battle/Ticks")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace r47::battle
