/*
 * Turns the action JSON into two maps, one for heroes and one for soldiers, kept in the
 * application state. Load fetches the text from its bundle and hands it to LoadFromText, which
 * parses, sorts and stores it. The two getters load on first use, so no explicit Load has to come
 * before them.
 */
#include "game/battle/data/action_configs.h"

#include "bundles/asset_bundle_manager.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json_records.h"

namespace r47::battle {

R47_RECORD(ActionEvent, Fields(type, speed, time, bulletEffect, hitEffect));
R47_RECORD(ActionInfo,
           Fields(id, characterType, actionType, duration, loop, actionEffect, actionEvents));

namespace {

struct ActionState {
    // Kept apart from the maps because a text with no records gives two empty maps and still
    // counts as loaded.
    bool loaded = false;
    ActionConfigs::ActionInfos heroes;
    ActionConfigs::ActionInfos soldiers;
};

ActionState& State() { return AppState<ActionState>(); }

}  // namespace

namespace ActionConfigs {

void Load() {
    const Ref<TextAsset> file =
        AssetBundleManager::LoadAssetInAssetBundle<TextAsset>(Path, AssetBundleName, true);
    if (!file) {
        throw KeyError(Format("{0} is not in the bundle {1}", Path, AssetBundleName));
    }
    LoadFromText(file->Text());
}

void LoadFromText(std::string_view json) {
    const List<ActionInfo> records = FromJson<List<ActionInfo>>(Json::Parse(json));
    // The maps are built locally and stored only at the end, so a bad record throws and leaves the
    // earlier configuration in place.
    Dict<int, List<Ref<ActionInfo>>> heroes;
    Dict<int, List<Ref<ActionInfo>>> soldiers;
    for (const ActionInfo& record : records) {
        Dict<int, List<Ref<ActionInfo>>>* map = nullptr;
        if (record.characterType == CharacterTypeHero) {
            map = &heroes;
        } else if (record.characterType == CharacterTypeSoldier) {
            map = &soldiers;
        } else {
            throw FormatError(Format("unknown character type:{0}", record.characterType));
        }
        // The action type becomes an index below, so it must lie in 0 to 17: with 18 slots, a
        // record with 18 throws.
        if (record.actionType < 0 || record.actionType >= ActionCount) {
            throw FormatError(Format("unknown action type:{0}", record.actionType));
        }
        // An id's first record creates its full row of slots. Later ones fill in their own slot,
        // and a repeated id and action replaces the earlier record.
        List<Ref<ActionInfo>>& slots = map->GetOrAdd(record.id);
        if (slots.Count() == 0) {
            slots.Resize(ActionCount);
        }
        slots[record.actionType] = Share(record);
    }
    const auto shared = [](const Dict<int, List<Ref<ActionInfo>>>& lists) {
        ActionInfos infos;
        for (const auto& [id, slots] : lists) {
            infos.Add(id, Share(slots));
        }
        return infos;
    };
    ActionState& state = State();
    state.heroes = shared(heroes);
    state.soldiers = shared(soldiers);
    state.loaded = true;
}

// Returns the stored map itself, so a later load changes what a kept reference shows. If loading
// throws, the flag stays false and the next call tries again.
const ActionInfos& HeroActionInfos() {
    if (!State().loaded) {
        Load();
    }
    return State().heroes;
}

const ActionInfos& SoldierActionInfos() {
    if (!State().loaded) {
        Load();
    }
    return State().soldiers;
}

}  // namespace ActionConfigs

}  // namespace r47::battle
