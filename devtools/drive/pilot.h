// Plays the running client as a person would, through real pointer and key events, on a manual
// clock. Whatever needs something on the screen waits for it, and throws a PilotError when it never
// comes.
#pragma once

#include <filesystem>

#include "devtools/drive/selector.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"

namespace r47 {

class PilotError : public Error {
public:
    using Error::Error;
};

// What the pilot's hands and eyes reach the client through. These, the pilot's own, put events
// straight into the raw input and draw a picture when one is asked for, with no window; those of a
// real window move its desktop's pointer and press its keys.
class Hands {
public:
    Hands() = default;
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;
    virtual ~Hands() = default;

    // Around each frame.
    virtual void BeforeFrame() {}
    virtual void AfterFrame() {}
    // Once the run's state has been reset, before the client starts again.
    virtual void AfterReset() {}

    // Each returns once the event is in the raw input.
    virtual void MouseMove(Vector2 position) { RawInput::MouseMove(position); }
    virtual void MouseDown(Vector2 position) { RawInput::MouseDown(position); }
    virtual void MouseUp(Vector2 position) { RawInput::MouseUp(position); }
    // At the mouse's position.
    virtual void Wheel(float notches) { RawInput::Wheel(notches); }
    virtual void KeyDown(Key key) { RawInput::KeyDown(key); }
    virtual void KeyUp(Key key) { RawInput::KeyUp(key); }
    virtual void Text(std::string_view text) { RawInput::Text(text); }

    virtual void Resize(Vector2Int size);
    virtual Bitmap Picture();
};

namespace Pilot {

constexpr float FrameSeconds = 1.0F / 30;
// Of the manual clock, which runs as fast as the frames can be computed.
constexpr float Patience = 20;

// Stops the clocks at a fixed date, from where only frames advance them, and seeds chance.
void TakeOverClock();
// The same seed of the client's chances in every run, so that a run can be played again.
void SeedChance();

// Raised before every frame, so that a stand-in server can catch up with the client.
Event<>& BeforeFrame();

// They outlive resets of the run's state; none gives back the pilot's own.
void SetHands(Hands* hands);
Hands& CurrentHands();

void Step(int frames = 1);
void Wait(float seconds);
// `what` completes "waited in vain for ...".
void WaitUntil(FunctionRef<bool()> condition, std::string_view what, float patience = Patience);

template <class T>
T Await(const Task<T>& task) {
    WaitUntil([&] { return task.IsCompleted(); }, "a task");
    return task.Result();
}

Handle<Node> Expect(std::string_view selector);
void ExpectGone(std::string_view selector);

// A target is a selector, or a point "@x,y" in fractions of the screen from its bottom left. Of a
// selector's matches the first counts that has come to rest where a finger can reach it.
void Tap(std::string_view target);
void Hold(std::string_view target, float seconds);
// `to` may also be "+x,y": that far from the start, in fractions of the screen.
void Drag(std::string_view from, std::string_view to, float seconds = 0.3F);
void Wheel(std::string_view target, float notches);

// Taps an input field and replaces its text.
void Type(std::string_view target, std::string_view text);
void Press(Key key);
void Back();
// Of the screen, or of the window, in pixels.
void Resize(Vector2Int size);

void Shot(const std::filesystem::path& png);

}  // namespace Pilot
}  // namespace r47
