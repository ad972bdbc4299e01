// Waits that belong to a component: `co_await AwaitPatchExtension::WaitForSeconds(this, 2)`. The
// coroutine never resumes if the component is destroyed, or its node deactivated, meanwhile.
#pragma once

#include "engine/scene/node.h"

namespace r47::AwaitPatchExtension {

// A runner that is not active and enabled at the start gets a warning, and a wait of nobody's.
Task<> WaitForUpdate(Handle<Component> runner);
Task<> WaitForSeconds(Handle<Component> runner, float time);

}  // namespace r47::AwaitPatchExtension
