// The vocabulary that all of the client is written in; docs/architecture.md introduces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/any.h"
#include "base/app_state.h"
#include "base/callback.h"
#include "base/dict.h"
#include "base/error.h"
#include "base/event.h"
#include "base/format.h"
#include "base/function_ref.h"
#include "base/handle.h"
#include "base/list.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/ref.h"
#include "base/reflect.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "base/task.h"
#include "base/type_registry.h"
