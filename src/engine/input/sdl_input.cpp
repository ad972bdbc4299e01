/*
 * Translates SDL's events into RawInput calls, with Feed choosing by the event's type. Keys are
 * looked up in a table of runs, mouse positions are scaled from the window's points to the
 * screen's pixels, and fingers get small ids that hold from down to up. Mouse motion and buttons
 * that SDL makes up from touches are passed over, as the finger events tell of them already.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/host/sdl_library.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"

namespace r47 {
namespace {

struct KeyRun {
    SDL_Keycode first;
    Key key;
    int count = 1;
};

// A run relies on SDL's codes and Key having the same order: SDLK_c is 2 past SDLK_a, and Key::A
// plus 2 is Key::C. Reordering the letters, digits or function keys in Key would break it.
constexpr KeyRun KeyRuns[] = {
    {SDLK_a, Key::A, 26},
    {SDLK_0, Key::Digit0, 10},
    {SDLK_F1, Key::F1, 12},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_DELETE, Key::Delete},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_MINUS, Key::Minus},
    {SDLK_EQUALS, Key::Equals},
    {SDLK_BACKQUOTE, Key::Backquote},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
};

// The device's own finger ids are arbitrary; ours are their places here.
struct Fingers {
    // An empty place is one whose finger was lifted; the next finger takes it.
    List<std::optional<SDL_FingerID>> places;
};

void FeedKey(const SDL_KeyboardEvent& event) {
    for (const KeyRun& run : KeyRuns) {
        // A code before the run gives a negative step, one after it a step of at least count. A
        // key in no run is ignored.
        if (const int step = event.keysym.sym - run.first; step >= 0 && step < run.count) {
            const auto key = static_cast<Key>(static_cast<int>(run.key) + step);
            return event.state == SDL_PRESSED ? RawInput::KeyDown(key) : RawInput::KeyUp(key);
        }
    }
}

// From points, counted down from the window's top, to the middle of a pixel.
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // Without a window the screen's own size stands in, which makes the scale 1.
    Vector2Int points = Screen::Size();
    if (SDL_Window* window = Sdl().SDL_GetWindowFromID(windowId)) {
        Sdl().SDL_GetWindowSize(window, &points.x, &points.y);
    }
    const Vector2 scale = Vector2(Screen::Size()) / Vector2(glm::max(points, 1));
    // In a window 100 points high on a screen of 200 pixels, y 0 becomes 99.5 points from the
    // bottom, then pixel 199.
    return Vector2(x + 0.5F, points.y - y - 0.5F) * scale;
}

void FeedButton(const SDL_MouseButtonEvent& event) {
    // SDL numbers left, middle and right 1 to 3, so this drops the extra buttons beyond them.
    if (event.which == SDL_TOUCH_MOUSEID || event.button > SDL_BUTTON_RIGHT) {
        return;
    }
    const MouseButton button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                               : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                  : MouseButton::Middle;
    const Vector2 position = ToScreen(event.windowID, event.x, event.y);
    event.state == SDL_PRESSED ? RawInput::MouseDown(position, button)
                               : RawInput::MouseUp(position, button);
}

void FeedFinger(const SDL_TouchFingerEvent& event) {
    // Touchpads send finger events too; only a surface touched directly maps to places on the
    // screen.
    if (Sdl().SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
        return;
    }
    auto& places = AppState<Fingers>().places;
    // SDL gives a finger's place as a fraction of the window, counted down from its top.
    const Vector2 position = Vector2(event.x, 1 - event.y) * Vector2(Screen::Size());
    const int finger = places.IndexOf(event.fingerId);
    if (event.type == SDL_FINGERDOWN && finger < 0) {
        if (!places.Contains(std::nullopt)) {
            places.Add(std::nullopt);
        }
        // The lowest empty place is taken: when finger 0 lifts while 1 stays down, the next finger
        // is 0 again.
        const int vacant = places.IndexOf(std::nullopt);
        places[vacant] = event.fingerId;
        RawInput::TouchDown(vacant, position);
    } else if (event.type == SDL_FINGERMOTION && finger >= 0) {
        RawInput::TouchMove(finger, position);
    } else if (event.type == SDL_FINGERUP && finger >= 0) {
        places[finger].reset();
        RawInput::TouchUp(finger, position);
    }
}

}  // namespace

void RawInput::Feed(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            MouseMove(ToScreen(event.motion.windowID, event.motion.x, event.motion.y));
        }
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return FeedButton(event.button);
    case SDL_MOUSEWHEEL:
        // The precise value keeps the parts of a notch that fine wheels report.
        return Wheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return FeedFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return FeedKey(event.key);
    case SDL_TEXTINPUT:
        return Text(event.text.text);
    case SDL_TEXTEDITING:
        return Composition(event.edit.text);
    case SDL_WINDOWEVENT:
        // Releases that follow may go to another window, and what was held would stay held here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            ReleaseAll();
        }
        return;
    default:
        return;
    }
}

}  // namespace r47
