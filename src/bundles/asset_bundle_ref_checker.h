// The rule on which bundles others may depend on. It is off until it is installed.
#pragma once

#include "base/base.h"

namespace r47::AssetBundleRefChecker {

// The one character bundle that others share. It is never collected.
const HashSet<std::string>& exclusiveCha();

// Of the UI's and the characters' bundles, only the shared ones may be a target.
bool AssetBundleRefCheck(const std::string& parent, const std::string& target);

void Install();

}  // namespace r47::AssetBundleRefChecker
