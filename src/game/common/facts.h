// What the features ask of features that come after them (ui/utils/fact.h). The feature that knows
// answers from its manager's OnGameDocInit, or what a window of its shows from that window while it
// stands; each fact says which. Without an answer a fact is 0, false, empty or nothing, and what
// asks it does as it would without that feature.
#pragma once

#include "engine/scene/node.h"
#include "ui/utils/fact.h"

namespace r47 {
class Camera;
class CityBuildBase;
class CityBuilding;
class MyCityResView;
}  // namespace r47

namespace r47::facts {

// --- answered by the tutorial ---

// Whether a forced step of the tutorial runs, which the player must not leave.
inline constexpr Fact<"isMustGuide", bool()> isMustGuide;
// Whether the tutorial leads the player, its mandatory part not finished: the city's window keeps
// his touches off as it comes up.
inline constexpr Fact<"guideLeads", bool()> guideLeads;
// The tutorial's hand over a target, until the player taps it.
inline constexpr Fact<"pointGuideHandAt", void(Handle<Node> target)> pointGuideHandAt;

// --- answered by the army ---

// Where the regular army that the hero leads stands: 0 when he leads none, 1 while it is idle at
// home, 2 while it is out. The drill ground answers.
inline constexpr Fact<"heroArmyState", int(int heroId)> heroArmyState;

// --- answered by the city's scene, while it stands ---

// Where the view of a land's building stands in the world, and its box, its centre's offset from
// there and its size, in the world's scale.
struct BuildingPlace {
    Vector3 position;
    std::optional<std::pair<Vector3, Vector3>> box;
};

// The camera that films a building for its detail window; empty without one.
inline constexpr Fact<"buildingDetailCamera", Handle<Camera>()> buildingDetailCamera;
// Nothing for a land without a building's view.
inline constexpr Fact<"buildingPlace", std::optional<BuildingPlace>(int landId)> buildingPlace;
// The building that a view of the scene shows; null for none.
inline constexpr Fact<"buildingOfView", Ref<CityBuilding>(Handle<CityBuildBase> view)>
    buildingOfView;

// --- answered by the campaign ---

// The window, derived from the battle's GameEndWindow, that shows the end of a fight with a
// challenge's stars; empty for the battle's own.
inline constexpr Fact<"challengeEndWindow", std::string()> challengeEndWindow;

// --- answered by the quests ---

// A quest's state as the quests hold it: 0 not received, 1 unfinished, 2 finished and its reward
// not taken, 3 delivered, 4 going; nothing for a quest that they do not hold.
inline constexpr Fact<"questState", std::optional<int>(int questId)> questState;
// A quest's progress; 0 for one that they do not hold.
inline constexpr Fact<"questValue", int(int questId)> questValue;
// Whether the quest is among those delivered, held or not.
inline constexpr Fact<"isQuestDelivered", bool(int questId)> isQuestDelivered;
// The quick-open list of the current chapter's quest whose guide entry of that type ("7" buildings,
// "8" windows) names the place; empty when none does.
inline constexpr Fact<"chapterGuideQuickOpen",
                      List<std::string>(std::string guideType, std::string place)>
    chapterGuideQuickOpen;
// Sends the hero to help with the guild's quest; true when the server took him.
inline constexpr Fact<"gangHeroHelp", Task<bool>(int questId, int heroId)> gangHeroHelp;

// --- answered by the harem ---

struct BeautyLook {
    std::string model;
    // The grade of her item, which colours her reveal.
    int grade = 0;
};

// A beauty's name in her grade's colour; empty for one that no table knows.
inline constexpr Fact<"beautyName", std::string(int beautyId)> beautyName;
inline constexpr Fact<"beautyLook", std::optional<BeautyLook>(int beautyId)> beautyLook;

// --- answered by the invasion ---

// A counter-attack of the foreign invasion is open, or waits to be entered again after a
// reconnection: the battles that the server pushes are not played meanwhile.
inline constexpr Fact<"invasionCounterAttackOpen", bool()> invasionCounterAttackOpen;
// The counter-attack waits to be entered again after a reconnection.
inline constexpr Fact<"invasionNeedsReconnect", bool()> invasionNeedsReconnect;

// --- answered by the three-camp war ---

// Starts sliding away a tip panel of the war map's heads-up window, without waiting for it: the
// lord's soldiers', or with `person` false his camp's cities'. False when that window is not open.
inline constexpr Fact<"hideVantorTipPanel", bool(bool person)> hideVantorTipPanel;

// --- answered by the war chapters ---

// A war board's window is open, or the server has a board of the lord's still running: a battle's
// record that the server pushes meanwhile is not offered for replay.
inline constexpr Fact<"inWarBoard", bool()> inWarBoard;
// The server has a board of the lord's still running, which the client is to reopen: the city's
// buttons do not play their unlocks meanwhile.
inline constexpr Fact<"warBoardNeedsReconnect", bool()> warBoardNeedsReconnect;

// --- answered by the three-camp war ---

// Whether the war's army formation window is open.
inline constexpr Fact<"vantorFormationOpen", bool()> vantorFormationOpen;
// Whether a hero row of the open formation window's list, in use and shown, bears the mark of a
// hero placed in the formation.
inline constexpr Fact<"vantorFormationHeroPlaced", bool()> vantorFormationHeroPlaced;
// The soldier count written on the first hero placed in the open formation window whose soldier
// type shows, as a whole number (0 when it is none); nothing when no placed hero shows a type.
inline constexpr Fact<"vantorFormationSoldiers", std::optional<int>()> vantorFormationSoldiers;
// The ids of the player's armies in the war's last word on them; empty without one.
inline constexpr Fact<"vantorArmyIds", List<int>()> vantorArmyIds;

// --- answered by the main city's window, while it stands ---

// The top bar's view of a resource, while the window shows it; null otherwise.
inline constexpr Fact<"mainCityResView", Handle<MyCityResView>(int resId)> mainCityResView;

}  // namespace r47::facts
