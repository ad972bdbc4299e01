// The state of touches, mouse and keys in this frame, and the way by which devices feed it.
// Positions are pixels from the bottom left of the screen.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace r47 {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Enter, Tab, Space, Backspace, Delete, Backquote, Minus, Equals,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
};
// clang-format on

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0};
    // Since the last frame.
    Vector2 deltaPosition{0};
};

// The mouse is finger 0 while its left button is held. A turn of the wheel that no widget takes
// shows as a pinch of two fingers around the mouse.
namespace Input {

int TouchCount();
Touch GetTouch(int index);

// Also where finger 0 last was.
Vector2 MousePosition();
bool GetMouseButton(MouseButton button = MouseButton::Left);
bool GetMouseButtonDown(MouseButton button = MouseButton::Left);
bool GetMouseButtonUp(MouseButton button = MouseButton::Left);

// Notches turned in this frame, positive away from the player.
float Wheel();

bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);

// The device's back key, Escape on a desktop. One that ends the editing of a text does not count.
bool BackPressed();

// True while the frame's device events are being told, so that what they close or open is known
// to be the player's doing.
bool TellingEvents();

// A press that begins within that many seconds reaches nothing, neither the widgets nor code that
// polls, up to its release: for when what the player was reaching for has gone by itself, as a
// person sees that only some time after it has. A later call can only lengthen the time.
void HoldOffPresses(float seconds);
bool PressesHeldOff();

}  // namespace Input

// For the window and the journey driver. Events are queued and take effect in order at the start
// of the next frame; a press and its release never share a frame.
namespace RawInput {

void MouseMove(Vector2 position);
void MouseDown(Vector2 position, MouseButton button = MouseButton::Left);
void MouseUp(Vector2 position, MouseButton button = MouseButton::Left);
// At the mouse's position.
void Wheel(float notches);

// Fingers count from 0.
void TouchDown(int fingerId, Vector2 position);
void TouchMove(int fingerId, Vector2 position);
void TouchUp(int fingerId, Vector2 position);

// A key that repeats is simply pressed again.
void KeyDown(Key key);
void KeyUp(Key key);
void Text(std::string_view text);
// What the input method has so far; it is shown but not yet part of the text.
void Composition(std::string_view text);

// Lets go of everything held, without a click: for when the window loses the focus.
void ReleaseAll();

bool HasPending();

}  // namespace RawInput
}  // namespace r47
