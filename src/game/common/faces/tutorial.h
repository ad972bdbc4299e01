// What other features may ask of the tutorial. Defined in game/tutorial/.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

// Runs the tutorial's groups of a type, from the group `startGuideGroupId` on when it is given.
Task<> StartGuideByType(int type);
Task<> StartGuideByTypeAndStepId(int type, int startGuideGroupId);
// Plays the first scene of the intro on its map, once the map's scene is entered, and parts the
// clouds that it ends under; throws without the map.
Task<> PlayIntroFirstScene();

}  // namespace r47::UIUtils
