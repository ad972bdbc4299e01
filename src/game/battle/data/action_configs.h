// The action configuration: for each hero and soldier, and each action, how long it lasts, whether
// it loops, the effect that goes with it and the timed events (projectiles) that it fires.
#pragma once

#include "base/base.h"
#include "game/battle/data/battle_types.h"

namespace r47::battle {

inline constexpr int ActionCount = 18;  // ActionEnum's values.

struct ActionEvent {
    int type = 0;     // 0 or 1 fire the projectile.
    float speed = 0;  // Not read.
    float time = 0;   // A fraction of one play.
    std::string bulletEffect;
    std::string hitEffect;
};

struct ActionInfo {
    int id = 0;
    int characterType = 0;  // 0 hero, 1 soldier.
    int actionType = 0;
    float duration = 0;
    bool loop = false;
    std::string actionEffect;
    List<ActionEvent> actionEvents;
};

// One level of an entity's action hierarchy.
struct ActionHierarchy {
    ActionEnum Action = ActionEnum::None;
    bool ForceReplace = false;  // Restart the action even when it is the current one.
    bool AutoReturn = false;    // Clear the level when the action has played once.
};

namespace ActionConfigs {

inline constexpr const char* Path = "Assets/Etc/ActionInfos.json";
inline constexpr const char* AssetBundleName = "action_infos";
inline constexpr int CharacterTypeHero = 0;
inline constexpr int CharacterTypeSoldier = 1;

// One list for each hero or soldier, which every character of it shares.
using ActionInfos = Dict<int, Ref<const List<Ref<ActionInfo>>>>;

// Reads the file and replaces both maps.
void Load();
// The same from a text; throws a FormatError for an unknown character or action type.
void LoadFromText(std::string_view json);
// By hero id and soldier id: ActionCount slots each, null where the file has no record.
const ActionInfos& HeroActionInfos();
const ActionInfos& SoldierActionInfos();

}  // namespace ActionConfigs

}  // namespace r47::battle
