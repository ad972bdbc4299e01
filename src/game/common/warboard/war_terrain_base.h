// The cells of the war maps, on the board and in the war map editor: a diamond that turns presses
// into clicks and long presses and joins a toggle group that keeps one cell on.
#pragma once

#include "engine/canvas/image.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace r47 {

class WarTerrainBase;

// A cell's picture, hit only inside its diamond, so that neighbouring cells never overlap.
class WarTerrainShape : public Image {
public:
    bool ContainsPoint(Vector2 point) const override;
};

// Presses on a cell: a short one is a click; one held past `LongPressDuration` raises
// `OnPressDown` while held and `OnPressUp` when it ends, and no click.
class WarTerrainPointHandler : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IPointerExitHandler,
                               public IPointerClickHandler {
public:
    float LongPressDuration = 0.8F;
    Event<> OnPressDown;
    Event<> OnPressUp;
    Event<> OnClick;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override { Click(); }

    void Click();
    void UpdateEvent();
    void LongPressedTriggerEnd();

    bool isPointerDown = false;
    bool longPressTriggered = false;
    bool longPressTriggeredEnd = false;
    double timePressStarted = 0;

protected:
    void Update() override { UpdateEvent(); }
};

// Keeps one cell of the board switched on.
class WarTerrainToggleGroup : public Component {
public:
    Handle<WarTerrainBase> lastTerrain;
    // Every tap on a cell selects it again, rather than switching it off.
    bool AllowRepeatClick = false;

    void ChangeCurrentTerrain(const Handle<WarTerrainBase>& currentTerrain);
    void ToggleOff();
};

// A toggle cell with overridable hooks, the base of the board's cells and of the editors'.
class WarTerrainBase : public Component {
public:
    Handle<WarTerrainToggleGroup> group;
    Handle<WarTerrainPointHandler> EventHandler;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);

    void FindEventHandler();
    void AddListenerToEventHandler();
    void RemoveListenerFromEventHandler();
    void OnClick();

    virtual void OnAwake() {}
    virtual void SetEventHandlerEnabled(bool enabled);
    virtual void OnSelect() {}
    virtual void UnSelect() {}
    virtual void OnPressDown();
    virtual void OnPressUp();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool isOn_ = false;
    Ref<Object> listening_;
};

}  // namespace r47
