// A battle without the asset containers: a few table rows, layouts, action records and effect
// configurations of its own, ticks written in the test, and frames stepped by hand.
#pragma once

#include "config/tables/army.h"
#include "config/tables/battle.h"
#include "config/tables/heroes.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"
#include "tests/support/test.h"

namespace r47::battle {

inline constexpr int HeroId = 1003;
inline constexpr int SoldierId = 101;
inline constexpr int SkillId = 5001;
inline constexpr float TickTime = 0.5F;

// A layout file of the points given in 0..1.
std::string LayoutFile(const List<Vector2>& points);

class BattleTest : public testing::Test {
protected:
    BattleTest();
    ~BattleTest() override;

    // Two sides of two formations each: actor 1 (hero and soldiers) and 2 (soldiers) of group 0,
    // owned by player 7; actor 3 (hero and soldiers) and 4 (hero alone) of group 1, owned by 8.
    static Ref<wire::BattleInitData> SampleBattle();
    static Ref<wire::ActorData> Actor(int id, int group, int hero, int soldier, float x, float y);

    // Sets up and creates the formations; plays from `order` when `start`.
    void Begin(Ref<wire::BattleInitData> data, std::int64_t me = 7,
               BattleMode mode = BattleMode::Test, bool start = true, int order = 0);
    // One frame of `seconds`: the systems' execute and clean-up.
    void Frame(float seconds = 1.0F / 30);
    void Frames(int count, float seconds = 1.0F / 30);

    static Ref<wire::TickData> Tick(int order, List<wire::TickEvent> events = {});
    void Feed(List<Ref<wire::TickData>> ticks, bool ahead = false);

    static GameContext& Game() { return GameplayContext::Game(); }
    static GameEntity& Formation(int actorId) {
        return *GameplayContext::GetActorEntityById(actorId);
    }

    Ref<GameplayConfig> config = New<GameplayConfig>();
    Ref<ecs::Systems> systems;
    List<List<int>> requests;
};

}  // namespace r47::battle
