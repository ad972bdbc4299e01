#include "bundles/asset_item.h"

#include "bundles/asset_bundle_manager.h"
#include "core/file_path_utils.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json_records.h"

namespace r47 {

R47_RECORD(AssetItem, Fields(ItemName, AssetPath, AssetBundleName, SpriteAtlasName, AssetTypeName));
R47_RECORD(AssetItemConfig, Fields(Items));

std::string AssetItem::ItemFilePath() const { return FilePathUtils::ToAbsolutePath(AssetPath); }

std::string AssetItemConfig::GetConfigAssetPath(std::string_view configName) {
    return Format("{0}/{1}.asset", ConfigFolderPath, configName);
}

std::string AssetItemConfig::GetConfigBundleName(std::string_view configName) {
    return ToLower(Format("{0}_{1}", ConfigBundleNamePrefix, configName));
}

AssetItemConfig AssetItemConfig::Load(std::string_view configName) {
    const std::string path = GetConfigAssetPath(configName);
    const std::string bundle = GetConfigBundleName(configName);
    const auto text = AssetBundleManager::LoadAssetInAssetBundle<TextAsset>(path, bundle, true);
    if (!text) {
        throw AssetError(Format("{0} not found, bundle:{1}!", path, bundle));
    }
    try {
        return FromJson<AssetItemConfig>(Json::Parse(text->bytes));
    } catch (const FormatError& error) {
        throw AssetError(Format("{0}: {1}", path, error.what()));
    }
}

}  // namespace r47
