// The commonest kind of request: one that the server answers with a plain yes or no.
#pragma once

#include "base/base.h"
#include "net/record.h"

namespace r47::UIUtils {

// The `state` of an SC_OperState that says yes.
constexpr int OperSuccess = 1;

// False for a refusal, and when no answer comes. Of two that wait at once the older gives false.
Task<bool> NormalRequest(AnyMessage data);

}  // namespace r47::UIUtils
