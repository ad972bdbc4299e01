// Waits on the frame loop. One that is given a node is abandoned, with the coroutines behind it,
// when that node is deactivated or destroyed.
#pragma once

#include "engine/scene/node.h"

namespace r47::Wait {

Task<> NextFrame(const Handle<Node>& runner = nullptr);
// After this frame has been drawn.
Task<> EndOfFrame(const Handle<Node>& runner = nullptr);

// These end in a later frame, however short the time.
Task<> Seconds(float seconds, const Handle<Node>& runner = nullptr);
Task<> RealSeconds(float seconds, const Handle<Node>& runner = nullptr);

// Asks now and then once a frame; abandoned when the condition's owner is destroyed.
Task<> Until(Callback<bool()> condition);

}  // namespace r47::Wait
