// The operations that a hot-update script may take over. Each asks its slot in one line:
//
//     return ScriptSlots::Ask<bool>("GameController.UseGuide").value_or(true);
#pragma once

#include "base/base.h"

namespace r47::ScriptSlots {

// Arguments and result are in the type registry's form.
using Override = Callback<Any(List<Any>)>;

// An empty override frees the slot.
void Set(std::string_view slot, Override script);
Override Find(std::string_view slot);

// The script's answer; nothing when no script fills the slot.
template <class R, class... Args>
std::optional<R> Ask(std::string_view slot, const Args&... args) {
    const Override script = Find(slot);
    return script ? std::optional<R>(FromAny<R>(script(List<Any>{ToAny(args)...}))) : std::nullopt;
}

// For operations without a result; tells whether a script ran.
template <class... Args>
bool Run(std::string_view slot, const Args&... args) {
    return Ask<Any>(slot, args...).has_value();
}

}  // namespace r47::ScriptSlots
