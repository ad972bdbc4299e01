#include "game/warboard/board/war_terrain_item.h"

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_util.h"
#include "game/warboard/war_map_data.h"

namespace r47 {

R47_COMPONENT(WarTerrainShape, Image);
R47_COMPONENT(WarTerrainPointHandler, Component, Optional(LongPressDuration));
R47_COMPONENT(WarTerrainToggleGroup, Component, Optional(AllowRepeatClick));
R47_COMPONENT(WarTerrainBase, Component, Optional(group, EventHandler));
R47_COMPONENT(WarTerrainItem, WarTerrainBase, Fields(box));
R47_COMPONENT(WarTerrainManager, Component);

namespace {

const Color SelectedColour(0, 1, 0, 1);
const Color UnselectedColour(1, 1, 1, 0.5F);

}  // namespace

bool WarTerrainShape::ContainsPoint(Vector2 point) const {
    const Rect rect = node()->LocalRect();
    if (rect.IsEmpty()) {
        return false;
    }
    const Vector2 centre = rect.Center();
    return std::abs(point.x - centre.x) / (rect.width / 2) +
               std::abs(point.y - centre.y) / (rect.height / 2) <=
           1;
}

// The pointer handler.

void WarTerrainPointHandler::OnPointerDown(const PointerEvent&) {
    timePressStarted = Time::Now();
    isPointerDown = true;
    longPressTriggered = false;
}

void WarTerrainPointHandler::UpdateEvent() {
    if (isPointerDown && !longPressTriggered &&
        Time::Now() - timePressStarted > LongPressDuration) {
        longPressTriggered = true;
        OnPressDown.Invoke();
        longPressTriggeredEnd = false;
    }
}

void WarTerrainPointHandler::OnPointerUp(const PointerEvent&) {
    isPointerDown = false;
    LongPressedTriggerEnd();
}

void WarTerrainPointHandler::OnPointerExit(const PointerEvent&) {
    isPointerDown = false;
    LongPressedTriggerEnd();
}

void WarTerrainPointHandler::LongPressedTriggerEnd() {
    if (longPressTriggered && !longPressTriggeredEnd) {
        OnPressUp.Invoke();
        longPressTriggeredEnd = true;
    }
}

void WarTerrainPointHandler::Click() {
    if (!longPressTriggered) {
        OnClick.Invoke();
    }
}

// The toggle group.

void WarTerrainToggleGroup::ChangeCurrentTerrain(const Handle<WarTerrainBase>& currentTerrain) {
    if (lastTerrain && lastTerrain != currentTerrain) {
        lastTerrain->SetIsOn(false);
    }
    lastTerrain = currentTerrain;
    if (!currentTerrain) {
        return;
    }
    currentTerrain->SetIsOn(AllowRepeatClick ? true : !currentTerrain->isOn());
}

void WarTerrainToggleGroup::ToggleOff() {
    if (lastTerrain && lastTerrain->isOn()) {
        lastTerrain->SetIsOn(false);
    }
}

// The cell base.

void WarTerrainBase::Awake() {
    FindEventHandler();
    AddListenerToEventHandler();
    OnAwake();
}

void WarTerrainBase::OnDestroy() { RemoveListenerFromEventHandler(); }

void WarTerrainBase::FindEventHandler() {
    if (!EventHandler) {
        EventHandler = node()->GetComponent<WarTerrainPointHandler>();
    }
}

void WarTerrainBase::AddListenerToEventHandler() {
    if (!EventHandler) {
        return;
    }
    listening_ = New<Object>();
    const Handle<Object> owner(listening_);
    EventHandler->OnClick.Add(owner, [this] { OnClick(); });
    EventHandler->OnPressDown.Add(owner, [this] { OnPressDown(); });
    EventHandler->OnPressUp.Add(owner, [this] { OnPressUp(); });
}

void WarTerrainBase::RemoveListenerFromEventHandler() { listening_ = nullptr; }

void WarTerrainBase::OnClick() {
    if (group) {
        group->ChangeCurrentTerrain(this);
    } else {
        SetIsOn(!isOn_);
    }
}

void WarTerrainBase::SetIsOn(bool on) {
    const bool changed = isOn_ != on;
    isOn_ = on;
    const bool repeat = group && group->AllowRepeatClick;
    if ((changed || repeat) && on) {
        OnSelect();
    } else if (changed && !on) {
        UnSelect();
    }
}

void WarTerrainBase::SetEventHandlerEnabled(bool enabled) {
    if (EventHandler) {
        EventHandler->SetEnabled(enabled);
    }
}

void WarTerrainBase::OnPressDown() { Log::Info("OnPressDown"); }

void WarTerrainBase::OnPressUp() { Log::Info("OnPressUp"); }

// The board's cell.

void WarTerrainItem::SetTerrain(const Ref<WarTerrain>& terrain) {
    warTerrain = terrain;
    // Named by its cell, so that a journey can tap it.
    node()->name = Format("cell{0}", GodsWarUtil::TerrainToIntId(terrain));
    SetLocalPostion();
}

void WarTerrainItem::SetLocalPostion() {
    const Vector2 point = GodsWarUtil::ToVector2(warTerrain);
    node()->SetLocalPosition({point.x, point.y, 0});
}

void WarTerrainItem::Selected() { SetItemColor(SelectedColour); }

void WarTerrainItem::UnSelected() { SetItemColor(UnselectedColour); }

void WarTerrainItem::SetItemColor(Color color) {
    if (box) {
        box->SetColor(color);
    }
}

void WarTerrainItem::OnSelect() {
    WarTerrainBase::OnSelect();
    if (const Handle<GodsWarInstance> board = GodsWarInstance::Instance()) {
        if (board->SelectManager) {
            board->SelectManager->Select(this);
        }
    }
}

void WarTerrainItem::UnSelect() {
    WarTerrainBase::UnSelect();
    if (const Handle<GodsWarInstance> board = GodsWarInstance::Instance()) {
        if (board->SelectManager) {
            board->SelectManager->UnSelect(this);
        }
    }
}

void WarTerrainItem::OnPressDown() {
    WarTerrainBase::OnPressDown();
    if (const Handle<GodsWarInstance> board = GodsWarInstance::Instance()) {
        if (board->SelectManager) {
            board->SelectManager->Press(this);
        }
    }
}

void WarTerrainItem::OnPressUp() {
    WarTerrainBase::OnPressUp();
    if (const Handle<GodsWarInstance> board = GodsWarInstance::Instance()) {
        if (board->SelectManager) {
            board->SelectManager->UnPress(this);
        }
    }
}

// The cells of the board.

void WarTerrainManager::CreateTerrains(const List<Ref<WarTerrain>>& warTerrains,
                                       const Handle<WarTerrainToggleGroup>& group) {
    terrainDic.Clear();
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (!board || !board->ObjManager) {
        return;
    }
    board->ObjManager->terrainCreater->CreateObjList<WarTerrainItem>(
        warTerrains.Count(),
        {this, [this, &warTerrains, group](Handle<WarTerrainItem> item, int i) {
             item->group = group;
             item->SetTerrain(warTerrains[i]);
             terrainDic.Add(GodsWarUtil::TerrainToIntId(warTerrains[i]), item);
         }});
}

Handle<WarTerrainItem> WarTerrainManager::GetWarTerrainItem(int posId) const {
    return terrainDic.GetOr(posId);
}

Handle<WarTerrainItem> WarTerrainManager::GetWarTerrainItem(
    const Ref<WarTerrain>& warTerrain) const {
    return terrainDic[GodsWarUtil::TerrainToIntId(warTerrain)];
}

}  // namespace r47
