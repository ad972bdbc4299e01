/*
 * Makes a TextAsset of a file's bytes unchanged, whichever of four extensions it has; only Text
 * looks at their content.
 */
#include "engine/assets/text_asset.h"

namespace r47 {
namespace {

List<Ref<Asset>> DecodeText(const AssetFile& file) { return {New<TextAsset>(file.bytes)}; }

}  // namespace

R47_CLASS(TextAsset, Asset, Methods(Text));

R47_ASSET_DECODER(".bytes", DecodeText);
R47_ASSET_DECODER(".csv", DecodeText);
R47_ASSET_DECODER(".json", DecodeText);
R47_ASSET_DECODER(".txt", DecodeText);

std::string TextAsset::Text() const {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Skips the mark's three bytes if present; `bytes` itself still has them.
    return bytes.substr(bytes.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0);
}

}  // namespace r47
