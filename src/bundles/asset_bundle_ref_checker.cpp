/*
 * Judges a dependency by its target's name alone, and puts that rule into AssetBundleManager as a
 * function pointer.
 */
#include "bundles/asset_bundle_ref_checker.h"

#include "bundles/asset_bundle_manager.h"

namespace r47::AssetBundleRefChecker {

const HashSet<std::string>& exclusiveCha() {
    static const HashSet<std::string> Shared = {"cha_k005_k006"};
    return Shared;
}

bool AssetBundleRefCheck(const std::string&, const std::string& target) {
    if (target.starts_with("ui_")) {
        return Contains(target, "ui_uicommon");
    }
    // A target with neither prefix passes; "cha_k005_k006" passes too, while another "cha_" name
    // fails.
    return !target.starts_with("cha_") || exclusiveCha().Contains(target);
}

void Install() { AssetBundleManager::AssetBundleRefCheck() = &AssetBundleRefCheck; }

}  // namespace r47::AssetBundleRefChecker
