/*
 * Sets up small battles for tests from data held in memory. The constructor puts the tables,
 * layouts, effects and actions behind the static classes that the battle reads, and stops the
 * clock. Begin then makes the systems and the formations, Feed hands in ticks, and Frame moves the
 * time on and runs the systems by hand. Since this state is static and outlives a test, the
 * destructor takes down the battle that Begin has set up.
 */
#include "tests/game/battle/battle_fixture.h"

#include "engine/scene/time.h"
#include "net/codec.h"
#include "tests/support/config/test_tables.h"

namespace r47::battle {

std::string LayoutFile(const List<Vector2>& points) {
    wire::BattleStandingMap file;
    for (const Vector2& point : points) {
        file.battleStandingPositionList.Add(
            Share(wire::BattleStandingPosition{.x = point.x, .y = point.y}));
    }
    return Encode(file);
}

namespace {

// Idle and run loop; the rest play once. The hero's skill fires two projectiles and has hit
// effects; the soldiers' attack shoots.
constexpr std::string_view Actions = R"([
  {"id": 1003, "characterType": 0, "actionType": 1, "duration": 1, "loop": true},
  {"id": 1003, "characterType": 0, "actionType": 2, "duration": 0.8, "loop": true},
  {"id": 1003, "characterType": 0, "actionType": 3, "duration": 1},
  {"id": 1003, "characterType": 0, "actionType": 4, "duration": 1.5},
  {"id": 1003, "characterType": 0, "actionType": 5, "duration": 1, "loop": true},
  {"id": 1003, "characterType": 0, "actionType": 8, "duration": 3, "actionEffect": "skill_glow",
   "actionEvents": [{"type": 0, "time": 0.25, "bulletEffect": "arrow", "hitEffect": "hit_a"},
                    {"type": 0, "time": 0.75, "bulletEffect": "arrow", "hitEffect": "hit_b"}]},
  {"id": 1003, "characterType": 0, "actionType": 14, "duration": 0.5},
  {"id": 101, "characterType": 1, "actionType": 1, "duration": 1, "loop": true},
  {"id": 101, "characterType": 1, "actionType": 2, "duration": 0.6, "loop": true},
  {"id": 101, "characterType": 1, "actionType": 3, "duration": 1, "loop": true,
   "actionEvents": [{"type": 0, "time": 0.5, "bulletEffect": "arrow"}]},
  {"id": 101, "characterType": 1, "actionType": 4, "duration": 1},
  {"id": 101, "characterType": 1, "actionType": 14, "duration": 0.5}
])";

}  // namespace

BattleTest::BattleTest() {
    // From here on the time moves only by what Frame passes to BeginFrame, so a test's result does
    // not hang on how fast it runs.
    Time::UseManualClock(1700000000000);
    ConfigFacade& tables = TestTables::Install();
    tables.BattleConfig.Add(Share(
        tables::BattleConfigDefine{.tickTime = TickTime, .formationRadius = 2, .heroTopGrade = 5}));
    tables.BattleScenes.Add(Share(tables::BattleScenesDefine{
        .battleType = 1, .sceneName = "Gameplay3D", .mapWidth = 60, .mapHeight = 40}));
    // The four units go with layouts of five points, one of them for the hero. The short attack's
    // 3 is the actionType of the soldier's shooting record above.
    tables.Soldier.Add(Share(tables::SoldierDefine{.id = SoldierId,
                                                   .standFormation = "stand",
                                                   .skillFormation = "skill",
                                                   .battleModel = "soldier_1",
                                                   .formationUnits = 4,
                                                   .shortAttackAction = 3,
                                                   .longAttackAction = 0}));
    tables.Hero.Add(Share(tables::HeroDefine{
        .id = HeroId, .grade = 6, .model = "hero_a", .skill = SkillId, .headIcon = "Head02"}));
    // The action 8 names the hero's record with the two projectiles, so a skill sent in a tick has
    // something to play.
    tables.SkillConifg.Add(
        Share(tables::SkillConifgDefine{.id = SkillId, .action = 8, .skillcd = 3000}));
    // Comes after the last row is added, so that what it bakes covers all the rows above.
    TabtoyLoaderExtension::Bake();

    config->NoSoldierStandFormation = "stand";
    config->NoSoldierSkillFormation = "skill";
    config->GameEndTime = 3;
    GameplayConfig::Set(config);
    // The callback takes the place of the packed files. A name it does not know throws, so a
    // mistyped layout shows itself at once and not as a formation without points.
    StandPositionDAO::SetFiles([](const std::string& name) -> std::string {
        if (name == "stand") {
            return LayoutFile(
                {{0.5F, 0.5F}, {0.25F, 0.5F}, {0.75F, 0.5F}, {0.25F, 0.25F}, {0.75F, 0.25F}});
        }
        if (name == "skill") {
            // A single column: x stays at 0.5 while y takes the five quarters from 0 to 1, with
            // the middle first as in the other layout.
            return LayoutFile({{0.5F, 0.5F}, {0.5F, 1}, {0.5F, 0.75F}, {0.5F, 0.25F}, {0.5F, 0}});
        }
        throw KeyError("no layout " + name);
    });
    GameplayConfig::SetEffectConfigs([](SceneObjectContainerType, const std::string& name) {
        // Gives the null result of a configuration that does not exist; any other unknown name
        // gets one with the default values.
        if (name == "missing_Config") {
            return Ref<BattleEffectConfig>();
        }
        auto effect = New<BattleEffectConfig>();
        if (name == "arrow_Config") {
            effect->Motion = MotionType::Linear;
            effect->OverrideSpeed = 20;
        } else if (name.starts_with("hit_")) {
            effect->OverrideTime = 0.5F;
        } else if (name.ends_with("quan_1_Config")) {
            effect->Motion = MotionType::Attach;
        }
        return effect;
    });
    ActionConfigs::LoadFromText(Actions);
    GameplayContext::SetBattleType(1);
    // Nothing is sent: each request's orders become one list in requests, where a test can read
    // what the battle asked for.
    GameplayContext::SetTickRequestSender(
        [this](const wire::CS_TickRequest& request) { requests.Add(request.tickOrders); });
}

BattleTest::~BattleTest() {
    // A test that never called Begin has null systems, so nothing may be called on them. The
    // reactive systems are switched off before the reset, so that they do not gather the removal
    // of every entity as changes to work on.
    if (GameplayContext::IsInit()) {
        systems->DeactivateReactiveSystems();
        GameplayContext::ResetContext();
        systems->TearDown();
    }
}

// An id of 0 for hero or soldier stands for none, and without a hero the skill is 0 too. Hit
// points start full, at 1000 of 1000.
Ref<wire::ActorData> BattleTest::Actor(int id, int group, int hero, int soldier, float x, float y) {
    return Share(wire::ActorData{.formationActorId = id,
                                 .heroConfigId = hero,
                                 .soldierConfigId = soldier,
                                 .group = group,
                                 .squareSkillId = hero ? SkillId : 0,
                                 .posX = x,
                                 .posY = y,
                                 .squareHp = 1000,
                                 .squareMaxHp = 1000});
}

// The sides face each other in two rows, at x 10 and x 40 on the map of 60 by 40. At a TickTime of
// 0.5 the 90 seconds come to 180 ticks.
Ref<wire::BattleInitData> BattleTest::SampleBattle() {
    auto data = New<wire::BattleInitData>();
    data->groupDatas.Add(Share(wire::GroupData{.name = "Wei", .power = 1200, .playerId = 7}));
    data->groupDatas.Add(Share(wire::GroupData{.name = "Shu", .power = 900, .playerId = 8}));
    data->actorDatas.Add(Actor(1, 0, HeroId, SoldierId, 10, 10));
    data->actorDatas.Add(Actor(2, 0, 0, SoldierId, 10, 20));
    data->actorDatas.Add(Actor(3, 1, HeroId, SoldierId, 40, 10));
    data->actorDatas.Add(Actor(4, 1, HeroId, 0, 40, 20));
    data->totalTime = 90;
    return data;
}

// The systems must exist before the formations, which are created with them. With start false the
// battle is left before StartPlay, for tests of that state.
void BattleTest::Begin(Ref<wire::BattleInitData> data, std::int64_t me, BattleMode mode, bool start,
                       int order) {
    systems = GameplayContext::InitBattle(me, data, mode, New<Feature>(), nullptr, order);
    GameplayContext::CreateFormation(*systems, *data);
    if (start) {
        GameplayContext::StartPlay(order);
    }
}

// The clock goes first, so that the systems see this frame's time; the clean-up waits until each
// of them has run.
void BattleTest::Frame(float seconds) {
    Time::BeginFrame(seconds);
    systems->Execute();
    systems->Cleanup();
}

// At the default length 15 frames make up one tick of 0.5 seconds.
void BattleTest::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        Frame(seconds);
    }
}

// Takes the events by value and moves each into a shared object of its own; with no events it
// gives an empty tick, which still carries its order.
Ref<wire::TickData> BattleTest::Tick(int order, List<wire::TickEvent> events) {
    auto tick = Share(wire::TickData{.order = order});
    for (wire::TickEvent& event : events) {
        tick->tickEvents.Add(Share(std::move(event)));
    }
    return tick;
}

void BattleTest::Feed(List<Ref<wire::TickData>> ticks, bool ahead) {
    GameplayContext::AddTickCache(ticks, ahead);
}

}  // namespace r47::battle
