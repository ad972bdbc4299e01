/*
 * Builds a content folder of links into an installed one, with a single bundle written anew in a
 * broken form. A word is first turned into a kind of damage, and the copying then applies that
 * kind to the one bundle whose file name matches. That bundle is never linked, so writing it
 * leaves the installed file as it was.
 */
#include "devtools/drive/damaged_content.h"

#include "bundles/asset_bundle_manager.h"
#include "engine/host/files.h"

namespace r47 {

std::optional<BundleDamage> ParseBundleDamage(std::string_view word) {
    if (word == "cut") {
        return BundleDamage::Cut;
    }
    if (word == "folder") {
        return BundleDamage::Folder;
    }
    if (word == "entry") {
        return BundleDamage::Entry;
    }
    return std::nullopt;
}

std::string WithAnEntryDamaged(std::string bytes) {
    constexpr std::size_t Inverted = 16;
    if (bytes.size() < 2 * Inverted) {
        throw Error(Format("a bundle of {0} bytes has no entry to damage", bytes.size()));
    }
    // Of 100 bytes, those at 42 to 57 are inverted; of 32, the least let through, those at 8 to
    // 23. Inverting is sure to change every byte, which writing a fixed value over it is not.
    for (std::size_t at = (bytes.size() - Inverted) / 2; at < (bytes.size() + Inverted) / 2; ++at) {
        bytes[at] = static_cast<char>(~bytes[at]);
    }
    return bytes;
}

void CopyContentWithADamagedBundle(const std::filesystem::path& installed,
                                   const std::filesystem::path& copy, std::string_view bundle,
                                   BundleDamage damage) {
    namespace fs = std::filesystem;
    const fs::path bundles = installed / AssetBundleManager::AssetBundlesFolderName;
    const std::string damaged =
        std::string(bundle).append(AssetBundleManager::AssetBundleFileExtension);
    // Checked before any folder is made, so a mistyped name leaves no half-made copy.
    if (!fs::is_regular_file(bundles / damaged)) {
        throw Error(Format("the content has no bundle {0}", bundle));
    }
    fs::create_directories(copy / AssetBundleManager::AssetBundlesFolderName);
    for (const fs::directory_entry& entry : fs::directory_iterator(installed)) {
        // The bundles folder must be a real one: were it a link, the damaged file would be written
        // into the installed content.
        if (entry.path().filename() != AssetBundleManager::AssetBundlesFolderName) {
            fs::create_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(bundles)) {
        const fs::path place =
            copy / AssetBundleManager::AssetBundlesFolderName / entry.path().filename();
        if (entry.path().filename() != damaged) {
            fs::create_symlink(entry.path(), place);
            continue;
        }
        const std::string bytes = Files::Read(entry.path());
        switch (damage) {
        case BundleDamage::Cut:
            Files::Write(place, std::string_view(bytes).substr(0, bytes.size() / 2));
            break;
        case BundleDamage::Folder:
            fs::create_directories(place);
            break;
        case BundleDamage::Entry:
            Files::Write(place, WithAnEntryDamaged(bytes));
            break;
        }
    }
}

}  // namespace r47
