// What a feature hands the drill-ground window when it opens it for one purpose: editing the
// regular teams, picking one to march, the wall's garrison, or a team of its own.
#pragma once

#include <optional>

#include "game/common/faces/army/drill_ground_manager.h"

namespace r47 {

class DrillGroundData : public Object {
public:
    // The team shown first, an index into the list of `teamType`.
    int showArmyId = 0;
    std::string title;
    // The confirm button's label; none for the usual one.
    std::optional<std::string> confirmName;
    // Closes the window once a confirm passes its checks, before `confirm` runs.
    bool autoClose = false;
    // Saves at once a team that the one-key deploy changed.
    bool autoSave = false;
    // Edits on a mirror: all healthy soldiers are free, and every hero counts as idle.
    bool mirrorData = false;
    // A confirm needs heroes who all lead soldiers; with `checkIdle` also an army at home.
    bool checkArmy = false;
    bool checkIdle = false;
    TeamType teamType = TeamType::None;
    // The team to edit when `teamType` is Temp.
    Ref<ArmyFormation> team;
    Action<Ref<ArmyFormation>> confirm;
    // After the unsaved edits of the team were undone.
    Action<Ref<ArmyFormation>> cancel;
    Action<> openEdit;
};

}  // namespace r47
