/*
 * Fills the three lookups of AssetContainer from one fixed list of catalogues.
 * GetAllContainerTypes is the only place that knows the list; the other two functions walk it and
 * turn catalogues into containers through ContainerOf.
 */
#include "catalog/asset_container_collector.h"

#include "catalog/ac_audio.h"
#include "catalog/ac_battle.h"
#include "catalog/ac_battle_stand_files.h"
#include "catalog/ac_characters.h"
#include "catalog/ac_city_build.h"
#include "catalog/ac_common_res.h"
#include "catalog/ac_config_bytes.h"
#include "catalog/ac_config_jsons.h"
#include "catalog/ac_font.h"
#include "catalog/ac_harem.h"
#include "catalog/ac_ilassembly.h"
#include "catalog/ac_scenes.h"
#include "catalog/ac_sdk_config_res.h"
#include "catalog/ac_ui.h"
#include "catalog/ac_world_map.h"

namespace r47 {
namespace {

// All but AC_Vantor, which is reached only through its class.
List<const Catalog*> GetAllContainerTypes() {
    // A catalogue left out here cannot be found by its container's name through these lookups.
    return {&BattleCatalog,           &CityBuildCatalog,    &WorldMapCatalog, &CharactersCatalog,
            &BattleStandFilesCatalog, &ScenesCatalog,       &UICatalog,       &AudioCatalog,
            &CommonResCatalog,        &ILAssemblyCatalog,   &FontCatalog,     &ConfigBytesCatalog,
            &ConfigJsonsCatalog,      &SdkConfigResCatalog, &HaremCatalog};
}

// Passes null on as null, which covers a search that matched no catalogue.
Handle<AssetContainer> ContainerOf(const Catalog* catalog) {
    return catalog ? catalog->Container() : nullptr;
}

// Compares the catalogues' own names, so only the one that matches has its container made.
Handle<AssetContainer> GetContainerByName(std::string_view name) {
    return ContainerOf(GetAllContainerTypes().Find(
        [&](const Catalog* catalog) { return catalog->ContainerName() == name; }));
}

// Makes each listed container that does not exist yet.
List<Handle<AssetContainer>> GetAllContainers() {
    return GetAllContainerTypes().Select(&ContainerOf);
}

}  // namespace

void AssetContainerCollector::Install() {
    AssetContainer::Lookups() = {&GetContainerByName, &GetAllContainers, &GetAllContainerTypes};
}

}  // namespace r47
