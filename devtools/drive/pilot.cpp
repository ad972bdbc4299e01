/*
 * Carries out a person's gestures on the client: it finds where a target is, sends events there
 * through the current hands, and steps frames until the raw input has been taken in. Gestures at a
 * target go through Aim, which holds back until the target has settled and can be reached. Waits
 * for a condition count frames of the manual clock, not real time. The chosen hands sit in a
 * static and survive a reset, while the hooks before a frame belong to the application's state.
 */
#include "devtools/drive/pilot.h"

#include "engine/host/files.h"
#include "engine/input/event_system.h"
#include "engine/math/random.h"
#include "engine/render/rendering.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// A Wednesday, at noon UTC.
constexpr std::int64_t StartOfTime = 1'718'798'400'000;
// Of the client's own chances: the thunder over the city, particles, shakes.
constexpr unsigned ChanceSeed = 47;
// Real seconds; only a hung thread ever uses them up.
constexpr double BackgroundPatience = 60;

struct Hooks {
    Event<> beforeFrame;
};

// Drops the leading '@' or '+' and scales fractions to pixels: "@0.5,0.25" on a screen of 1280 by
// 720 gives (640, 180).
Vector2 ParsePoint(std::string_view text) {
    return TextForm<Vector2>::Parse(Replace(text.substr(1), ",", " ")) * Vector2(Screen::Size());
}

// Whether a finger at that point would land on the node, or on the control that the node adorns.
bool Reaches(Vector2 point, const Handle<Node>& node) {
    const List<PointerHit> hits = EventSystem::RaycastAll(point);
    // Only the first hit counts, so a node that something else covers is out of reach, as is a
    // point off the screen.
    if (hits.IsEmpty() || !Rect::FromCorners({}, Screen::Size()).Contains(point)) {
        return false;
    }
    const Handle<Node> hit = hits[0].node;
    return hit->IsChildOf(node) || node->IsChildOf(hit) ||
           node->IsChildOf(EventSystem::FindHandler(hit, PointerAction::Click));
}

Vector2 Aim(std::string_view target) {
    // As a person, who has yet to see that a window has gone by itself.
    Pilot::WaitUntil([] { return !Input::PressesHeldOff(); }, "presses to be heard again");
    if (target.starts_with('@')) {
        return ParsePoint(target);
    }
    Pilot::Expect(target);
    std::optional<Vector2> point;
    const auto rests = [&] {
        // The last point is swapped out for comparison with the new one. The first call has none
        // to compare, so at least one frame passes, and a target still sliding by a pixel or more
        // per frame is waited for.
        const std::optional<Vector2> before = std::exchange(point, std::nullopt);
        for (const Handle<Node>& node : Select(target)) {
            if (!point && Reaches(ScreenPointOf(node), node)) {
                point = ScreenPointOf(node);
            }
        }
        return point && before && glm::distance(*point, *before) < 1;
    };
    Pilot::WaitUntil(rests, Format("{0} to come within reach", target));
    return *point;
}

Hands*& ChosenHands() {
    static Hands* hands = nullptr;
    return hands;
}

void Flush() {
    // Steps at least once, even with nothing pending, so that the client gets a frame after each
    // event.
    do {
        Pilot::Step();
    } while (RawInput::HasPending());
}

}  // namespace

void Pilot::TakeOverClock() {
    Time::UseManualClock(StartOfTime);
    SeedChance();
}

void Pilot::SeedChance() { Random::Seed(ChanceSeed); }

void Hands::Resize(Vector2Int size) { Screen::SetSize(size); }

Bitmap Hands::Picture() { return Rendering::Capture(); }

Event<>& Pilot::BeforeFrame() { return AppState<Hooks>().beforeFrame; }

void Pilot::SetHands(Hands* hands) { ChosenHands() = hands; }

Hands& Pilot::CurrentHands() {
    static Hands own;
    return ChosenHands() ? *ChosenHands() : own;
}

void Pilot::Step(int frames) {
    Hands& hands = CurrentHands();
    for (int i = 0; i < frames; ++i) {
        // The order matters: hooks run before the wait, so work that they set off on other threads
        // has also ended when the frame is computed.
        hands.BeforeFrame();
        BeforeFrame().Invoke();
        if (!MainThread::WaitForBackgroundWork(BackgroundPatience)) {
            throw PilotError("work on another thread never ended");
        }
        FrameLoop::Step(FrameSeconds);
        hands.AfterFrame();
    }
}

// Rounds up to whole frames: 0.05 seconds is one and a half, so two are stepped. Zero steps none,
// which makes a tap a hold without the wait.
void Pilot::Wait(float seconds) { Step(CeilToInt(seconds / FrameSeconds)); }

void Pilot::WaitUntil(FunctionRef<bool()> condition, std::string_view what, float patience) {
    // The condition is tested before any step, so one that already holds costs no frame.
    for (float waited = 0; !condition(); waited += FrameSeconds) {
        if (waited > patience) {
            throw PilotError(Format("waited in vain for {0}", what));
        }
        Step();
    }
}

Handle<Node> Pilot::Expect(std::string_view selector) {
    WaitUntil([&] { return !Select(selector).IsEmpty(); }, selector);
    return Select(selector)[0];
}

void Pilot::ExpectGone(std::string_view selector) {
    WaitUntil([&] { return Select(selector).IsEmpty(); }, Format("{0} to go", selector));
}

void Pilot::Tap(std::string_view target) { Hold(target, 0); }

void Pilot::Hold(std::string_view target, float seconds) {
    // Aimed once: the release goes where the press went, even if the target has moved or closed
    // since.
    const Vector2 point = Aim(target);
    Hands& hands = CurrentHands();
    hands.MouseDown(point);
    Flush();
    Wait(seconds);
    hands.MouseUp(point);
    Flush();
}

void Pilot::Drag(std::string_view from, std::string_view to, float seconds) {
    const Vector2 start = Aim(from);
    // "+0,0.25" on a screen 720 high ends 180 pixels above the start. A selector here has only to
    // be visible, not within reach.
    const Vector2 end = to.starts_with('+')   ? start + ParsePoint(to)
                        : to.starts_with('@') ? ParsePoint(to)
                                              : ScreenPointOf(Expect(to));
    Hands& hands = CurrentHands();
    hands.MouseDown(start);
    Flush();
    // At least two moves, so that even a drag of no length in time passes through the middle; the
    // last lands exactly on the end.
    const int frames = std::max(CeilToInt(seconds / FrameSeconds), 2);
    for (int frame = 1; frame <= frames; ++frame) {
        hands.MouseMove(Lerp(start, end, static_cast<float>(frame) / frames));
        Flush();
    }
    hands.MouseUp(end);
    Flush();
}

void Pilot::Wheel(std::string_view target, float notches) {
    Hands& hands = CurrentHands();
    hands.MouseMove(Aim(target));
    hands.Wheel(notches);
    Flush();
}

void Pilot::Type(std::string_view target, std::string_view text) {
    Tap(target);
    Hands& hands = CurrentHands();
    // Control stays down while Press steps its frames, so the client sees A together with it and
    // selects the old text, which Backspace then clears.
    hands.KeyDown(Key::Control);
    Press(Key::A);
    hands.KeyUp(Key::Control);
    Press(Key::Backspace);
    hands.Text(text);
    Flush();
}

void Pilot::Press(Key key) {
    Hands& hands = CurrentHands();
    hands.KeyDown(key);
    hands.KeyUp(key);
    Flush();
}

void Pilot::Back() { Press(Key::Escape); }

void Pilot::Resize(Vector2Int size) {
    CurrentHands().Resize(size);
    Step(2);
}

void Pilot::Shot(const std::filesystem::path& png) {
    Files::Write(png, CurrentHands().Picture().EncodePng());
}

}  // namespace r47
