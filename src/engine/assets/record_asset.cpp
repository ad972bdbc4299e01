// Reads .asset files: any registered subclass of Asset, written as JSON. See docs/content.md.
#include "engine/assets/asset.h"
#include "engine/host/json_records.h"

namespace r47 {
namespace {

constexpr std::string_view ClassMember = "class";

List<Ref<Asset>> DecodeRecord(const AssetFile& file) {
    const Json json = Json::Parse(file.bytes);
    const std::string className = json[ClassMember].AsString();
    const TypeInfo* type = TypeRegistry::Find(className);
    // The file itself names its class, so the name must be a registered one that derives from
    // Asset before a record of it is made.
    if (!type || !type->IsA(*TypeRegistry::Find(typeid(Asset)))) {
        throw FormatError(Format("\"{0}\" is no class of asset", className));
    }
    // A misspelt member fails here by name. "class" is let through because it picks the type and
    // need not be a field of it.
    for (const std::string& member : json.Members().Keys()) {
        if (member != ClassMember && !type->FindField(member)) {
            throw FormatError(Format("{0} has no field {1}", className, member));
        }
    }
    return {RecordFromJson(*type, json, file.source.Get()).As<Asset>()};
}

}  // namespace

R47_ASSET_DECODER(".asset", DecodeRecord);

}  // namespace r47
