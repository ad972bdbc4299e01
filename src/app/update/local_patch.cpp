/*
 * Decides which version this device has, how it stands to the server's version, and which bundle
 * files are loaded. The version comes from the local patch record if that is usable, and otherwise
 * from the build configuration. VersionCompareDecision sets it against the newest version and can
 * have the files behind it checked by hash. AssetBundleLoader reads the same record once, when it
 * is made, and sends the bundles listed there to the patch folder.
 */
#include "app/update/local_patch.h"

#include "app/build_config.h"
#include "core/common_utils.h"
#include "core/debug_utils.h"
#include "core/file_path_utils.h"
#include "core/string_utils.h"
#include "engine/host/files.h"
#include "engine/host/json_records.h"

namespace r47 {
namespace {

// Throws unless the record is one for this build.
VersionObject ReadPatchVersion(const VersionObject& builtIn) {
    const VersionObject patch(VersionFlow::ReadLocalPatchList().Version);
    // A patch belongs to one base version. After the application itself is updated, an old record
    // fails here and GetLocalVersion falls back to the build.
    if (patch.BaseVersionStr() != builtIn.BaseVersionStr()) {
        throw Error(Format("patch exist, but base version doesn't match {0}", patch));
    }
    if (patch.MainPatchCode < builtIn.MainPatchCode && patch.SubPatchCode < builtIn.SubPatchCode) {
        throw Error(Format("patch file expire {0}", patch));
    }
    return patch;
}

// Each Error in here, a failed read of the record included, ends as ForcePatch, so that damage
// leads to a new download and not to a failed start.
VersionCompareResult VerifyLocalPatch(const VersionObject& newest) {
    try {
        const BundlePatch record = VersionFlow::ReadLocalPatchList();
        // Compared as text, so the record must spell the version just as ToString does.
        if (record.Version != newest.ToString()) {
            throw Error("patch file version mismatched");
        }
        if (!VersionFlow::CalculateMismatchedBundle(record.Items).IsEmpty()) {
            throw Error("local patch check failed");
        }
        return VersionCompareResult::Success;
    } catch (const Error& error) {
        Log::Info("Exception ForcePatch {0}", error.what());
        return VersionCompareResult::ForcePatch;
    }
}

bool IsPresent(const BundleFileItem& item) {
    const std::filesystem::path file = VersionFlow::PatchBundleLocalFolder() / item.FileName;
    // The order matters: the name is checked before the disk is touched, and the hash is computed
    // only for a file that exists. An item whose name is not plain counts as missing.
    return Files::IsPlainName(item.FileName) && Files::Exists(file) &&
           CommonUtils::ComputeHash(file) == item.Hash;
}

}  // namespace

R47_RECORD(BundleFileItem, Fields(FileName, Hash, SizeInByte, IsBundle));
R47_RECORD(BundlePatch, Fields(Version, Items));
R47_ENUM(VersionCompareResult, Success, OptionalPatch, ForcePatch, ForceUpdate, UninstallPatch);

BundlePatch BundlePatch::Parse(std::string_view text) {
    const Json json = Json::Parse(text);
    if (!json.IsObject()) {
        throw FormatError("a patch list is a JSON object");
    }
    return FromJson<BundlePatch>(json);
}

namespace VersionFlow {

std::filesystem::path PatchBundleLocalFolder() { return Folders::Data() / "AssetBundle"; }

std::filesystem::path LocalPatchPath() { return PatchBundleLocalFolder() / PatchJsonFileName; }

BundlePatch ReadLocalPatchList() { return BundlePatch::Parse(Files::Read(LocalPatchPath())); }

LocalVersionInfo GetLocalVersion(bool log) {
    // Outside the try block, because there is nothing to fall back on when the build's own version
    // cannot be read.
    const VersionObject builtIn(BuildConfig::LoadCurrentBuildConfig()->BundleVersion);
    try {
        const VersionObject patch = ReadPatchVersion(builtIn);
        if (log) {
            Log::Info("GetLocalVersion:{0}, from {1}", patch, LocalPatchPath().string());
        }
        return {patch, true};
    } catch (const Error& error) {
        if (log) {
            Log::Info("GetLocalVersion:{0}, from BuildConfig. {1}", builtIn, error.what());
        }
        return {builtIn, false};
    }
}

VersionCompareResult VersionCompareDecision(const VersionObject& newest, bool recheckLocal) {
    using enum VersionCompareResult;
    const auto [local, isFromPatch] = GetLocalVersion(true);
    // Comes first because patches are tied to their base version: with another base, only a new
    // package helps.
    if (newest.BaseVersionStr() != local.BaseVersionStr()) {
        return ForceUpdate;
    }
    // The server decides, also when it has gone back to an older patch.
    if (newest.IsBeyond(local) || local.IsBeyond(newest)) {
        // The server is back at the plain build, so there is nothing to download and the local
        // record has to go.
        if (newest.IsBaseVersion()) {
            return UninstallPatch;
        }
        // From main code 3, sub code 1, a server at main 4 gives ForcePatch, and one at main 3,
        // sub 2 gives OptionalPatch.
        return newest.MainPatchCode != local.MainPatchCode ? ForcePatch : OptionalPatch;
    }
    // The built-in version has no patch record to check, so equal versions are then a success
    // without a look at the files.
    return recheckLocal && isFromPatch ? VerifyLocalPatch(newest) : Success;
}

List<BundleFileItem> LoadBundleListItem(const std::filesystem::path& folder) {
    return FilePathUtils::SearchFiles(folder, "*.bundle|*.manifest")
        .Select([](const std::filesystem::path& file) {
            // The values follow the order in which BundleFileItem declares its fields.
            return BundleFileItem{file.filename(), CommonUtils::ComputeHash(file),
                                  static_cast<std::int64_t>(std::filesystem::file_size(file)),
                                  file.extension() == ".bundle"};
        });
}

List<BundleFileItem> CalculateMismatchedBundle(const List<BundleFileItem>& targetPatch) {
    return targetPatch.Where([](const BundleFileItem& item) { return !IsPresent(item); });
}

void UninstallPatch() { Files::Delete(LocalPatchPath()); }

AssetBundleLoader::AssetBundleLoader() {
    try {
        // False also when a record exists but was refused, and the list then stays empty although
        // patch files may lie in the folder.
        const bool isPatched = GetLocalVersion(false).IsFromPatch;
        for (const BundleFileItem& item :
             (isPatched ? ReadLocalPatchList() : BundlePatch()).Items) {
            if (item.IsBundle) {
                // Kept without the extension, to match the names that GetLoadingPath is asked for:
                // "ui.bundle" is stored as "ui".
                patched_.Add(std::filesystem::path(item.FileName).stem());
            }
        }
    } catch (const Error& error) {
        Log::Error("Load Patch info failed {0}", error.what());
    }
    Log::Info("VersionFlowLoader:" + StringUtils::Colored(DebugUtils::ToDebuggingStr(patched_)));
}

// Only the folder changes for a patched bundle, while the file name remains that of the built-in
// path. A patch installed later is not seen until another loader is made.
std::filesystem::path AssetBundleLoader::GetLoadingPath(std::string_view bundleName) const {
    const std::filesystem::path builtIn = DefaultAssetBundleLoader::GetLoadingPath(bundleName);
    return patched_.Contains(std::string(bundleName))
               ? PatchBundleLocalFolder() / builtIn.filename()
               : builtIn;
}

}  // namespace VersionFlow
}  // namespace r47
