// What the features raise for those that count it or wait for it (base/signal.h), older features
// and newer ones alike. A feature listens from its own folder, a manager from its OnGameDocInit:
//
//     signals::battleEnded.Listen({this, &BreakThroughManager::OnBattleEnded});
//
// A signal that the server's messages already tell is no signal here: its listener follows the
// message on the dispatcher, as the managers do. Each says who raises it.
#pragma once

#include "base/signal.h"

namespace r47::signals {

// --- the battle ---

struct BattleEnd {
    // The key of BattleScenesDefine that the server gave the battle; 0 for one of the client's.
    int battleType = 0;
    // A record watched again: the player fought nothing.
    bool replay = false;
    // One of the tutorial's scripted battles.
    bool tutorial = false;
    // The player's side won.
    bool won = false;
    // Those of a challenge; 0 for any other fight.
    int stars = 0;
};

// Raised by the battle as a battle comes to its end, before its end window opens. One that the
// player leaves before its end raises nothing.
inline constexpr Signal<"battleEnded", BattleEnd> battleEnded;

// Raised by the battle's end window when the player leaves it through one of its two links (1 or
// 2) for another place: what was to reopen after the battle stays closed.
inline constexpr Signal<"battleEndLinkTaken", int> battleEndLinkTaken;

// --- the city ---

// Raised by the buildings' manager with a building's type and level, when an upgrade has ended.
inline constexpr Signal<"buildingUpgraded", int, int> buildingUpgraded;

// Raised by the buildings' manager with the land, when a building has gone from it.
inline constexpr Signal<"buildingRemoved", int> buildingRemoved;
// Raised by the buildings' manager with the land, when the server has changed what it knows of it.
inline constexpr Signal<"landChanged", int> landChanged;
// Raised by the buildings' manager with the land, when its building is to be shown anew.
inline constexpr Signal<"buildingChanged", int> buildingChanged;
// Raised by the buildings' manager with the land, after buildingUpgraded, when the upgrade of its
// building has ended. The city's scene shows the end of the upgrade over the building.
inline constexpr Signal<"upgradeEnded", int> upgradeEnded;

// Raised by the city with the building's type, when the menu of its functions shows over it. The
// chapters' quick guides of buildings follow it once the tutorial has ended.
inline constexpr Signal<"buildingMenuShown", int> buildingMenuShown;

// Raised by the soldier camps with the camp's land and the soldier trained, when a training has
// ended. The city's scene sends the new soldiers' figures out of the camp.
inline constexpr Signal<"soldiersTrained", int, int> soldiersTrained;

// Raised by the hospital with the number of soldiers, when the server has taken a heal of them.
inline constexpr Signal<"soldiersHealed", int> soldiersHealed;

// Raised by the quests' manager when their current chapter changes. The city's locks follow it.
inline constexpr Signal<"questChapterChanged"> questChapterChanged;

// Raised with a text and its tag for the debug console's log panel, which shows the last of each
// tag: by the soldiers' manager with its counts. Heard by the console.
inline constexpr Signal<"consoleText", std::string, std::string> consoleText;

}  // namespace r47::signals
