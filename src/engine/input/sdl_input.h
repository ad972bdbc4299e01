// Turns the window's events into raw input.
#pragma once

union SDL_Event;

namespace r47::RawInput {

// Takes mouse, finger, wheel, key and text events, and ignores the rest.
void Feed(const SDL_Event& event);

}  // namespace r47::RawInput
