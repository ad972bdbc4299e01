// What other features may ask of the army. Defined in game/army/.
#pragma once

#include "base/base.h"
#include "net/wire/city.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class ArmyFormation;

namespace wire {
struct ArmyInfoOne;
}  // namespace wire

namespace UIUtils {

// Where the regular army that the hero leads stands: 0 when he leads none, 1 while it is idle at
// home, 2 while it is out.
int HeroArmyState(int heroId);
// The drill ground as the chooser of a regular army to march: `callback` gets the chosen army's id
// once the window has closed, and `btnName` names its button; the army must be idle and its heroes
// loyal when asked. False when the window could not open.
bool OpenArmyChooser(Action<int> callback, std::string btnName, bool checkIdle, bool checkLoyalty);
void CloseArmyChooser();
// The drill ground over the window below, which it hides, as the editor of a team that nothing
// saves: copies of all the lord's heroes, each counted idle, and his idle and deployed soldiers
// together. `confirm` gets the team once the window has closed itself; `confirmName` labels its
// button. The team starts as `team`, or empty; with `checkArmy` a confirm of an empty team, or of
// one whose heroes do not all lead soldiers, is refused. False when the window could not open.
bool OpenTempTeamEditor(std::string title, std::string confirmName,
                        Action<Ref<ArmyFormation>> confirm, Action<Ref<ArmyFormation>> cancel,
                        Ref<wire::ArmyInfoOne> team = nullptr, bool checkArmy = false);
// Changes `army` in place and returns it: an unknown soldier id becomes the first soldier row with
// no soldiers, groups whose hero the player lacks go, and each group keeps at most the soldiers
// still free and what its hero can lead.
Ref<wire::ArmyInfoOne> CheckArmy(Ref<wire::ArmyInfoOne> army);
// The camps' window on the last camp that trains, else on the first camp.
void GotoSoldierCamp();
// The camps' window on the camp of a land and its arm: a main-city camp, or a county city's camp
// of `campLv` whose record is `campData`.
void OpenSoldierCampWindow(int landId, int armType, bool isMainCityCamp, int campLv,
                           Ref<wire::CitySimulateCamp> campData, int cityId);
// The soldiers' upgrade in the drill ground.
void OpenSoldierUpgradeWindow();
// The research tree, opened with `flags`.
void OpenScienceWindow(OpenFlags flags = {});
// The research tree on the research of that id.
void OpenScienceWindowAt(int scienceId, OpenFlags flags = {});
// The speed-up window of a research that the tree knows; nothing for one it does not.
void OpenScienceSpeedUp(int scienceId);
// For the tutorial: the open research tree turned to a research and scrolled to it, and its block;
// a research that the tree does not know closes it and gives null, as does a closed tree.
Handle<Node> GetScienceItemBtn(int scienceId);
// For the tutorial: the open drill ground's figures take no touches until it comes back on top
// with the tutorial over; nothing while it is not open.
void CloseDrillWindowRayCaster();
// The bonds and traits that the heroes raise together, in a tip panel; the formation's effect too
// when asked.
void OpenTeamBuffWindow(const List<int>& heros, bool showEffect, bool showJiBan, bool showTeXing);

}  // namespace UIUtils
}  // namespace r47
