// What other features may ask of the battle. Defined in game/battle/.
#pragma once

#include "net/wire/battle.h"

namespace r47::UIUtils {

// Plays the record that the server keeps under the name, and returns when it has been watched.
Task<> PlayBattleRecord(std::string recordName);
// The same from the moment `milliseconds` after the fight's start: a battle already under way.
Task<> PlayBattleRecordFrom(std::string recordName, std::int64_t milliseconds);

// The tutorial's scripted battles: the one with the lord's own name and portrait, the very first,
// and the one that opens the resources. `onBattleBack` runs once the player is back from it. Each
// gives false, and never runs `onBattleBack`, when the battle cannot start (one is shown already,
// or its record or scene is missing); true once the battle has been opened.
Task<bool> PlayTutorialBattle(std::string headImg, std::string playerName, Action<> onBattleBack);
Task<bool> PlayFirstTutorialBattle(Action<> onBattleBack);
Task<bool> PlayResourceTutorialBattle(Action<> onBattleBack);

// While a battle runs, how many materials its presentation's pool holds; nothing outside one.
std::optional<int> BattleMaterialCount();

// For the developers' console. Each of the first three throws when no battle scene is loaded.
void ShakeBattleCamera();
// Draws the scene's weather anew: a new one at random unless the record fixes it.
void RedrawBattleGraphics();
// Shows or hides the battle scene's preview of its screen copy.
void FlipBattleScreenCopy();
// Starts the running battle over; nothing without one.
void ResetBattle();
// Plays the record as a test in the battle scene loaded now, even while a fight runs there.
Task<> PlayBattleRecordAsTest(Ref<wire::BattleRecord> record);
// Whether the scene's content, in a bundle that is open, holds a battle: a scene of the catalogue
// that this build has not filled holds none.
bool SceneHoldsABattle(std::string_view sceneName);

}  // namespace r47::UIUtils
