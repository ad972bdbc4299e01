/*
 * Connects the table loader and ColorUtils to their sources by handing each a function. Install
 * only registers them; files and rows are read when the functions are called.
 */
#include "config/config_init_runtime.h"

#include "catalog/ac_config_bytes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/assets/text_asset.h"

namespace r47 {
namespace {

// Reads all the files in one go and stops with an AssetError at the first that isn't a text asset,
// so the loader never gets a partial set.
TableBytes ReadAllItems() {
    TableBytes files;
    for (const std::string& name : AC_ConfigBytes::EnumNames()) {
        const Ref<TextAsset> file = AC_ConfigBytes::GetAssetFromConfigBytes<TextAsset>(name);
        if (!file) {
            throw AssetError(Format("the table file {0} is no text asset", name));
        }
        files.Add(name, file->bytes);
    }
    return files;
}

// Looks the row up anew on each call, so the colour follows the tables in use.
std::string CodeOfQuality(int grade) {
    return TabtoyLoaderExtension::ToItemQuatityDefine(grade)->code;
}

}  // namespace

void ConfigInitRuntime::Install() {
    TabtoyLoader::SetBytesProvider(&ReadAllItems);
    ColorUtils::SetQualityLookup(&CodeOfQuality);
}

}  // namespace r47
