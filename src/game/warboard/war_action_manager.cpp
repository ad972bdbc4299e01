/*
 * Update drives the playback: while nothing is working it takes the next action from the manager,
 * gives it a serial number and starts the one show that fits it. Each show ends in a completion
 * bound to that action and serial, which files the data where that is still due and lets Update go
 * on a frame later. A time limit in Update frees the loop when a completion is late, and the
 * serial keeps the late one from disturbing its successor. The round events run beside this and
 * hold back the unit selection until the banner is over.
 */
#include "game/warboard/war_action_manager.h"

#include "app/manager_registry.h"
#include "engine/animation/tween.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/warboard/board/war_charactor.h"
#include "game/warboard/board/war_effects.h"
#include "game/warboard/board/war_fog_manager.h"
#include "game/warboard/board/war_loading_manager.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/board/war_terrain_item.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/war_map_buff_manager.h"
#include "game/warboard/war_map_data.h"

namespace r47 {

R47_COMPONENT(WarActionManager, Component);

namespace {

// The enemy's banner is brief and stays up until the next one.
constexpr float EnemyRoundBannerSeconds = 2.0F / 3.0F;
constexpr float BattleResultSeconds = 2.0F;
constexpr float EffectActionSeconds = 1.0F;

Handle<GodsWarInstance> Board() { return GodsWarInstance::Instance(); }

// A non-null result also proves that the board exists. FocusOnActor, PlayMove, ShowEffect and
// FloatNumber rely on this when they use the board without testing it.
Handle<WarCharactorItem> UnitItem(int areaId) {
    const Handle<GodsWarInstance> board = Board();
    return board && board->CharactorManager ? board->CharactorManager->GetCharItem(areaId)
                                            : nullptr;
}

// Every army but the lord's own counts as an enemy here, and a missing area does not.
bool IsEnemy(const Ref<wire::GodsWarArea>& area) {
    return area && area->armyType != GodsWarUtil::ARMY_SELF;
}

}  // namespace

Handle<Tween> WarMoveSequence::MoveTransform(const Handle<Node>& trans,
                                             const List<Ref<wire::GodsWarPoint>>& path,
                                             Action<> OnComplete) {
    return LocationMove(trans, GetPathNodes(path), std::move(OnComplete));
}

Handle<Tween> WarMoveSequence::MoveTransform(const Handle<Node>& trans,
                                             const List<Ref<WarTerrain>>& path,
                                             Action<> OnComplete) {
    return LocationMove(trans, path.Select([](const Ref<WarTerrain>& cell) {
        return GodsWarUtil::ToVector2(cell);
    }),
                        std::move(OnComplete));
}

List<Vector2> WarMoveSequence::GetPathNodes(const List<Ref<wire::GodsWarPoint>>& path) {
    List<Vector2> nodes;
    // Empty points are dropped, so the walk goes straight from the point before to the point
    // after.
    for (const Ref<wire::GodsWarPoint>& point : path) {
        if (point) {
            nodes.Add(GodsWarUtil::ToVector2(Location(point->x, point->y)));
        }
    }
    return nodes;
}

Handle<Tween> WarMoveSequence::LocationMove(const Handle<Node>& trans,
                                            const List<Vector2>& pathNodes, Action<> OnComplete) {
    // Here the completion runs before this call returns, so a caller must have its own state in
    // place beforehand.
    if (pathNodes.Count() < 2) {
        if (OnComplete) {
            OnComplete();
        }
        return nullptr;
    }
    List<Handle<Tween>> steps;
    // A path of n points gives n - 1 steps. The first point only sets the length of the first
    // step, as each tween is given just its end position.
    for (int i = 1; i < pathNodes.Count(); ++i) {
        steps.Add(GetTween(trans, pathNodes[i - 1], pathNodes[i]));
    }
    return Tweens::Sequence(trans, steps)->OnComplete(std::move(OnComplete));
}

Handle<Tween> WarMoveSequence::GetTween(const Handle<Node>& trans, Vector2 start, Vector2 tar) {
    // The time follows the distance, so a longer step takes longer at the same pace. Linear easing
    // keeps the unit from slowing down at every cell.
    const float seconds = glm::distance(start, tar) / GodsWarUtil::SPEED;
    return Tweens::LocalMove(trans, Vector3(tar.x, tar.y, 0), seconds)->SetEase(Ease::Linear);
}

void WarActionManager::Awake() { manager = FindManager<GodsWarManager>(); }

void WarActionManager::OnEnable() {
    if (manager) {
        Listen(manager->OnWarRoundChange, &WarActionManager::OnRoundChange);
        Listen(manager->OnWarRoundEnd, &WarActionManager::OnRoundEnd);
    }
}

void WarActionManager::Update() {
    // While playback is held, no action is taken and the time limit of a running one does not
    // advance.
    if (isStop || !manager) {
        return;
    }
    if (isAreaWorking) {
        // The time limit: after ACTION_WAIT_TIME without a completion the loop is free again. The
        // serial stays the same until another action is taken, so a late completion can still
        // finish normally if none has been.
        lastWorkingStartTime += Time::DeltaTime();
        if (lastWorkingStartTime >= GodsWarUtil::ACTION_WAIT_TIME) {
            isAreaWorking = false;
        }
        return;
    }
    if (!manager->IsActionComplete()) {
        // All of this is set before the show starts. Completion captures currentAction and
        // serial_, and for a missing unit or a short path it runs inside PlayCurrentAction, where
        // a later assignment would undo its work.
        isAreaWorking = true;
        lastWorkingStartTime = 0;
        currentAction = manager->GetNextAction();
        ++serial_;
        PlayCurrentAction();
        return;
    }
    // Reached only when no action is waiting, so a selection never gets ahead of the playback.
    if (!isLoadingAnimation && manager->IsSelfRound() && !isSelectNext) {
        SelectNext();
        // Set even when SelectNext found nothing to select, so the search is not repeated each
        // frame. The next completion or the end of the round clears it.
        isSelectNext = true;
    }
}

void WarActionManager::PlayCurrentAction() {
    // A copy, because a completion may run before this function returns and sets currentAction to
    // null.
    const Ref<wire::GodsWarAction> action = currentAction;
    if (!action) {
        isAreaWorking = false;
        return;
    }
    isSelectNext = true;
    FocusOnActor(action);
    // Only the first part present is shown. An action with both a move and a battle result shows
    // the walk alone, while UpdateData still receives the whole action.
    if (!GodsWarUtil::IsNull(action->moveInfo)) {
        PlayMove(action);
    } else if (!GodsWarUtil::IsNull(action->battleResult)) {
        PlayBattleResult(action);
    } else if (!GodsWarUtil::IsNull(action->addSold)) {
        PlayAddSold(action);
    } else if (!GodsWarUtil::IsNull(action->attInfo)) {
        PlayNightAttack(action);
    } else {
        // With nothing to show, the action is still filed, at once.
        Completion(true)();
    }
}

void WarActionManager::FocusOnActor(const Ref<wire::GodsWarAction>& action) {
    // On the lord's own turn, played by hand, the camera is left to the player. On other turns and
    // in auto battle it goes to the acting unit, unless the manager's own record of its area says
    // that it is an enemy.
    if ((manager->IsSelfRound() && !manager->IsAutoBattle()) || !action->att) {
        return;
    }
    const Handle<WarCharactorItem> item = UnitItem(action->att->id);
    const Ref<wire::GodsWarArea> area = manager->GetNormalAreaById(action->att->id);
    const Handle<GodsWarInstance> board = Board();
    if (item && area && area->armyType != GodsWarUtil::ARMY_ENEMY && board->CameraManager) {
        board->CameraManager->CenterToSelected(item->node(), true, true);
    }
}

void WarActionManager::PlayMove(const Ref<wire::GodsWarAction>& action) {
    const Handle<WarCharactorItem> item = action->att ? UnitItem(action->att->id) : nullptr;
    // Without a unit there is no walk, but the completion must still run, or the areas would not
    // be filed and the loop would wait for its time limit.
    if (!item) {
        Completion(true)();
        return;
    }
    const Handle<GodsWarInstance> board = Board();
    // The path's cells are lit before the walk begins, because the completion updates the fog and
    // can run inside MoveTransform when the path is short.
    if (action->att->armyType == GodsWarUtil::ARMY_SELF && board->FogManager) {
        for (const Ref<wire::GodsWarPoint>& point : action->moveInfo->movePath) {
            if (point) {
                board->FogManager->AddLightRange(Location(point->x, point->y));
            }
        }
    }
    WarMoveSequence::MoveTransform(item->node(), action->moveInfo->movePath, Completion(true));
}

void WarActionManager::PlayBattleResult(const Ref<wire::GodsWarAction>& action) {
    // The completion gets false because the data is filed below, while the numbers are still
    // floating, and must not be filed a second time at the end.
    Tweens::DelayedCall(BattleResultSeconds, Completion(false));
    // The numbers take their positions from the unit items, so they are placed before UpdateData
    // updates the units.
    FloatNumber(action->battleResult->att, IsEnemy(action->att), false);
    FloatNumber(action->battleResult->def, IsEnemy(action->def), false);
    const Handle<GodsWarInstance> board = Board();
    for (const Handle<Node>& mark : attackTempList) {
        if (board && board->EffectManager) {
            board->EffectManager->ReleaseEffect(mark);
        }
    }
    // The list is emptied even when there was no effect manager to release the marks, so no old
    // handle is released later.
    attackTempList.Clear();
    if (!isStop) {
        UpdateData(action);
    }
}

void WarActionManager::PlayAddSold(const Ref<wire::GodsWarAction>& action) {
    Tweens::DelayedCall(EffectActionSeconds, Completion(true));
    // The side shown with the number is the attacker's when the action has one, otherwise the
    // defender's.
    const bool enemy = action->att ? IsEnemy(action->att) : IsEnemy(action->def);
    ShowEffect(action->addSold->id, WarEffectType::AddHp, GodsWarUtil::RECOVER_EFFECT_DURATION);
    FloatNumber(action->addSold, enemy, true);
}

void WarActionManager::PlayNightAttack(const Ref<wire::GodsWarAction>& action) {
    Tweens::DelayedCall(EffectActionSeconds, Completion(true));
    const WarEffectType mark = action->attInfo->attType == GodsWarUtil::BATTLE_INFO_NIGHT_ATTACK
                                   ? WarEffectType::NightAttack
                                   : WarEffectType::Attack;
    // Both units get the same mark. A unit that is not on the board yields null and is not kept,
    // so PlayBattleResult receives only marks that were made.
    for (const int id : {action->attInfo->attNight, action->attInfo->defNight}) {
        if (const Handle<Node> effect = ShowEffect(id, mark, 0)) {
            attackTempList.Add(effect);
        }
    }
}

Handle<Node> WarActionManager::ShowEffect(int areaId, WarEffectType type, float duration) {
    const Handle<WarCharactorItem> item = UnitItem(areaId);
    const Handle<GodsWarInstance> board = Board();
    if (!item || !board->EffectManager) {
        return nullptr;
    }
    return board->EffectManager->CreateEffect(type, item->node()->LocalPosition(), duration);
}

void WarActionManager::FloatNumber(const Ref<wire::GodsWarBattleInfo>& info, bool isEnemy,
                                   bool heal) {
    if (GodsWarUtil::IsNull(info)) {
        return;
    }
    const Handle<WarCharactorItem> item = UnitItem(info->id);
    const Handle<GodsWarInstance> board = Board();
    if (!item || !board->DamageManager) {
        return;
    }
    // Hero and soldier changes are added before the sign is dropped: -120 and -30 give 150, shown
    // as 150 for healing and as -150 for damage.
    const int amount = std::abs(info->heroHpHurt + info->soldNumHurt);
    const Vector3 at = item->node()->LocalPosition() + Vector3(GodsWarUtil::EFFECT_OFFSET_POS.x,
                                                               GodsWarUtil::EFFECT_OFFSET_POS.y, 0);
    board->DamageManager->ShowData(heal ? amount : -amount, at, isEnemy, heal);
}

// Action and serial are captured when this is called, not when the callback runs, so it must be
// called while its action is the current one.
Action<> WarActionManager::Completion(bool updateData) {
    return {this, [this, action = currentAction, serial = serial_, updateData] {
                OnCurrentActionComplete(action, serial, updateData);
            }};
}

// The serial is taken by value because it is read again after the wait, when the caller's frame is
// gone.
Task<> WarActionManager::OnCurrentActionComplete(Ref<wire::GodsWarAction> action, int serial,
                                                 bool updateData) {
    if (updateData && !isStop) {
        UpdateData(action);
        UpdateMapBuff();
    }
    // One that was given up while it played: its areas are filed, and the action that plays now
    // is left to its own completion.
    if (serial != serial_) {
        co_return;
    }
    isSelectNext = false;
    currentAction = nullptr;
    // isAreaWorking stays true through this wait, so the next action starts in a later frame than
    // the one in which this one ended.
    co_await Wait::NextFrame(Handle<Component>(this));
    // Checked again because the time limit may have let Update take another action during the
    // wait. Clearing the flag then would start a third on top of it.
    if (serial == serial_) {
        isAreaWorking = false;
    }
}

void WarActionManager::UpdateData(const Ref<wire::GodsWarAction>& action) {
    const Handle<GodsWarInstance> board = Board();
    if (board && board->FogManager) {
        board->FogManager->UpdateFog();
    }
    // The order matters: UpdateAreaDataToMap reads the areas that this call files, so running it
    // first would mark the cells with the armies from before the action.
    manager->UpdateAreaToDictionary(action);
    if (board && board->DataManager) {
        board->DataManager->UpdateAreaDataToMap();
    }
    if (board && board->CharactorManager) {
        board->CharactorManager->UpdateAllCharator();
    }
}

// Can be called after any action at little cost, because UpdateBuff returns at once unless the
// manager has marked the buffs as changed.
void WarActionManager::UpdateMapBuff() {
    const Handle<GodsWarInstance> board = Board();
    if (board && board->MapBuffManager) {
        board->MapBuffManager->UpdateBuff(manager->godsWarBuffs);
    }
}

void WarActionManager::SelectNext() {
    if (!manager->IsSelfRound() || manager->IsAutoBattle()) {
        return;
    }
    // No area means that there is nothing to select, and both the selection and the camera stay as
    // they are.
    const Ref<wire::GodsWarArea> area = manager->GetCanActionArea();
    const Handle<GodsWarInstance> board = Board();
    if (!area || !area->currPoint || !board || !board->TerrainManager) {
        return;
    }
    const Handle<WarTerrainItem> cell = board->TerrainManager->GetWarTerrainItem(
        GodsWarUtil::GodsWarPointToIntId(*area->currPoint));
    if (!cell) {
        return;
    }
    if (board->SelectManager) {
        board->SelectManager->Select(cell);
    }
    if (board->CameraManager) {
        board->CameraManager->CenterToSelected(cell->node(), true, true);
    }
}

void WarActionManager::OnRoundEnd(const Ref<wire::SC_GodsWarAddRound>& /*data*/) {
    // Set before StartNewRound, so that a round change raised during that call could clear it and
    // not have it set again afterwards. Clearing isSelectNext lets the new turn make its own
    // selection once the banner is over.
    isLoadingAnimation = true;
    isSelectNext = false;
    manager->StartNewRound();
}

void WarActionManager::OnRoundChange(const Ref<wire::SC_GodsWarInfo>& /*data*/) {
    UpdateMapBuff();
    const Handle<GodsWarInstance> board = Board();
    if (board && board->CharactorManager) {
        board->CharactorManager->UpdateAllCharator();
    }
    // Without a banner no callback will come, so the flag is cleared here. Left set, it would
    // block the selection for the whole turn.
    if (!board || !board->LoadingManager) {
        isLoadingAnimation = false;
        return;
    }
    const bool own = manager->IsSelfRound();
    board->LoadingManager->ShowData(manager->warInfo,
                                    own ? GodsWarUtil::ROUNG_CHANGE_TIME : EnemyRoundBannerSeconds,
                                    {this,
                                     [this] {
                                         isLoadingAnimation = false;
                                         // The board is looked up again because this runs when the
                                         // banner ends, and the board may be gone by then.
                                         const Handle<GodsWarInstance> live = Board();
                                         if (live && live->FogManager) {
                                             live->FogManager->UpdateFog();
                                         }
                                     }},
                                    own);
}

}  // namespace r47
