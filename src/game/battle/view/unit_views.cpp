/*
 * Binds the views of units, effects and formations to their battle entities and turns entity
 * events into motion, animation, sound and hud output. SetGameEntity is the entry point: it
 * subscribes the view as a listener, and from then on the On... handlers do the work, with derived
 * views calling the base binding before adding their own listeners. Positions and turns pass
 * through GameplayContext's correction before they reach a node. Heroes and formations also feed
 * the GameplayHud, and go on without it if the window is not found. At the end of a battle winning
 * units play their win action, while the others run for a withdraw point.
 */
#include "game/battle/view/unit_views.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader_extension.h"
#include "core/audio_manager.h"
#include "core/random_utils.h"
#include "core/transf_utils.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/models/model.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/battle_systems.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/scene/graphics_init.h"
#include "game/battle/view/camera_effects.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {

R47_COMPONENT(TransformListener, Component);
R47_COMPONENT(BaseViewCharacter, TransformListener);
R47_COMPONENT(SoldierView, BaseViewCharacter);
R47_COMPONENT(HeroView, BaseViewCharacter);
R47_COMPONENT(FormationView, Component);
R47_COMPONENT(BattleEffect, TransformListener, Optional(AngleRotator, Config));
R47_COMPONENT(ArrowFire, Component, Fields(Target));

// Subscribes first, then replays the position and direction the entity already has, so that the
// node does not wait for the next change to take its place. Scale and the active state are not
// replayed; they apply only once their events come.
void TransformListener::SetGameEntity(GameEntity& entity) {
    entity.AddPositionListener(Handle<IPositionListener>(this));
    entity.AddDirListener(Handle<IDirListener>(this));
    entity.AddScaleListener(Handle<IScaleListener>(this));
    entity.AddSetActiveSceneObjectListener(Handle<ISetActiveSceneObjectListener>(this));
    if (entity.hasPosition()) {
        OnPosition(entity, entity.position().Pos);
    }
    if (entity.hasDir()) {
        OnDir(entity, entity.dir().Angle);
    }
}

// Ignores the position in the event and asks for the entity's corrected one, so the replay at
// binding and the later events place the node in the same way.
void TransformListener::OnPosition(GameEntity& entity, const Vector3&) {
    node()->SetLocalPosition(GameplayContext::GetCorrectedPosition(entity));
}

void TransformListener::OnDir(GameEntity& entity, const float&) {
    node()->SetLocalRotation(
        TransfUtils::ToQuaterY(GameplayContext::GetCorrectedDir(entity), true));
}

void TransformListener::OnScale(GameEntity&, const Vector3& scale) { node()->SetLocalScale(scale); }

void TransformListener::OnSetActiveSceneObject(GameEntity&, const bool& active) {
    node()->SetActive(active);
}

// Collects the particle systems once; those added under the node later do not follow the effect
// speed.
void BattleEffect::Awake() {
    particleSystems_ = node()->GetComponentsInChildren<ParticleSystem>(Search::All);
}

// Config must be set before this call. The check comes ahead of the subscriptions, so an effect
// without a configuration throws and leaves no listener behind on the entity.
void BattleEffect::SetGameEntity(GameEntity& entity) {
    if (!Config) {
        throw Error(node()->name + " battle effect config == null");
    }
    TransformListener::SetGameEntity(entity);
    entity.AddCastAngleListener(Handle<ICastAngleListener>(this));
    entity.AddActionEffectSpeedListener(Handle<IActionEffectSpeedListener>(this));
    // Both branches write a scale, so an instance that is bound again loses the scale of its last
    // binding. In a formation only x and z change; the height stays at 1.
    node()->SetLocalScale(entity.isEffectInFormation()
                              ? Vector3(Config->ScaleInFormation, 1, Config->ScaleInFormation)
                              : Vector3(1));
    if (!Config->Sound.empty()) {
        AudioManager::PlaySound(Config->Sound, false);
    }
    if (AngleRotator) {
        const auto turn = [](bool random) {
            return random ? static_cast<float>(RandomUtils::RandomInt(0, 360)) : 0.0F;
        };
        // An axis that is not random is set to 0 and does not keep its old angle: with only
        // RandomYRotate on and a draw of 90, the angles become (0, 90, 0).
        AngleRotator->SetLocalEulerAngles(Vector3(
            turn(Config->RandomXRotate), turn(Config->RandomYRotate), turn(Config->RandomZRotate)));
    }
}

// Replaces the whole local rotation, so the first cast angle also wipes out a random turn given at
// binding.
void BattleEffect::OnCastAngle(GameEntity&, const float& angle) {
    if (AngleRotator) {
        AngleRotator->SetLocalRotation(TransfUtils::ToQuaterX(angle, true));
    }
}

void BattleEffect::OnActionEffectSpeed(GameEntity&, const float& Speed) {
    for (const Handle<ParticleSystem>& particles : particleSystems_) {
        if (particles) {
            particles->simulationSpeed = Speed;
        }
    }
}

bool ArrowFire::Enabled() { return GraphicsInit::ArrowFireEnabled(); }

// The setting is read again at each enable, so a change of graphics shows on an arrow the next
// time it is enabled.
void ArrowFire::OnEnable() {
    if (Target) {
        Target->SetActive(Enabled());
    }
}

// Finds the animator at the first binding and keeps it for later ones. The lookup yields one
// interface, and the two casts sort it into graph_ or baked_; if both stay empty, the binding
// throws before any listener is added.
void BaseViewCharacter::SetGameEntity(GameEntity& entity) {
    // The animator first: a view without one takes no listeners that would fail on every action.
    if (!graph_ && !baked_) {
        if (IGameplayAnimator* animator = FindOrAddGameplayAnimator(node())) {
            graph_ =
                Handle<CharacterGraphAnimator>(dynamic_cast<CharacterGraphAnimator*>(animator));
            baked_ = Handle<AnimMapBasedAnimator>(dynamic_cast<AnimMapBasedAnimator*>(animator));
        }
        // A baked animator without its baked data counts as none, so the check below refuses the
        // binding.
        if (baked_ && !baked_->IsBaked()) {
            baked_ = nullptr;
        }
    }
    if (!graph_ && !baked_) {
        throw Error(Format("IGameplayAnimator not found in {0}", node()->name));
    }
    // Passed again at each binding, as the controller of the moment owns the pool; without a
    // controller the animator gets null.
    if (baked_) {
        const Handle<GameplayController> controller = GameplayController::Instance();
        baked_->SetMaterialPool(controller ? &controller->GetMaterialPool() : nullptr);
    }
    TransformListener::SetGameEntity(entity);
    // OnBattleStage is subscribed on the stage's entity, not on the unit's, so this reference is
    // its only way back to the unit. It is set before both of the listeners below are added.
    gameEntity_ = Ref<GameEntity>(&entity);
    if (GameEntity* stage = GameplayContext::Game().battleStageEntity()) {
        stage->AddBattleStageListener(Handle<IBattleStageListener>(this));
    }
    entity.AddCurActionListener(Handle<ICurActionListener>(this));
}

std::string BaseViewCharacter::StateOf(ActionEnum action) { return ActionName(action); }

// A baked model plays its clip over a span of game time, taken from the entity's play info if
// there is any. A graph is only told the action here; HeroView moves it on with the game time. In
// both cases None pauses.
void BaseViewCharacter::OnCurAction(GameEntity&, const ActionEnum& action,
                                    const ActionPlayPriority&, const bool&) {
    if (baked_) {
        if (action == ActionEnum::None) {
            baked_->PauseAnimation();
        } else if (gameEntity_ && gameEntity_->hasActionPlayInfo()) {
            baked_->PlayAnimation(action, gameEntity_->actionPlayInfo().StartTime,
                                  gameEntity_->actionPlayInfo().EndTime);
        } else {
            baked_->PlayAnimation(action, GameplayContext::GameTime(), 60000);
        }
        return;
    }
    if (!graph_) {
        return;
    }
    if (action == ActionEnum::None) {
        graph_->PauseAnimation();
    } else {
        graph_->PlayAnimation(action);
    }
}

// Acts only once the stage is End, the game end data is present and the unit is still enabled.
// Winners get the win action; the others are flagged, told to run and, if there is a point to go
// to, sent there.
void BaseViewCharacter::OnBattleStage(GameEntity&, const BattleStage& stage) {
    GameContext& game = GameplayContext::Game();
    if (stage != BattleStage::End || !game.hasGameEnd() || !gameEntity_ ||
        !gameEntity_->isEnabled()) {
        return;
    }
    GameEntity& self = *gameEntity_;
    // The flag is set below on the first withdrawal, so a repeated event neither restarts the run
    // nor picks another point.
    if (self.isFormationChildRemoveFlag()) {
        return;
    }
    const Ref<wire::GameEndEvent> end = game.gameEnd().GameEnd;
    // An end without its event data falls through to the withdrawal, as no winner can be told from
    // it.
    if (end && GameplayContext::IsWinner(self, end->winer)) {
        ActionExtension::SetActionInHierarchy(self, ActionEnum::Win, ActionPlayPriority::Status,
                                              false, false);
        return;
    }
    self.isFormationChildRemoveFlag(true);
    ActionExtension::SetActionInHierarchy(self, ActionEnum::Run, ActionPlayPriority::Status, false,
                                          false);
    const Handle<GameplayController> controller = GameplayController::Instance();
    if (!controller) {
        return;
    }
    const bool reversed = GameplayContext::IsReversePosition();
    const bool leftSide = self.hasGroupFlag() && self.groupFlag().GroupIndex == 0;
    // The side swaps when the view is reversed. Group 0 takes the left list normally (true !=
    // false) but the right one when reversed (true != true fails); group 1 when reversed takes the
    // left. A unit without a group flag is treated as not left.
    const List<Vector3>& points =
        leftSide != reversed ? controller->LeftWithdrawPosList : controller->RightWithdrawPosList;
    // Without points the unit still plays its run, but gets no target to move to. The test also
    // guards the random index below.
    if (points.IsEmpty()) {
        return;
    }
    Vector3 to = points[static_cast<int>(Random::Range(0, points.Count()))];
    // The entity's position is corrected again when OnPosition shows it, so in a reversed battle
    // the chosen point goes through the correction before it becomes a move target.
    if (reversed) {
        to = GameplayContext::GetCorrectedPosition(to.x, to.y, to.z);
    }
    self.ReplaceManualMovePos(to, GameplayConfig::Value().WithdrawRunSpeedPerSec);
}

void SoldierView::SetGameEntity(GameEntity& entity) {
    BaseViewCharacter::SetGameEntity(entity);
    entity.AddStatusListener(Handle<IStatusListener>(this));
}

// Instance() is used here without a test of its own, so the IsUpdating check has to stay in front
// of it.
void SoldierView::OnStatus(GameEntity&, const wire::StatusEnum& status) {
    if (status == wire::StatusEnum::SSkill && GameplayController::IsUpdating()) {
        GameplayController::Instance()->StartPlayFightingSound();
    }
}

// Health, energy and status are listened to on the hero's formation, while the cast skill and the
// game time belong to the hero's own entity. Without a formation only the base binding is done.
void HeroView::SetGameEntity(GameEntity& entity) {
    BaseViewCharacter::SetGameEntity(entity);
    GameEntity* formation = GameplayContext::GetFormationByReference(entity);
    if (!formation) {
        return;
    }
    formation->AddHpDeltaListener(Handle<IHpDeltaListener>(this));
    formation->AddEnergyListener(Handle<IEnergyListener>(this));
    formation->AddStatusListener(Handle<IStatusListener>(this));
    entity.AddCurrentHeroSkillListener(Handle<ICurrentHeroSkillListener>(this));
    // Enters the hero in the group that DelatGameTimeViewSystem walks, which is how
    // OnGameTimeUpdate gets called.
    entity.ReplaceViewNeedGameDeltaTime(Handle<IViewNeedGameDeltaTime>(this));
    hud_ = UIManager::Instance().FindWindow<GameplayHud>();
    // The state of an earlier binding is dropped here, before the early returns, so that an old
    // charge or skill indicator cannot carry over to this hero.
    isCharging_ = false;
    skillIndicator_ = nullptr;
    if (!hud_) {
        return;
    }
    const Ref<wire::ActorData> actor =
        formation->hasActor() ? formation->actor().ActorData : Ref<wire::ActorData>();
    const Ref<tables::HeroDefine> row =
        actor ? TabtoyLoaderExtension::ToHeroDefine.Find(actor->heroConfigId) : nullptr;
    statusIndicator_ = hud_->GetHeroStatusIndicator();
    if (statusIndicator_) {
        const GameplayConfig& config = GameplayConfig::Value();
        // A row of type 4 selects the boss offset; a hero whose row was not found gets the
        // ordinary one.
        statusIndicator_->SetWorldTarget(
            node(), row && row->type == 4 ? config.BossStatusBarOffset : config.StatusBarOffset);
        statusIndicator_->Init(entity);
    }
    heroActiveSkillId_ = actor ? actor->squareSkillId : 0;
    skillConfig_ = heroActiveSkillId_ != 0
                       ? TabtoyLoaderExtension::ToSkillConfig.Find(heroActiveSkillId_)
                       : nullptr;
    GameContext& game = GameplayContext::Game();
    // The skill indicator is only for the local player's own heroes with an active skill. An ally
    // led by another player stops here, with a status indicator but no skill indicator.
    if (GameplayContext::IsEnemy(entity) || heroActiveSkillId_ == 0 || !actor ||
        actor->masterId != game.myPlayerId().Id) {
        return;
    }
    skillIndicator_ = hud_->GetHeroSkillIndicator();
    if (skillIndicator_) {
        skillIndicator_->Init(entity);
        // Later values come through OnEnergy, so the indicator has to be given the present one, or
        // 0 if the formation has none.
        skillIndicator_->UpdateEnergy(formation->hasEnergy() ? formation->energy().Energy : 0);
        hud_->ExpandBottom();
    }
}

// The indicators were obtained from the hud and not from this node, so the view has to clear them
// itself.
void HeroView::OnDestroy() {
    hud_ = nullptr;
    if (statusIndicator_) {
        statusIndicator_->Clear();
    }
    if (skillIndicator_) {
        skillIndicator_->Clear();
    }
}

// Not capped at 1: 0.5 seconds of a 2000 millisecond charge give 0.25, but 3 seconds give 1.5.
float HeroView::ChargingProgress(float seconds, int forwardroll) {
    return forwardroll > 0 ? seconds * 1000 / static_cast<float>(forwardroll) : 1.0F;
}

// Shows the formation's present total and ignores the delta, so the bars do not add up errors; a
// formation without health reads as 0.
void HeroView::OnHpDelta(GameEntity& formation, const std::int64_t&, const int&) {
    const std::int64_t hp = formation.hasHp() ? formation.hp().Hp : 0;
    if (statusIndicator_) {
        statusIndicator_->UpdateHp(hp);
    }
    if (skillIndicator_) {
        skillIndicator_->UpdateHp(hp);
    }
}

void HeroView::OnEnergy(GameEntity&, const float& energy) {
    if (skillIndicator_) {
        skillIndicator_->UpdateEnergy(energy);
    }
}

void HeroView::OnGameTimeUpdate(float deltaGameTime) {
    // Nothing else moves a hero: it follows the game time at its action's speed.
    if (graph_ && gameEntity_ && gameEntity_->isEnabled()) {
        graph_->OnAnimationDeltaTime(deltaGameTime *
                                     GameplayContext::GetCurActionSpeed(*gameEntity_));
    }
    // Without the skill's row there is no charge to show.
    if (isCharging_ && skillConfig_ && statusIndicator_) {
        // The charge counts plain game time, without the action speed used above: a step of 0.1 at
        // speed 2 moves the animation by 0.2 but the charge by 0.1.
        curChargingGameTime_ += deltaGameTime;
        statusIndicator_->UpdateChargingProgress(
            ChargingProgress(curChargingGameTime_, skillConfig_->forwardroll));
    }
}

// Reacts only to entering or leaving the charge; other status changes return at once. The new
// state is stored before the indicator is tested, so it stays right even without one.
void HeroView::OnStatus(GameEntity&, const wire::StatusEnum& status) {
    const bool charging = status == wire::StatusEnum::SCharging;
    if (charging == isCharging_) {
        return;
    }
    isCharging_ = charging;
    if (!statusIndicator_) {
        return;
    }
    if (charging) {
        curChargingGameTime_ = 0;
        statusIndicator_->ShowChargingBar(true);
        return;
    }
    statusIndicator_->ShowChargingBar(false);
    // White marks a charge that led into the skill, red one that ended in another status.
    statusIndicator_->ShowChargingBarDisappearEffect(
        status == wire::StatusEnum::SSkill ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
}

// Outside the two tutorial cases this reads the talk component without a test, so the caller must
// check hasCurrentHeroSkillTalk first, as OnCurrentHeroSkill does. An empty model name is never
// compared, so it cannot match an empty id in the configuration.
std::string HeroView::SkillTalkOf(const GameEntity& hero, BattleMode mode) {
    // In the first battle two heroes speak the tutorial's own lines.
    if (mode == BattleMode::FirstTutorial && hero.hasCharacterModel()) {
        const GameplayConfig& config = GameplayConfig::Value();
        const std::string& model = hero.characterModel().ModelName;
        if (!model.empty() && model == config.FirstBattle_ThirdHeroId_1) {
            return Localized(config.FirstBattle_ThirdLanguageId_1);
        }
        if (!model.empty() && model == config.FirstBattle_ThirdHeroId_2) {
            return Localized(config.FirstBattle_ThirdLanguageId_2);
        }
    }
    return hero.currentHeroSkillTalk().talkContent;
}

// Skills other than the hero's active one pass without any show, and so do casts while the skill's
// row or the hud is missing, camera effects included.
void HeroView::OnCurrentHeroSkill(GameEntity& entity, const int& skillId, const float&) {
    if (skillId != heroActiveSkillId_ || !skillConfig_ || !hud_) {
        return;
    }
    hud_->RaiseSkillText(entity, Localized(skillConfig_->skillnameId));
    if (entity.hasCurrentHeroSkillTalk()) {
        const std::string talk = SkillTalkOf(entity, GameplayContext::Mode());
        if (!talk.empty()) {
            hud_->RaiseSkillTalk(entity, talk);
        }
    }
    // The camera moves only for top-level heroes that are not enemies, and to the corrected
    // position, which is where the node stands.
    if (!GameplayContext::IsEnemy(entity) && entity.isTopLevelHeroFlag()) {
        if (const Handle<GameplayController> controller = GameplayController::Instance()) {
            const Vector3 at = GameplayContext::GetCorrectedPosition(entity);
            if (controller->CameraTrans) {
                controller->CameraTrans->SetCameraFocus(at);
            }
            if (controller->CameraEffect) {
                controller->CameraEffect->RadialBlur(at);
            }
        }
    }
    if (skillIndicator_) {
        skillIndicator_->ShowReleaseEffect();
    }
}

// The hud must be found before the closing call with zeros, which puts the formation in the damage
// tally before any damage is done; OnDamageCount returns early without it.
void FormationView::SetGameEntity(GameEntity& entity) {
    hud_ = UIManager::Instance().FindWindow<GameplayHud>();
    entity_ = Ref<GameEntity>(&entity);
    entity.AddHpDeltaListener(Handle<IHpDeltaListener>(this));
    entity.AddMissFlagListener(Handle<IMissFlagListener>(this));
    entity.AddDamageCountListener(Handle<IDamageCountListener>(this));
    if (GameEntity* stage = GameplayContext::Game().battleStageEntity()) {
        stage->AddBattleStageListener(Handle<IBattleStageListener>(this));
    }
    OnDamageCount(entity, 0, 0);
}

// Needs the formation's hero and actor, as the row is keyed by the actor's id and described by the
// hero. A missing icon or name becomes empty text and a missing grade 0.
void FormationView::OnDamageCount(GameEntity& entity, const std::int64_t& attack,
                                  const std::int64_t& skill) {
    if (!hud_ || !entity.hasFormationChildren() || !entity.formationChildren().Hero ||
        !entity.hasActor()) {
        return;
    }
    const GameEntity& hero = *entity.formationChildren().Hero;
    hud_->ShowDamageCount(entity.actor().ActorId,
                          hero.hasHeroHead() ? hero.heroHead().headIcon : std::string(),
                          hero.hasHeroGrade() ? hero.heroGrade().grade : 0, attack, skill,
                          hero.hasHeroName() ? Localized(hero.heroName().heroName) : std::string(),
                          !GameplayContext::IsEnemy(entity));
}

void FormationView::OnHpDelta(GameEntity& entity, const std::int64_t& delta, const int& kind) {
    if (hud_) {
        hud_->RaiseHpDelta(entity, delta, kind);
    }
}

// The event also carries false, which must not raise a miss.
void FormationView::OnMissFlag(GameEntity& entity, const bool& isMiss) {
    if (hud_ && isMiss) {
        hud_->RaiseMiss(entity);
    }
}

// Drops the display commands of a formation that did not win. Unlike the unit views, it does
// nothing when the end data is missing.
void FormationView::OnBattleStage(GameEntity&, const BattleStage& stage) {
    GameContext& game = GameplayContext::Game();
    if (stage != BattleStage::End || !game.hasGameEnd() || !entity_ || !entity_->isEnabled()) {
        return;
    }
    const Ref<wire::GameEndEvent> end = game.gameEnd().GameEnd;
    if (end && !GameplayContext::IsWinner(*entity_, end->winer)) {
        DisplayCmdsProcessor::RemoveAllDisplayCmds(*entity_);
    }
}

}  // namespace r47::battle
