// Turns the player's selections on the board into orders for one unit at a time: an own unit
// that may act shows its move range, targets and buttons; a second selection picks where it goes
// or, after the attack button, what it strikes. Orders go to the server, whose actions come back
// through the playback.
#pragma once

#include "base/base.h"

namespace r47 {

struct WarTerrain;
class WarTerrainItem;

namespace wire {
struct GodsWarArea;
}

class WarSelectManager : public Object {
public:
    enum class State { None = 0, MoveSelect = 1, AttackSelect = 2 };

    // The buttons of each step, as the button bar's masks.
    static constexpr int MaskNone = 0;
    static constexpr int MaskCancel = 4;
    static constexpr int MaskIdle = 14;
    static constexpr int MaskIdleWithTargets = 46;
    static constexpr int MaskDestination = 69;

    Handle<WarTerrainItem> currentItem;
    // None while the unit stays where it is.
    Handle<WarTerrainItem> moveItem;
    Handle<WarTerrainItem> attackItem;
    State selectState = State::None;
    List<Ref<WarTerrain>> rangeMove;
    List<Ref<WarTerrain>> rangeAttack;
    List<Ref<WarTerrain>> rangeAttackIcon;

    void Select(const Handle<WarTerrainItem>& warTerrainItem);
    void AttackClick(bool night);
    void RestClick(bool night);
    void NextClick();
    void CancleClick();
    void CancleAll();
    void UnSelect(const Handle<WarTerrainItem>&) {}
    void Press(const Handle<WarTerrainItem>&) {}
    void UnPress(const Handle<WarTerrainItem>&) {}

    bool IsSelectItemCanAction(const Ref<WarTerrain>& warTerrain) const;
    bool CanTerrainMoveTo(const Ref<WarTerrain>& warTerrain) const;
    bool IsTerrainCanAttack(const Ref<WarTerrain>& warTerrain) const;
    List<Ref<WarTerrain>> GetPathListMove(const Ref<WarTerrain>& warTerrain) const;
    List<Ref<WarTerrain>> GetPathListAttack(const Ref<WarTerrain>& warTerrain) const;

    // An order is on its way: the order buttons wait for its answer.
    bool IsOrdering() const { return ordering_; }
    // The mask of the orders that the last step offered.
    int ShownButtons() const { return shownButtons_; }

    void ShowBuff(const WarTerrainItem& cell);
    void NoneStateAction(const Handle<WarTerrainItem>& cell);
    void MoveStateAction(const Handle<WarTerrainItem>& cell);
    void AttackStateAction(const Handle<WarTerrainItem>& cell);
    void Attack();
    void CancleAttack();
    void SetBtnState(int state, bool target, bool move);
    void SetMoveRange(const WarTerrainItem& cell);
    void CreateRangeMove();
    void SetRangeAttack(const WarTerrainItem& cell);
    void CreateRangeAttack();
    void SetRangeAttackIcon(const List<Ref<WarTerrain>>& attackRange);
    void CreateRangeAttackIcon(bool playAnimation);
    void CreatePathLine(const WarTerrainItem& cell);
    void SetCurrentItem(const Handle<WarTerrainItem>& cell) { currentItem = cell; }
    void SetMoveItem(const Handle<WarTerrainItem>& cell) { moveItem = cell; }
    void SetLastUnSelected();
    void SetCurrentSelected();
    void ReleaseRangeMove();
    void ReleaseRangeAttack();
    void ReleaseRangeAttackIcon();
    void ReleasePathLine();
    void ReleaseAllRange();
    void ReleaseAllItem();

private:
    Task<> AttackTask(int curId, int x, int y, int tarId);
    Task<> OrderTask(int curId, int x, int y, int oper);
    // The unit standing on a cell, among the living.
    static Ref<wire::GodsWarArea> AreaOn(const Ref<WarTerrain>& warTerrain);
    static Ref<wire::GodsWarArea> AreaOn(const Handle<WarTerrainItem>& cell);

    bool ordering_ = false;
    int shownButtons_ = MaskNone;
};

}  // namespace r47
