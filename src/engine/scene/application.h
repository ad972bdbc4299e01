// What the host tells the running client about itself and its screen.
#pragma once

#include "engine/math/math.h"

namespace r47 {

namespace Application {

// Raised with true when focus is gained, and when the application is paused.
Event<bool>& OnFocus();
Event<bool>& OnPause();
// Raised once, by Quit.
Event<>& OnQuit();

bool HasFocus();
bool IsPaused();
// For the host; each raises its event on a change.
void SetFocus(bool focus);
void SetPaused(bool paused);

// The main loop ends after this frame.
void Quit();
bool IsQuitting();

}  // namespace Application

namespace Screen {

// In pixels, which count from the lower left corner; 1280 by 720 until the host says otherwise.
Vector2Int Size();
void SetSize(Vector2Int size);
Event<>& OnResized();

}  // namespace Screen
}  // namespace r47
