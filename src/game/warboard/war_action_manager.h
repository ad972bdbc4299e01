// The playback of the server's board actions, one at a time in arrival order: a unit walks its
// path, damage and healing float over the units, night-attack marks come and go, and once an
// action has been played its areas become the mirror's and the board is redrawn. On the lord's own
// turn it selects the next unit that can still act; at each end of turn it confirms the turn, and
// at each new round it shows the round banner.
#pragma once

#include "engine/scene/component.h"
#include "game/warboard/gods_war_util.h"

namespace r47 {

class GodsWarManager;
class Tween;

namespace WarMoveSequence {

// The walk of a scene object through the cells of a path, started at once; `OnComplete` runs at
// its end, at once for a path of fewer than two cells.
Handle<Tween> MoveTransform(const Handle<Node>& trans, const List<Ref<wire::GodsWarPoint>>& path,
                            Action<> OnComplete);
Handle<Tween> MoveTransform(const Handle<Node>& trans, const List<Ref<WarTerrain>>& path,
                            Action<> OnComplete);
List<Vector2> GetPathNodes(const List<Ref<wire::GodsWarPoint>>& path);
Handle<Tween> LocationMove(const Handle<Node>& trans, const List<Vector2>& pathNodes,
                           Action<> OnComplete);
// One step, at the walking speed.
Handle<Tween> GetTween(const Handle<Node>& trans, Vector2 start, Vector2 tar);

}  // namespace WarMoveSequence

class WarActionManager : public Component {
public:
    // Lets the playback run; the board window calls it when its opening banner is over.
    void StartAction() { isStop = false; }
    // Holds it, while a board is prepared and from the chapter's end on.
    void StopAction() { isStop = true; }

    Ref<wire::GodsWarAction> currentAction;
    bool isAreaWorking = false;
    Handle<GodsWarManager> manager;
    bool isStop = false;
    // A turn has ended and the next round banner has not finished.
    bool isLoadingAnimation = false;
    // No unit is to be selected now: an action plays, or the selection has been made.
    bool isSelectNext = false;
    // Seconds that the current action has played.
    float lastWorkingStartTime = 0;
    // The marks of night attacks, kept until the next battle result.
    List<Handle<Node>> attackTempList;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void PlayCurrentAction();
    void FocusOnActor(const Ref<wire::GodsWarAction>& action);
    void PlayMove(const Ref<wire::GodsWarAction>& action);
    void PlayBattleResult(const Ref<wire::GodsWarAction>& action);
    void PlayAddSold(const Ref<wire::GodsWarAction>& action);
    void PlayNightAttack(const Ref<wire::GodsWarAction>& action);
    Handle<Node> ShowEffect(int areaId, WarEffectType type, float duration);
    void FloatNumber(const Ref<wire::GodsWarBattleInfo>& info, bool isEnemy, bool heal);
    // The completion of the action that played as `serial`.
    Action<> Completion(bool updateData);
    Task<> OnCurrentActionComplete(Ref<wire::GodsWarAction> action, int serial, bool updateData);
    void UpdateData(const Ref<wire::GodsWarAction>& action);
    void UpdateMapBuff();
    void SelectNext();
    void OnRoundEnd(const Ref<wire::SC_GodsWarAddRound>& data);
    void OnRoundChange(const Ref<wire::SC_GodsWarInfo>& data);

    // Numbers the actions taken, so that a completion finds its own.
    int serial_ = 0;
};

}  // namespace r47
