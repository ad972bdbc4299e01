// Values from the command line that take the place of those in a settings file.
#pragma once

#include "base/base.h"

namespace r47 {

// Texts by the path of their field, such as "AllPlatforms.0.LoginServerUrl". A list is written
// with commas.
using SettingOverrides = Dict<std::string, std::string>;

// Takes "Key=Value"; throws a FormatError for anything else.
void AddOverride(SettingOverrides& overrides, std::string_view assignment);

// `record` is of a registered type. Throws for an unknown path, and for a text that does not fit.
void ApplyOverrides(Object& record, const SettingOverrides& overrides);

}  // namespace r47
