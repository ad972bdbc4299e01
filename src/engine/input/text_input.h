// What a text field needs of the device: its keyboard or input method, and the clipboard.
#pragma once

#include "engine/math/math.h"

namespace r47 {

namespace TextInput {

// The input method puts its candidates next to `field`, in pixels of the screen.
void Start(Rect field);
void Stop();

}  // namespace TextInput

// Without a window it is the client's own.
namespace Clipboard {

std::string Text();
void SetText(std::string_view text);

}  // namespace Clipboard
}  // namespace r47
