/*
 * Indexes an asset's overlay offsets by land id and answers lookups from that map. Load belongs
 * before the first lookup: it empties the map, and with it the zero entries that earlier lookups
 * left there. The map and the installed modifier sit together in one application-wide state.
 */
#include "game/common/city/city_build_offset_configs.h"

#include "catalog/ac_ui.h"
#include "engine/host/json_records.h"

namespace r47 {

R47_RECORD(CityBuildOffsetConfig,
           Fields(CityBuildUniqueId, UpGradeStateOffset, UITextNameOffset, FunBtnOffset));
R47_CLASS(CityBuildOffsetConfigs, Asset, Fields(Configs));

namespace {

// Kept for the whole run, as the asset is loaded once.
struct OffsetState {
    Dict<int, Ref<CityBuildOffsetConfig>> map;
    Ref<ICityBuildOffsetConfigModifier> modifier;
};

OffsetState& State() { return AppState<OffsetState>(); }

}  // namespace

void CityBuildOffsetConfigs::Load() {
    const Ref<CityBuildOffsetConfigs> asset =
        AC_UI::GetAsset<CityBuildOffsetConfigs>(AC_UI::Items::CityBuildOffsetConfigs);
    Dict<int, Ref<CityBuildOffsetConfig>>& map = State().map;
    map.Clear();
    for (const CityBuildOffsetConfig& config : asset->Configs) {
        map.Add(config.CityBuildUniqueId, Share(config));
    }
}

Ref<CityBuildOffsetConfig> CityBuildOffsetConfigs::GetCityBuildOffsetByUniqueId(int uniqueId) {
    // The reference points into the map, so assigning to it below stores the new record, and the
    // next call for the same id returns that same object.
    Ref<CityBuildOffsetConfig>& entry = State().map.GetOrAdd(uniqueId);
    if (!entry) {
        entry = Share(CityBuildOffsetConfig{.CityBuildUniqueId = uniqueId});
    }
    return entry;
}

Ref<ICityBuildOffsetConfigModifier> CityBuildOffsetConfigs::Modifier() { return State().modifier; }

void CityBuildOffsetConfigs::SetModifier(Ref<ICityBuildOffsetConfigModifier> modifier) {
    State().modifier = std::move(modifier);
}

}  // namespace r47
