// The components that are stepped in the frame's animation phase, each while it is enabled.
#pragma once

#include "base/base.h"

namespace r47::Animated {

// `Add({this, &T::Tick})`, undone by the same pair. An error in one step is logged.
void Add(Action<> step);
void Remove(const Action<>& step);

}  // namespace r47::Animated
