/*
 * Keeps the script overrides in one shared dictionary by slot name; a later Set for the same slot
 * replaces the earlier one.
 */
#include "engine/script/script_slots.h"

namespace r47 {
namespace {

struct Slots {
    Dict<std::string, ScriptSlots::Override> overrides;
};

}  // namespace

void ScriptSlots::Set(std::string_view slot, Override script) {
    AppState<Slots>().overrides.Set(slot, std::move(script));
}

ScriptSlots::Override ScriptSlots::Find(std::string_view slot) {
    return AppState<Slots>().overrides.GetOr(slot);
}

}  // namespace r47
