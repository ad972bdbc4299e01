// The views of battle entities: each instance of a unit's template is bound to its entity once,
// and from then on follows the entity's events.
#pragma once

#include "config/tables/heroes.h"
#include "game/battle/ecs/contexts.h"
#include "ui/widgets/gameplay_animators.h"

namespace r47 {
class ParticleSystem;
}  // namespace r47

namespace r47 {
class GameplayHud;
class HeroSkillIndicator;
class HeroStatusIndicator;

}  // namespace r47

namespace r47::battle {

class IGameEntityHandler {
public:
    virtual void SetGameEntity(GameEntity& entity) = 0;

protected:
    ~IGameEntityHandler() = default;
};

// Places, turns, scales, shows and hides its node as the entity moves.
class TransformListener : public Component,
                          public IGameEntityHandler,
                          public IPositionListener,
                          public IDirListener,
                          public IScaleListener,
                          public ISetActiveSceneObjectListener {
public:
    void OnPosition(GameEntity& entity, const Vector3& pos) override;
    void OnDir(GameEntity& entity, const float& angle) override;
    void OnScale(GameEntity& entity, const Vector3& scale) override;
    void OnSetActiveSceneObject(GameEntity& entity, const bool& active) override;
    void SetGameEntity(GameEntity& entity) override;
};

class BattleEffectConfig;

// The particle effect of a skill, a bullet or a hit: it follows its entity, turns with the cast
// angle, plays at the entity's effect speed and sounds once each time it is bound.
class BattleEffect final : public TransformListener,
                           public ICastAngleListener,
                           public IActionEffectSpeedListener {
public:
    // Turned by the cast angle; an effect may have none.
    Handle<Node> AngleRotator;
    Ref<BattleEffectConfig> Config;

    void SetGameEntity(GameEntity& entity) override;
    void OnCastAngle(GameEntity& entity, const float& angle) override;
    void OnActionEffectSpeed(GameEntity& entity, const float& Speed) override;

protected:
    void Awake() override;

private:
    List<Handle<ParticleSystem>> particleSystems_;
};

// The burning part of an arrow, shown only where the scene's graphics let arrows burn.
class ArrowFire final : public Component {
public:
    static bool Enabled();
    Handle<Node> Target;

protected:
    void OnEnable() override;
};

// A character model that plays the entity's action, and cheers or runs off at the end.
class BaseViewCharacter : public TransformListener,
                          public ICurActionListener,
                          public IBattleStageListener {
public:
    void SetGameEntity(GameEntity& entity) override;
    void OnCurAction(GameEntity& entity, const ActionEnum& action,
                     const ActionPlayPriority& priority, const bool& autoReturn) override;
    void OnBattleStage(GameEntity& entity, const BattleStage& stage) override;
    // The state of a model's animator that shows the action.
    static std::string StateOf(ActionEnum action);

protected:
    // One of the two: a hero's graph, or a baked soldier's clips.
    Handle<CharacterGraphAnimator> graph_;
    Handle<AnimMapBasedAnimator> baked_;
    Ref<GameEntity> gameEntity_;
};

class SoldierView final : public BaseViewCharacter, public IStatusListener {
public:
    void SetGameEntity(GameEntity& entity) override;
    void OnStatus(GameEntity& entity, const wire::StatusEnum& status) override;
};

class HeroView final : public BaseViewCharacter,
                       public IHpDeltaListener,
                       public IEnergyListener,
                       public IViewNeedGameDeltaTime,
                       public ICurrentHeroSkillListener,
                       public IStatusListener {
public:
    void SetGameEntity(GameEntity& entity) override;
    void OnHpDelta(GameEntity& entity, const std::int64_t& delta, const int& kind) override;
    void OnEnergy(GameEntity& entity, const float& energy) override;
    void OnGameTimeUpdate(float deltaGameTime) override;
    void OnCurrentHeroSkill(GameEntity& entity, const int& skillId,
                            const float& skillTime) override;
    void OnStatus(GameEntity& entity, const wire::StatusEnum& status) override;
    // The share of a charge that `seconds` make of a charge of `forwardroll` milliseconds; a
    // charge of no length is full.
    static float ChargingProgress(float seconds, int forwardroll);
    // The words a hero says as it casts its skill.
    static std::string SkillTalkOf(const GameEntity& hero, BattleMode mode);

    Handle<HeroStatusIndicator> StatusIndicator() const { return statusIndicator_; }
    Handle<HeroSkillIndicator> SkillIndicator() const { return skillIndicator_; }

protected:
    void OnDestroy() override;

private:
    Handle<GameplayHud> hud_;
    Handle<HeroStatusIndicator> statusIndicator_;
    Handle<HeroSkillIndicator> skillIndicator_;
    int heroActiveSkillId_ = 0;
    Ref<tables::SkillConifgDefine> skillConfig_;
    float curChargingGameTime_ = 0;
    bool isCharging_ = false;
};

// The invisible view of a formation: its damage numbers, misses and tally row.
class FormationView final : public Component,
                            public IGameEntityHandler,
                            public IHpDeltaListener,
                            public IMissFlagListener,
                            public IBattleStageListener,
                            public IDamageCountListener {
public:
    void SetGameEntity(GameEntity& entity) override;
    void OnHpDelta(GameEntity& entity, const std::int64_t& delta, const int& kind) override;
    void OnMissFlag(GameEntity& entity, const bool& isMiss) override;
    void OnBattleStage(GameEntity& entity, const BattleStage& stage) override;
    void OnDamageCount(GameEntity& entity, const std::int64_t& attack,
                       const std::int64_t& skill) override;

protected:
    void OnDestroy() override { hud_ = nullptr; }

private:
    Ref<GameEntity> entity_;
    Handle<GameplayHud> hud_;
};

}  // namespace r47::battle
