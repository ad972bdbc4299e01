// The levels whose reaching is a game event, raised once for each role on each device.
#pragma once

#include "base/base.h"

namespace r47 {

struct GameEventData {
    int level = 0;
    bool isSend = false;
};

struct GameEventDataList {
    // Fills in the milestones, none of them sent.
    void InitData();

    List<GameEventData> playerLevel;
    List<GameEventData> buildingLevel;
};

// The player manager keeps one for as long as a role is logged in.
class RoleMilestones {
public:
    // Reads the role's stored list, or starts one.
    explicit RoleMilestones(std::int64_t playerId);

    void OnPlayerLevel(int level);
    // Only the main building counts.
    void OnBuildingLevel(int buildingId, int level);

private:
    void ChangeALevelOfList(List<GameEventData>& milestones, int level, std::string_view prefix);
    void Save() const;

    std::string key_;
    GameEventDataList list_;
};

}  // namespace r47
