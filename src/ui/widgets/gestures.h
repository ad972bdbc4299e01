// Components that turn pointer events into the gestures windows need.
#pragma once

#include "engine/input/event_system.h"
#include "engine/scene/component.h"

namespace r47 {

class Button;

// A surface that reports drags and taps, and passes each tap on to what lies behind it.
class BackgroundDrag : public Component,
                       public IDragHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    bool useClick = true;
    Event<> dragBegin;
    // Each step, in hundredths of a pixel.
    Event<Vector3> dragDelta;
    // The average of the last steps, in the same measure.
    Event<Vector3> dragEndDelta;
    Event<> click;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override {}
    void OnPointerClick(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void PassEvent(const PointerEvent& event);

private:
    void Update() override;

    Vector2 beginClickPos_{0};
    List<Vector2> posCache_;
    bool isDrag_ = false;
};

// Hands the presses and clicks that it hears to other nodes as well.
class PointDownActionBus : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
public:
    Handle<Node> aim;
    List<Handle<Node>> aims;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Relay(PointerAction action, const PointerEvent& event) const;
};

// A click, or a long press that begins after `duration` and ends when the pointer lets go.
class PressTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
public:
    float duration = 0.2F;
    Action<bool> onLongPress;
    Action<> onClick;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Update() override;
    void Release();

    bool isPointerDown_ = false;
    bool longPressTriggered_ = false;
    bool pressed_ = false;
    double timePressStarted_ = 0;
};

// Raises its event once when the pointer has been held for `duration`.
class LongPressEventTrigger : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerExitHandler,
                              public IPointerClickHandler {
public:
    float duration = 0.2F;
    Event<> onLongPress;
    // An ordinary click raises it too.
    bool BothClick = false;

    bool LongPressTriggered() const { return longPressTriggered_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { isPointerDown_ = false; }
    void OnPointerExit(const PointerEvent&) override { isPointerDown_ = false; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Update() override;

    bool isPointerDown_ = false;
    bool longPressTriggered_ = false;
    double timePressStarted_ = 0;
};

class DoubleClickEventTrigger : public Component,
                                public IPointerClickHandler,
                                public IPointerDownHandler {
public:
    float durationThreshold = 0.1F;
    Event<> onDoubleClick;

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent&) override {}

private:
    double lastClickTime_ = -1e9;
};

// A click that is no drag; drags go on to `aim`, so that it may lie over a scroll view.
class ClickNoDragPanel : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IDragHandler {
public:
    Action<> onClick;
    float offsetMax = 1;
    Handle<Node> aim;

    void OnPointerDown(const PointerEvent& event) override { position_ = event.position; }
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void TestInvoke();

private:
    Vector2 position_{0};
};

class Camera;

// Tells, in world space, where a pointer went down on it and where the first touch is now.
class TouchablePanel : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler {
public:
    Handle<Camera> camara;
    bool OnTouched = false;
    Vector3 TouchDownPos{0};
    Vector3 InTouchPos{0};

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { OnTouched = false; }
    void OnPointerEnter(const PointerEvent&) override {}
    void OnPointerExit(const PointerEvent&) override {}

protected:
    void OnEnable() override;

private:
    void Update() override;
    Vector3 WorldPoint(Vector2 screen) const;
};

// Clicks its button again and again, ever faster, while it is held.
class UGUIButtonPressed : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerExitHandler {
public:
    float acceleration = 0.08F;
    float delay = 0.3F;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { isDown_ = false; }
    void OnPointerExit(const PointerEvent&) override { isDown_ = false; }

protected:
    void Awake() override;

private:
    void Update() override;

    Handle<Button> button_;
    float tempTime_ = 0;
    bool isDown_ = false;
    double lastIsDownTime_ = 0;
};

}  // namespace r47
