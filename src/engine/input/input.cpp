/*
 * Turns raw device events into the state that code polls, and passes them on to the pointer router
 * and the selected node. The RawInput functions just queue; in the Input phase of a frame,
 * BeginFrame clears the last frame's presses and releases, then applies queued events in order
 * until one has to wait. InputState holds all of this and joins the frame loop when it is created.
 * A touch begins as Began, may be Moved or Stationary, and stays for one frame as Ended or
 * Canceled before it is removed.
 */
#include "engine/input/input.h"

#include <bitset>

#include "engine/input/pointer_router.h"
#include "engine/input/wheel_pinch.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

struct RawEvent {
    enum class Kind { Move, Down, Up, Wheel, KeyDown, KeyUp, Text, Composition, ReleaseAll };

    Kind kind = Kind::Move;
    Vector2 position;
    // The mouse is finger 0, so its moves and those of touch 0 are the same events.
    int finger = 0;
    bool isMouse = false;
    MouseButton button = MouseButton::Left;
    Key key = Key::None;
    float notches = 0;
    std::string text;
};

using Kind = RawEvent::Kind;

// Keys or mouse buttons.
template <class Code>
class Switches {
public:
    // What is held stays held; just the changes of the last frame are forgotten.
    void BeginFrame() { pressed_ = released_ = {}; }

    void Set(Code code, bool down) {
        // A repeated press, or the release of something not held, leaves no trace. A press and a
        // release within one frame set both pressed_ and released_, while held_ ends as it began.
        if (IsHeld(code) != down) {
            held_.flip(Bit(code));
            (down ? pressed_ : released_).set(Bit(code));
        }
    }
    // Merged into released_, so that releases already noted in this frame are kept.
    void ReleaseAll() { released_ |= std::exchange(held_, {}); }

    bool IsHeld(Code code) const { return held_.test(Bit(code)); }
    bool WasPressed(Code code) const { return pressed_.test(Bit(code)); }
    bool WasReleased(Code code) const { return released_.test(Bit(code)); }

private:
    static std::size_t Bit(Code code) { return static_cast<std::size_t>(code); }

    // Codes are used as bit numbers and must be below 128; beyond that std::bitset throws
    // std::out_of_range.
    std::bitset<128> held_;
    std::bitset<128> pressed_;
    std::bitset<128> released_;
};

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

template <class Tell>
void TellSelected(Tell tell) {
    const Handle<Node> node = EventSystem::Selected();
    // An inactive node may stay selected, but hears nothing.
    if (!node || !node->ActiveInHierarchy()) {
        return;
    }
    for (const Handle<ISelectable>& selectable : node->GetComponents<ISelectable>()) {
        Guard("key event", [&] { tell(*selectable); });
    }
}

class InputState : public Object {
public:
    InputState() { FrameLoop::Add(FramePhase::Input, {this, &InputState::BeginFrame}); }

    void Queue(RawEvent event) {
        // A drag is told once a frame, however often the device reports.
        if (event.kind == Kind::Move && !queue.IsEmpty() && queue.Last().kind == Kind::Move &&
            queue.Last().finger == event.finger) {
            // Just the last event in the queue is replaced, so a move does not jump over a press
            // or release.
            queue.RemoveLast();
        }
        queue.Add(std::move(event));
    }

    // The touches that the wheel's pinch makes up show only while there is no real one.
    const List<Touch>& Touches() const { return touches_.IsEmpty() ? pinchTouches_ : touches_; }

    List<RawEvent> queue;
    Switches<Key> keys;
    Switches<MouseButton> buttons;
    Vector2 mouse;
    float wheel = 0;
    bool back = false;
    bool telling = false;
    double heldOffUntil = 0;

private:
    void BeginFrame() {
        keys.BeginFrame();
        buttons.BeginFrame();
        wheel = 0;
        back = false;
        // Touches that ended were kept through the last frame for code that polls, and go before
        // new events are applied.
        touches_.RemoveAll(IsOver);
        for (Touch& touch : touches_) {
            touch.phase = TouchPhase::Stationary;
            touch.deltaPosition = {};
        }
        telling = true;
        // An event that must wait also holds back those behind it, which keeps their order. A tap
        // queued as Down and Up thus takes two frames: Began in the first, Ended in the second.
        while (!queue.IsEmpty() && !MustWait(queue.First())) {
            Apply(queue.RemoveFirst());
        }
        telling = false;
        // A real touch stops a wheel pinch.
        if (!touches_.IsEmpty()) {
            pinch_.Stop();
        }
        // Comes after the events, so that wheel turns of this frame already count.
        pinchTouches_ = pinch_.Advance(mouse);
    }

    // Code that polls must get to see each touch begin and end.
    bool MustWait(const RawEvent& event) {
        const bool ofPointer =
            event.kind == Kind::Move || event.kind == Kind::Down || event.kind == Kind::Up;
        const Touch* touch = ofPointer ? FindTouch(event.finger) : nullptr;
        // Began has to last out its frame, and a finger that comes down again waits until its
        // finished touch has been removed.
        return touch && (touch->phase == TouchPhase::Began || IsOver(*touch));
    }

    void Apply(const RawEvent& event) {
        if (IsDeaf(event)) {
            return Follow(event);
        }
        switch (event.kind) {
        case Kind::Move:
            // Followed first, so that handlers told by the router already read the new position.
            Follow(event);
            return AppState<PointerRouter>().Move(event.finger, event.position);
        case Kind::Down:
            return Press(event);
        case Kind::Up:
            return Release(event);
        case Kind::Wheel:
            return Turn(event.notches);
        case Kind::KeyDown:
            return PressKey(event.key);
        case Kind::KeyUp:
            return keys.Set(event.key, false);
        case Kind::Text:
            return TellSelected([&](ISelectable& target) { target.OnText(event.text); });
        case Kind::Composition:
            return TellSelected([&](ISelectable& target) { target.OnComposition(event.text); });
        case Kind::ReleaseAll:
            return ReleaseAll();
        }
    }

    // A press held off stays unheard up to its release, and only moves the mouse.
    bool IsDeaf(const RawEvent& event) {
        // The time is checked when the event is applied, not when it was queued. A move or a
        // release does not make a finger deaf, so a touch begun before the hold can go on and end.
        if (event.kind == Kind::Down && Time::UnscaledNow() < heldOffUntil &&
            !deaf_.Contains(event.finger)) {
            deaf_.Add(event.finger);
            return true;
        }
        // Wheel, key and text events carry the default finger 0, so without the test of the kind a
        // deaf mouse would swallow them as well.
        if (!deaf_.Contains(event.finger) ||
            (event.kind != Kind::Move && event.kind != Kind::Down && event.kind != Kind::Up)) {
            return false;
        }
        // The release itself still goes unheard; the finger's next press is judged afresh.
        if (event.kind == Kind::Up) {
            deaf_.Remove(event.finger);
        }
        return true;
    }

    void Follow(const RawEvent& event) {
        if (event.finger == 0) {
            mouse = event.position;
        }
        if (Touch* touch = FindTouch(event.finger); touch && touch->position != event.position) {
            // Adds up, since several moves of one finger can fall in one frame when other events
            // lie between them.
            touch->deltaPosition += event.position - std::exchange(touch->position, event.position);
            touch->phase = TouchPhase::Moved;
        }
    }

    void Press(const RawEvent& event) {
        Follow(event);
        // A touch of finger 0 also counts as the left mouse button, which is the default of
        // RawEvent.
        if (event.finger == 0) {
            buttons.Set(event.button, true);
        }
        if (event.button == MouseButton::Left) {
            // A second press without a release replaces the touch, so a finger has one touch at
            // most.
            touches_.RemoveAll([&](const Touch& touch) { return touch.fingerId == event.finger; });
            touches_.Add({event.finger, TouchPhase::Began, event.position});
            AppState<PointerRouter>().Press(event.finger, event.position);
        }
    }

    void Release(const RawEvent& event) {
        Follow(event);
        if (event.finger == 0) {
            buttons.Set(event.button, false);
        }
        // After a ReleaseAll, the cancelled touch has been removed by the time its Up is applied,
        // so the router does not hear of a release after the cancel.
        if (Touch* touch = FindTouch(event.finger); touch && event.button == MouseButton::Left) {
            // Set after Follow, which may have made the phase Moved.
            touch->phase = TouchPhase::Ended;
            AppState<PointerRouter>().Release(event.finger, event.position, event.isMouse);
        }
    }

    void Turn(float notches) {
        wheel += notches;
        // A turn that the router does not take becomes a pinch; Input::Wheel reports it either
        // way.
        if (!AppState<PointerRouter>().Wheel(mouse, notches)) {
            pinch_.Turn(notches);
        }
    }

    void PressKey(Key key) {
        // Read before Set, which makes the key held in any case.
        const bool repeats = keys.IsHeld(key);
        keys.Set(key, true);
        bool used = false;
        // OnKey is called on the right of |=, so the remaining selectables hear the key even after
        // one has used it.
        TellSelected([&](ISelectable& target) { used |= target.OnKey(key); });
        // Escape counts as back on its first press alone, not on repeats, and only if no
        // selectable used it.
        back |= key == Key::Escape && !used && !repeats;
    }

    void ReleaseAll() {
        deaf_.Clear();
        keys.ReleaseAll();
        buttons.ReleaseAll();
        for (Touch& touch : touches_) {
            // A touch that already ended in this frame keeps its phase, and the router is not told
            // to cancel it.
            if (!IsOver(touch)) {
                touch.phase = TouchPhase::Canceled;
                AppState<PointerRouter>().Cancel(touch.fingerId);
            }
        }
    }

    Touch* FindTouch(int finger) {
        const int index =
            touches_.FindIndex([&](const Touch& touch) { return touch.fingerId == finger; });
        // The pointer is good only until touches_ gains or loses an element.
        return index < 0 ? nullptr : &touches_[index];
    }

    List<Touch> touches_;
    List<Touch> pinchTouches_;
    // Fingers whose press was held off and whose release has not come yet.
    List<int> deaf_;
    WheelPinch pinch_;
};

InputState& State() { return AppState<InputState>(); }

}  // namespace

int Input::TouchCount() { return State().Touches().Count(); }
// The index must be below the TouchCount of the same moment, as the list changes between frames.
Touch Input::GetTouch(int index) { return State().Touches()[index]; }

Vector2 Input::MousePosition() { return State().mouse; }
bool Input::GetMouseButton(MouseButton button) { return State().buttons.IsHeld(button); }
bool Input::GetMouseButtonDown(MouseButton button) { return State().buttons.WasPressed(button); }
bool Input::GetMouseButtonUp(MouseButton button) { return State().buttons.WasReleased(button); }
float Input::Wheel() { return State().wheel; }

bool Input::GetKey(Key key) { return State().keys.IsHeld(key); }
bool Input::GetKeyDown(Key key) { return State().keys.WasPressed(key); }
bool Input::GetKeyUp(Key key) { return State().keys.WasReleased(key); }
bool Input::BackPressed() { return State().back; }
bool Input::TellingEvents() { return State().telling; }

void Input::HoldOffPresses(float seconds) {
    double& until = State().heldOffUntil;
    // A new hold does not shorten one that runs longer: with the end at 10, a call at 8 for 1
    // second leaves it at 10.
    until = std::max(until, Time::UnscaledNow() + seconds);
}

bool Input::PressesHeldOff() { return Time::UnscaledNow() < State().heldOffUntil; }

void RawInput::MouseMove(Vector2 position) { TouchMove(0, position); }

void RawInput::MouseDown(Vector2 position, MouseButton button) {
    State().Queue({.kind = Kind::Down, .position = position, .isMouse = true, .button = button});
}

void RawInput::MouseUp(Vector2 position, MouseButton button) {
    State().Queue({.kind = Kind::Up, .position = position, .isMouse = true, .button = button});
}

void RawInput::Wheel(float notches) { State().Queue({.kind = Kind::Wheel, .notches = notches}); }

void RawInput::TouchDown(int fingerId, Vector2 position) {
    State().Queue({.kind = Kind::Down, .position = position, .finger = fingerId});
}

void RawInput::TouchMove(int fingerId, Vector2 position) {
    State().Queue({.kind = Kind::Move, .position = position, .finger = fingerId});
}

void RawInput::TouchUp(int fingerId, Vector2 position) {
    State().Queue({.kind = Kind::Up, .position = position, .finger = fingerId});
}

void RawInput::KeyDown(Key key) { State().Queue({.kind = Kind::KeyDown, .key = key}); }

void RawInput::KeyUp(Key key) { State().Queue({.kind = Kind::KeyUp, .key = key}); }

void RawInput::Text(std::string_view text) {
    State().Queue({.kind = Kind::Text, .text = std::string(text)});
}

void RawInput::Composition(std::string_view text) {
    State().Queue({.kind = Kind::Composition, .text = std::string(text)});
}

void RawInput::ReleaseAll() { State().Queue({.kind = Kind::ReleaseAll}); }

// Can still be true after a frame has applied its events, when one of them has to wait for the
// next.
bool RawInput::HasPending() { return !State().queue.IsEmpty(); }

}  // namespace r47
