// The one window of a run, with its GL context and its events.
#pragma once

#include <string>

#include "engine/math/math.h"

namespace r47 {

struct WindowOptions {
    std::string title = "R47";
    // In the desktop's points; Screen::Size follows the pixels, of which there may be more.
    Vector2Int size{1280, 720};
    // Needs no display, and leaves Screen::Size to whoever sets it.
    bool offScreen = false;
};

// The window closes with the run.
namespace HostWindow {

// Throws an Error when there is no display or no OpenGL ES 3, or when one is open already.
void Open(const WindowOptions& options);
bool IsOpen();
// Opens one off screen unless one is open.
void EnsureContext();

// Passes on what has happened to input, to Screen and to Application.
void PumpEvents();
// What can be drawn into the window, in pixels; nothing while none is open.
Vector2Int PixelSize();
// Shows what has been drawn.
void Swap();
// Whether the desktop has lost the window's picture since the last call, so that the next frame
// must be shown even if it looks the same.
bool TakeExposed();

}  // namespace HostWindow
}  // namespace r47
