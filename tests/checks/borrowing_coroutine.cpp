// Compiles only for a PARAMETER that owns its text.
#include "base/task.h"

r47::Task<bool> IsEmptyLater(PARAMETER text) {
    co_await r47::Tasks::Completed();
    co_return text.empty();
}
