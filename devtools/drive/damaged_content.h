// The packed content as a player's device may hold it, with one bundle damaged.
#pragma once

#include <filesystem>

namespace r47 {

enum class BundleDamage {
    // The file's first half.
    Cut,
    // A folder where the file should be.
    Folder,
    // 16 bytes inverted in the middle of the file: its list of entries reads, but the entry there
    // fails its checksum.
    Entry,
};

// Null for a word that names no damage: "cut", "folder" or "entry".
std::optional<BundleDamage> ParseBundleDamage(std::string_view word);

// The bytes of a bundle with one entry damaged, as BundleDamage::Entry.
std::string WithAnEntryDamaged(std::string bytes);

// Makes `copy` the content of the folder `installed`, its files linked, but for `bundle` (a name
// without its extension), damaged so.
void CopyContentWithADamagedBundle(const std::filesystem::path& installed,
                                   const std::filesystem::path& copy, std::string_view bundle,
                                   BundleDamage damage);

}  // namespace r47
