/*
 * Feeds raw mouse, touch, wheel and SDL events in and reads them back through the polled Input,
 * frame by frame. Events wait until a frame takes them up, and a quick click is spread over
 * several frames so that code that polls sees each phase.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include "engine/input/sdl_input.h"
#include "tests/engine/widgets/stage.h"

namespace r47 {
namespace {

using InputTest = Stage;

TEST_F(InputTest, AQuickClickIsPolledPhaseByPhase) {
    // A whole click and a second press arrive before a single frame has run.
    RawInput::MouseDown({10, 10});
    RawInput::MouseMove({14, 13});
    RawInput::MouseUp({14, 13});
    RawInput::MouseDown({50, 50});
    Frames();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The move and the release share a frame, and the ended touch still carries the move's delta.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 3));
    // The second press had to wait for the first click to finish; by the fourth frame it is held
    // and no longer new.
    Frames(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_FALSE(Input::GetMouseButtonDown());

    RawInput::TouchDown(1, {90, 90});
    RawInput::MouseDown({50, 50}, MouseButton::Right);
    Frames();
    // The finger and the left button, still held from above; the right button makes no touch.
    EXPECT_EQ(Input::TouchCount(), 2);
    RawInput::ReleaseAll();
    Frames(2);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Right));
}

TEST_F(InputTest, TheWheelPinches) {
    for (const float notches : {1.0F, -30.0F}) {
        RawInput::Wheel(notches);
        Frames();
        EXPECT_EQ(Input::Wheel(), notches);
        float spread = 0;
        for (; Input::TouchCount() == 2; Frames()) {
            const Touch a = Input::GetTouch(0);
            const Touch b = Input::GetTouch(1);
            // The distance now less the distance a frame ago. The sum is the whole pinch, wherever
            // the touches start.
            spread += glm::distance(a.position, b.position) -
                      glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        }
        // 120 pixels a notch: 120 for one, and -3600 for thirty the other way.
        EXPECT_NEAR(spread, notches * 120, 0.1);
        // The pinch's touches must not pass for a pressed mouse button.
        EXPECT_FALSE(Input::GetMouseButton());
    }
}

TEST_F(InputTest, WindowEventsAreTranslated) {
    // Sends key-downs with no key-up, so each key stays held. The repeat field is left at zero, so
    // the second Escape can be told for a repeat only by the key being down already.
    const auto strike = [](SDL_Keycode code) {
        RawInput::Feed(
            {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = code}}});
    };
    strike(SDLK_ESCAPE);
    strike(SDLK_F5);
    strike(SDLK_z);
    RawInput::Feed({.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 19}});
    Frames();
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::GetKeyDown(Key::F5) && Input::GetKeyDown(Key::Z));
    // SDL counts rows from the top and Input from the bottom, both here taken at the pixel's
    // middle: 720 - 19.5 = 700.5.
    EXPECT_EQ(Input::MousePosition(), Vector2(10.5, 700.5));

    // A key that is held down repeats, but goes back only once.
    strike(SDLK_ESCAPE);
    Frames();
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::BackPressed());
}

}  // namespace
}  // namespace r47
