// The way to localised texts for the layers that lie below the language manager.
#pragma once

#include "base/callback.h"

namespace r47::LanguageLookup {

void Set(Callback<std::string(int textId)> toLanguage);

// Empty until a lookup is set.
std::string ToLanguage(int textId);

}  // namespace r47::LanguageLookup
