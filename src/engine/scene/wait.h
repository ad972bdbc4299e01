// Waits on the frame loop. One that is given a node is abandoned, with the coroutines behind it,
// when that node is deactivated or destroyed; one that is given a component, as a window waits with
// `co_await Wait::Seconds(1, this)`, when the component is destroyed or its node deactivated.
#pragma once

#include "engine/scene/node.h"

namespace r47::Wait {

Task<> NextFrame(const Handle<Node>& runner = nullptr);
// After this frame has been drawn.
Task<> EndOfFrame(const Handle<Node>& runner = nullptr);

// These end in a later frame, however short the time.
Task<> Seconds(float seconds, const Handle<Node>& runner = nullptr);
Task<> RealSeconds(float seconds, const Handle<Node>& runner = nullptr);

// A component that is not active and enabled at the start gets a warning, and a wait of nobody's.
Task<> NextFrame(Handle<Component> runner);
Task<> Seconds(float seconds, Handle<Component> runner);

// Asks now and then once a frame; abandoned when the condition's owner is destroyed.
Task<> Until(Callback<bool()> condition);

}  // namespace r47::Wait
