// The windows over the scenario map that the map's cities, its menu and the HUD's cells open.
#pragma once

namespace r47 {

// The battle of a city, over whatever is open; in a duel, the lord's army of that index.
void OpenScenarioBattleFight(int cityId, bool oneByOne, int armyIndex);
// The choice of a map event, which sends the position chosen.
void OpenScenarioBattleEvent(int eventId);

}  // namespace r47
