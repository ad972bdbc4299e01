// The patch on this device: a folder of downloaded files, and the record that puts them in force.
#pragma once

#include <filesystem>

#include "app/update/version_object.h"
#include "bundles/asset_bundle_loader.h"

namespace r47 {

struct BundleFileItem {
    // Without a folder part.
    std::string FileName;
    // MD5, in lower case.
    std::string Hash;
    std::int64_t SizeInByte = 0;
    bool IsBundle = false;
};

// The server's patch list, which is kept as the local record.
struct BundlePatch {
    // Throws a FormatError for anything but a JSON object of this shape.
    static BundlePatch Parse(std::string_view text);

    std::string Version;
    List<BundleFileItem> Items;
};

struct LocalVersionInfo {
    VersionObject Obj;
    bool IsFromPatch = false;
};

enum class VersionCompareResult { Success, OptionalPatch, ForcePatch, ForceUpdate, UninstallPatch };

namespace VersionFlow {

constexpr std::string_view PatchJsonFileName = "Patch.json";

std::filesystem::path PatchBundleLocalFolder();
std::filesystem::path LocalPatchPath();

// Throws when the record is missing or damaged.
BundlePatch ReadLocalPatchList();
// The record's version, or the build's when the record is missing, damaged or for an older build.
LocalVersionInfo GetLocalVersion(bool log);
// With `recheckLocal`, a patch of the right version counts only when all its files are intact.
VersionCompareResult VersionCompareDecision(const VersionObject& newest, bool recheckLocal);

// The bundles and manifests in a folder, each with its hash.
List<BundleFileItem> LoadBundleListItem(const std::filesystem::path& folder);
// The items that the patch folder does not hold under their own name and with their hash.
List<BundleFileItem> CalculateMismatchedBundle(const List<BundleFileItem>& targetPatch);

// Deletes only the record: a later patch may have a use for the files.
void UninstallPatch();

// Takes the bundles of the record that was in force when it was made from the patch folder.
class AssetBundleLoader : public DefaultAssetBundleLoader {
public:
    AssetBundleLoader();

    std::filesystem::path GetLoadingPath(std::string_view bundleName) const override;

private:
    List<std::string> patched_;
};

}  // namespace VersionFlow
}  // namespace r47
