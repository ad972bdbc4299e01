// The view system of the battle's HUD.
#pragma once

#include "engine/ecs/systems.h"
#include "game/battle/ecs/game.h"

namespace r47 {
class FormationBuffData;
class GameplayHud;
}  // namespace r47

namespace r47::battle {

// Fills the HUD's side panels once, follows the sides' hit points, and counts the time down.
class UpdateHudSystem final : public ecs::System, public IGroupTotalHpListener {
public:
    unsigned Kinds() const override { return ecs::InitializeKind | ecs::ExecuteKind; }
    void Initialize() override;
    void Execute() override;
    void OnGroupTotalHp(GameEntity& entity, const std::int64_t& Hp) override;

    // The bonuses of a side's formation of arms and of its heroes' traits; the own side's also
    // play in the banner.
    static List<Ref<FormationBuffData>> SideBuffs(GameEntity& group, bool isEnemy,
                                                  GameplayHud& hud);

private:
    Handle<GameplayHud> hud_;
};

}  // namespace r47::battle
