// What a container's configuration says of its assets.
#pragma once

#include "base/base.h"

namespace r47 {

struct AssetItem {
    std::string ItemFilePath() const;
    std::string ToString() const { return AssetPath; }

    // What code asks for; unique within a container.
    std::string ItemName;
    std::string AssetPath;
    // Empty for a built-in resource.
    std::string AssetBundleName;
    // These two are only carried along.
    std::string SpriteAtlasName;
    std::string AssetTypeName;
};

struct AssetItemConfig {
    static constexpr std::string_view ConfigBundleNamePrefix = "assetcontainer";
    static constexpr std::string_view ConfigFolderPath = "Assets/Etc/AssetContainer_Auto";

    static std::string GetConfigAssetPath(std::string_view configName);
    static std::string GetConfigBundleName(std::string_view configName);

    // Throws when it is missing or damaged.
    static AssetItemConfig Load(std::string_view configName);
    // Reads a table as FromJson would, without the tree: unknown members are skipped, a null
    // member keeps its default, and a member of the wrong kind throws a FormatError that names it.
    static AssetItemConfig Parse(std::string_view text);

    List<AssetItem> Items;
};

}  // namespace r47
