/*
 * Holds focus, pause, quitting and screen size in one Status from AppState, beside the events that
 * report them. A setter stores the new value first and raises its event only if the value
 * differed, so handlers already read the new state.
 */
#include "engine/scene/application.h"

namespace r47 {
namespace {

struct Status {
    bool focus = true;
    bool paused = false;
    bool quitting = false;
    Vector2Int screenSize{1280, 720};
    Event<bool> onFocus;
    Event<bool> onPause;
    Event<> onQuit;
    Event<> onResized;
};

Status& TheStatus() { return AppState<Status>(); }

}  // namespace

Event<bool>& Application::OnFocus() { return TheStatus().onFocus; }

Event<bool>& Application::OnPause() { return TheStatus().onPause; }

Event<>& Application::OnQuit() { return TheStatus().onQuit; }

bool Application::HasFocus() { return TheStatus().focus; }

bool Application::IsPaused() { return TheStatus().paused; }

void Application::SetFocus(bool focus) {
    if (std::exchange(TheStatus().focus, focus) != focus) {
        Guard("change of focus", [&] { OnFocus().Invoke(focus); });
    }
}

void Application::SetPaused(bool paused) {
    if (std::exchange(TheStatus().paused, paused) != paused) {
        Guard("pause", [&] { OnPause().Invoke(paused); });
    }
}

void Application::Quit() {
    // The flag is set before the event, so a handler that calls Quit again does not raise it
    // twice.
    if (!std::exchange(TheStatus().quitting, true)) {
        Guard("quitting", [] { OnQuit().Invoke(); });
    }
}

bool Application::IsQuitting() { return TheStatus().quitting; }

Vector2Int Screen::Size() { return TheStatus().screenSize; }

void Screen::SetSize(Vector2Int size) {
    // Clamped before the comparison: 0 by 720 becomes 1 by 720, and sending it again raises
    // nothing.
    size = glm::max(size, Vector2Int(1));
    if (std::exchange(TheStatus().screenSize, size) != size) {
        Guard("resizing", [] { OnResized().Invoke(); });
    }
}

Event<>& Screen::OnResized() { return TheStatus().onResized; }

}  // namespace r47
