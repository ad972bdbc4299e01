/*
 * Keeps one replaceable lookup callback in the application state, where Set stores it and
 * ToLanguage calls it with the text id.
 */
#include "core/language_lookup.h"

#include "base/app_state.h"

namespace r47::LanguageLookup {
namespace {

struct Hook {
    Callback<std::string(int)> toLanguage;
};

}  // namespace

void Set(Callback<std::string(int)> toLanguage) {
    AppState<Hook>().toLanguage = std::move(toLanguage);
}

std::string ToLanguage(int textId) { return AppState<Hook>().toLanguage(textId); }

}  // namespace r47::LanguageLookup
