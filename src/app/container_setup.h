// Gives the asset containers their pools, defaults and collection rules, once the bundles are
// current.
#pragma once

namespace r47 {

void SetupAssetContainers();

}  // namespace r47
