// What the scene director tells of its switches (base/signal.h).
#pragma once

#include "base/signal.h"
#include "catalog/ac_scenes.h"

namespace r47::signals {

// After the steps of leaving a scene, while it is still the current scene.
inline constexpr Signal<"sceneLeft", AC_Scenes::Items> sceneLeft;
// After the steps of entering a scene, once it is the current scene; the loading view may still
// show.
inline constexpr Signal<"sceneEntered", AC_Scenes::Items> sceneEntered;
// On the way back from a battle to the scene before it, after the features have reopened there
// what the battle had closed.
inline constexpr Signal<"backFromBattle", AC_Scenes::Items> backFromBattle;

}  // namespace r47::signals
