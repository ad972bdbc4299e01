/*
 * Runs the board's selection as a three-state machine: None picks a unit, MoveSelect a cell to go
 * to, AttackSelect a target. Select passes the chosen cell to the handler of the current state;
 * the handlers fill rangeMove, rangeAttack and rangeAttackIcon and draw from them, while
 * currentItem, moveItem and attackItem hold the choices until CancleAll drops them. Attack,
 * RestClick and NextClick turn those choices into an Oper call, and ordering_ holds back a second
 * order until the first is answered. The lists outlive the objects drawn from them, so a step back
 * can redraw without computing the ranges again.
 */
#include "game/warboard/board/war_select_manager.h"

#include "app/language_manager.h"
#include "game/warboard/board/war_board_items.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/board/war_terrain_item.h"
#include "game/warboard/board/war_time_manager.h"
#include "game/warboard/chapters/war_btn_manager.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/gods_war_util.h"
#include "game/warboard/war_map_data.h"
#include "game/warboard/war_range_manager.h"
#include "net/wire/warboard.h"
#include "texts/warboard_board.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_CLASS(WarSelectManager, Object);

namespace {

Handle<GodsWarInstance> Board() { return GodsWarInstance::Instance(); }

Handle<GodsWarManager> WarManager() { return FindManager<GodsWarManager>(); }

}  // namespace

Ref<wire::GodsWarArea> WarSelectManager::AreaOn(const Ref<WarTerrain>& warTerrain) {
    const Handle<GodsWarManager> manager = WarManager();
    return manager && warTerrain ? manager->GetWarAreaByTerrain(warTerrain) : nullptr;
}

Ref<wire::GodsWarArea> WarSelectManager::AreaOn(const Handle<WarTerrainItem>& cell) {
    return cell ? AreaOn(cell->warTerrain) : nullptr;
}

// Selecting.

void WarSelectManager::Select(const Handle<WarTerrainItem>& warTerrainItem) {
    if (!warTerrainItem || !warTerrainItem->warTerrain) {
        return;
    }
    // Comes before the round check, so that a cell's buffs can be looked at outside the player's
    // own round too.
    ShowBuff(*warTerrainItem);
    const Handle<GodsWarManager> manager = WarManager();
    if (!manager || !manager->IsSelfRound()) {
        return;
    }
    switch (selectState) {
    case State::None:
        NoneStateAction(warTerrainItem);
        break;
    case State::MoveSelect:
        MoveStateAction(warTerrainItem);
        break;
    case State::AttackSelect:
        AttackStateAction(warTerrainItem);
        break;
    }
}

void WarSelectManager::ShowBuff(const WarTerrainItem& cell) {
    const Handle<GodsWarInstance> board = Board();
    const Handle<GodsWarManager> manager = WarManager();
    if (!board || !board->BuffIconManager || !manager) {
        return;
    }
    // A unit's buffs take precedence over the cell's own: the map buff is looked up only when
    // nobody stands here, and an id of 0 stands for no buff at all.
    if (const Ref<wire::GodsWarArea> area = AreaOn(cell.warTerrain)) {
        board->BuffIconManager->ShowData(area);
        return;
    }
    const Ref<wire::GodsWarRefBuff> buff = manager->GetMapBuffByTerrain(cell.warTerrain);
    board->BuffIconManager->ShowData(buff ? buff->buffId : 0);
}

// An empty cell counts as able to act, so a true result alone does not mean that there is a unit;
// NoneStateAction checks the cell's ArmyType as well.
bool WarSelectManager::IsSelectItemCanAction(const Ref<WarTerrain>& warTerrain) const {
    const Ref<wire::GodsWarArea> area = AreaOn(warTerrain);
    const Handle<GodsWarManager> manager = WarManager();
    return !area || (manager && manager->CanAction(area));
}

// The first step, also used to start over on another own unit or after a destination is taken
// back. It leaves moveItem and the drawn ranges as they are, so a caller coming from MoveSelect
// has to clear them first.
void WarSelectManager::NoneStateAction(const Handle<WarTerrainItem>& cell) {
    const bool canAct = IsSelectItemCanAction(cell->warTerrain);
    // The old highlight goes before currentItem is replaced; afterwards the previous cell could no
    // longer be reached and would stay coloured.
    SetLastUnSelected();
    SetCurrentItem(cell);
    SetCurrentSelected();
    // Any other cell is only highlighted. selectState is not touched, so from None the next
    // selection is again a first one.
    if (cell->warTerrain->ArmyType != GodsWarUtil::ARMY_SELF || !canAct) {
        SetBtnState(MaskNone, true, false);
        return;
    }
    SetMoveRange(*cell);
    CreateRangeMove();
    SetRangeAttack(*cell);
    // The icons are drawn from rangeAttackIcon, which is filtered out of rangeAttack, so the three
    // calls have to keep this order.
    SetRangeAttackIcon(rangeAttack);
    CreateRangeAttackIcon(false);
    selectState = State::MoveSelect;
    const bool targets = !rangeAttackIcon.IsEmpty();
    // The two masks differ by 32 alone (14 + 32 = 46), which is added when at least one cell in
    // reach can be struck.
    SetBtnState(targets ? MaskIdleWithTargets : MaskIdle, targets, false);
}

void WarSelectManager::MoveStateAction(const Handle<WarTerrainItem>& cell) {
    const Handle<GodsWarInstance> board = Board();
    if (cell->warTerrain->ArmyType == GodsWarUtil::ARMY_SELF) {
        // Clears the previous unit's ranges and moveItem. A moveItem left behind would be sent as
        // the new unit's position by Attack or NextClick.
        CancleAll();
        NoneStateAction(cell);
        return;
    }
    // A selection outside the move range drops the whole choice, whereas a cell in range that
    // cannot be entered only brings a tip and keeps the unit selected.
    if (!board || !board->MoveRange || !board->MoveRange->IsTerrainInRange(cell->warTerrain)) {
        CancleAll();
        return;
    }
    if (!CanTerrainMoveTo(cell->warTerrain)) {
        UIUtils::SimpleTips(Localized(Texts::WarCannotMoveThere), 0.6F, 1.2F);
        return;
    }
    SetRangeAttack(*cell);
    CreateRangeAttack();
    SetRangeAttackIcon(rangeAttack);
    CreateRangeAttackIcon(false);
    CreatePathLine(*cell);
    // selectState stays MoveSelect, so another cell in range may still be picked and simply
    // replaces this destination. Nothing is sent until an order button or a target is chosen.
    SetMoveItem(cell);
    SetBtnState(MaskDestination, !rangeAttackIcon.IsEmpty(), true);
}

// Both the unit on the cell and the cell itself have to allow the move. The cell is fetched from
// the board's data by its id, so the answer rests on the board's record and not on the one passed
// in.
bool WarSelectManager::CanTerrainMoveTo(const Ref<WarTerrain>& warTerrain) const {
    const Handle<GodsWarInstance> board = Board();
    const Ref<WarTerrain> cell =
        board && board->DataManager && warTerrain
            ? board->DataManager->GetTerrain(GodsWarUtil::TerrainToIntId(warTerrain))
            : nullptr;
    return GodsWarUtil::CanMoveTo(AreaOn(warTerrain)) && GodsWarUtil::CanMoveTo(cell);
}

// Selecting anything that is not a target steps back to MoveSelect with the unit and its
// destination kept; a target is struck at once, without a further confirmation.
void WarSelectManager::AttackStateAction(const Handle<WarTerrainItem>& cell) {
    if (!IsTerrainCanAttack(cell->warTerrain)) {
        CancleAttack();
        return;
    }
    attackItem = cell;
    Attack();
}

bool WarSelectManager::IsTerrainCanAttack(const Ref<WarTerrain>& warTerrain) const {
    // Compares coordinates and not references, so a different record of the same cell matches: a
    // target at (3, 5) is hit by any record with x 3 and y 5.
    return warTerrain && rangeAttackIcon.Exists([&warTerrain](const Ref<WarTerrain>& target) {
        return target && target->x == warTerrain->x && target->y == warTerrain->y;
    });
}

// Orders.

void WarSelectManager::Attack() {
    const Ref<wire::GodsWarArea> actor = AreaOn(currentItem);
    const Ref<wire::GodsWarArea> target = AreaOn(attackItem);
    if (ordering_ || !actor) {
        return;
    }
    // A chosen destination is where the strike starts, otherwise the unit's own cell. With (4, 2)
    // picked as destination, the order carries x 4, y 2 and the target's id in a single call. The
    // target id is 0 when no unit is found on the struck cell.
    const Handle<WarTerrainItem> from = moveItem ? moveItem : currentItem;
    AttackTask(actor->id, from->warTerrain->x, from->warTerrain->y, target ? target->id : 0);
}

Task<> WarSelectManager::AttackTask(int curId, int x, int y, int tarId) {
    // Set before the wait, so that a click arriving while the answer is outstanding finds it true
    // and returns early.
    ordering_ = true;
    const bool done = co_await Manager<GodsWarManager>().Oper(
        curId, Share(wire::GodsWarPoint{.x = x, .y = y}), GodsWarUtil::OPER_NORMAL_ATTACK, tarId);
    ordering_ = false;
    // A refused strike leaves the choice of target open.
    if (done) {
        CancleAll();
    }
}

// Sent with the cell the unit stands on; moveItem is not read here. The flag only chooses between
// the two kinds of rest.
void WarSelectManager::RestClick(bool night) {
    const Ref<wire::GodsWarArea> actor = AreaOn(currentItem);
    if (ordering_ || !actor) {
        return;
    }
    OrderTask(actor->id, currentItem->warTerrain->x, currentItem->warTerrain->y,
              night ? GodsWarUtil::OPER_NIGHT_REST : GodsWarUtil::OPER_NORMAL_REST);
}

// Without a chosen destination this sends a move to the unit's own cell.
void WarSelectManager::NextClick() {
    const Ref<wire::GodsWarArea> actor = AreaOn(currentItem);
    if (ordering_ || !actor) {
        return;
    }
    const Handle<WarTerrainItem> to = moveItem ? moveItem : currentItem;
    OrderTask(actor->id, to->warTerrain->x, to->warTerrain->y, GodsWarUtil::OPER_MOVE);
}

// Unlike AttackTask it ignores the result: the selection is cleared whether or not the order was
// accepted, and the player starts again from None.
Task<> WarSelectManager::OrderTask(int curId, int x, int y, int oper) {
    ordering_ = true;
    co_await Manager<GodsWarManager>().Oper(curId, Share(wire::GodsWarPoint{.x = x, .y = y}), oper,
                                            0);
    ordering_ = false;
    CancleAll();
}

// Buttons and stepping back.

void WarSelectManager::AttackClick(bool) {
    ReleasePathLine();
    ReleaseRangeMove();
    ReleaseRangeAttack();
    CreateRangeAttackIcon(true);
    selectState = State::AttackSelect;
    SetBtnState(MaskCancel, true, false);
}

// Goes back one step at a time: from AttackSelect to MoveSelect, from a chosen destination to the
// unit's first selection, and from there to nothing selected.
void WarSelectManager::CancleClick() {
    switch (selectState) {
    case State::MoveSelect:
        ReleaseAllRange();
        if (!moveItem) {
            CancleAll();
        } else {
            // Dropped before NoneStateAction runs, which then computes the ranges anew from the
            // cell where the unit really stands.
            moveItem = nullptr;
            NoneStateAction(currentItem);
        }
        break;
    case State::AttackSelect:
        CancleAttack();
        break;
    case State::None:
        break;
    }
}

void WarSelectManager::CancleAttack() {
    CreateRangeMove();
    if (moveItem) {
        CreatePathLine(*moveItem);
    }
    CreateRangeAttackIcon(false);
    selectState = State::MoveSelect;
    SetBtnState(MaskDestination, !rangeAttackIcon.IsEmpty(), static_cast<bool>(moveItem));
}

// The highlight has to go while currentItem is still set, and the items before the buttons, so
// that SetBtnState finds no unit and passes an energy of 0.
void WarSelectManager::CancleAll() {
    ReleaseAllRange();
    selectState = State::None;
    SetLastUnSelected();
    ReleaseAllItem();
    SetBtnState(MaskNone, true, false);
}

void WarSelectManager::SetBtnState(int state, bool target, bool move) {
    // Recorded even when there is no button bar, so ShownButtons reports the last step in either
    // case.
    shownButtons_ = state;
    const Handle<GodsWarInstance> board = Board();
    if (!board || !board->BtnManager) {
        return;
    }
    const Ref<wire::GodsWarArea> actor = AreaOn(currentItem);
    board->BtnManager->SetBtnsState(state, actor ? actor->energy : 0, target, move);
}

// Ranges.

void WarSelectManager::SetMoveRange(const WarTerrainItem& cell) {
    const Handle<GodsWarInstance> board = Board();
    const Ref<wire::GodsWarArea> unit = AreaOn(cell.warTerrain);
    const int hero = unit && unit->hero ? unit->hero->moveDis : 0;
    const int time = board->TimeManager ? board->TimeManager->MoveRange() : 0;
    // A distance of nothing or less reaches no cell.
    rangeMove = board->MoveRange->GetRange(cell.warTerrain, std::max(hero + time, 0));
}

void WarSelectManager::CreateRangeMove() {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ObjManager) {
        board->ObjManager->CreateMoveRange(rangeMove);
    }
}

void WarSelectManager::SetRangeAttack(const WarTerrainItem& cell) {
    const Handle<GodsWarInstance> board = Board();
    const Ref<wire::GodsWarArea> unit = AreaOn(cell.warTerrain);
    const int hero = unit && unit->hero ? unit->hero->attDis : 0;
    const int time = board->TimeManager ? board->TimeManager->AttackRange() : 0;
    rangeAttack = board->AttackRange->GetRange(cell.warTerrain, std::max(hero + time, 0));
}

void WarSelectManager::CreateRangeAttack() {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ObjManager) {
        board->ObjManager->CreateAttackRange(rangeAttack);
    }
}

void WarSelectManager::SetRangeAttackIcon(const List<Ref<WarTerrain>>& attackRange) {
    const Handle<GodsWarInstance> board = Board();
    rangeAttackIcon = board && board->DataManager
                          ? board->DataManager->GetCanAttackList(attackRange)
                          : List<Ref<WarTerrain>>{};
}

void WarSelectManager::CreateRangeAttackIcon(bool playAnimation) {
    // The old icons are released first, so a repeated call replaces them instead of stacking a
    // second set on the same cells.
    ReleaseRangeAttackIcon();
    const Handle<GodsWarInstance> board = Board();
    if (!board || !board->ObjManager) {
        return;
    }
    for (const Ref<WarTerrain>& target : rangeAttackIcon) {
        board->ObjManager->CreateWarAttackIcon(target, WarAttackIconType::Normal, playAnimation);
    }
}

void WarSelectManager::CreatePathLine(const WarTerrainItem& cell) {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ObjManager) {
        board->ObjManager->CreateLines(GetPathListMove(cell.warTerrain));
    }
}

List<Ref<WarTerrain>> WarSelectManager::GetPathListMove(const Ref<WarTerrain>& warTerrain) const {
    const Handle<GodsWarInstance> board = Board();
    return board && board->MoveRange ? board->MoveRange->GetPathToTerrain(warTerrain)
                                     : List<Ref<WarTerrain>>{};
}

List<Ref<WarTerrain>> WarSelectManager::GetPathListAttack(const Ref<WarTerrain>& warTerrain) const {
    const Handle<GodsWarInstance> board = Board();
    return board && board->AttackRange ? board->AttackRange->GetPathToTerrain(warTerrain)
                                       : List<Ref<WarTerrain>>{};
}

// Highlights and releases.

void WarSelectManager::SetLastUnSelected() {
    if (currentItem) {
        currentItem->UnSelected();
    }
}

void WarSelectManager::SetCurrentSelected() {
    if (currentItem) {
        currentItem->Selected();
    }
}

void WarSelectManager::ReleaseRangeMove() {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ObjManager) {
        board->ObjManager->moveCreater->ReleaseAllObj();
    }
}

void WarSelectManager::ReleaseRangeAttack() {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ObjManager) {
        board->ObjManager->attackCreater->ReleaseAllObj();
    }
}

void WarSelectManager::ReleaseRangeAttackIcon() {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ObjManager) {
        board->ObjManager->AttackIconCreater->ReleaseAllObj();
    }
}

void WarSelectManager::ReleasePathLine() {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ObjManager) {
        board->ObjManager->lineCreater->ReleaseAllObj();
    }
}

// Removes only what is drawn. The range lists keep their cells until the next selection fills them
// again.
void WarSelectManager::ReleaseAllRange() {
    ReleaseRangeAttackIcon();
    ReleaseRangeAttack();
    ReleasePathLine();
    ReleaseRangeMove();
}

void WarSelectManager::ReleaseAllItem() {
    currentItem = nullptr;
    moveItem = nullptr;
    attackItem = nullptr;
}

}  // namespace r47
