/*
 * Raises a game event for each milestone level reached and keeps in the stored settings which ones
 * were sent. The constructor loads the role's list or starts one, and the level calls then mark,
 * report and save through ChangeALevelOfList.
 */
#include "platform/analytics/role_milestones.h"

#include "engine/host/json_records.h"
#include "engine/host/settings.h"
#include "ui/utils/edition.h"

namespace r47 {
namespace {

constexpr int MainBuildingId = 101;

std::optional<GameEventDataList> ReadStored(const std::string& key) {
    const std::string stored = StoredSettings::GetString(key);
    if (IsBlank(stored)) {
        return std::nullopt;
    }
    try {
        return FromJson<GameEventDataList>(Json::Parse(stored));
    } catch (const FormatError& error) {
        // A new list has nothing marked as sent, so levels already passed are raised again.
        Log::Warning("{0} is damaged, and starts anew: {1}", key, error.what());
        return std::nullopt;
    }
}

}  // namespace

R47_RECORD(GameEventData, Fields(level, isSend));
R47_RECORD(GameEventDataList, Fields(playerLevel, buildingLevel));

void GameEventDataList::InitData() {
    playerLevel.Clear();
    // Gives 5, 10 and so on up to 100.
    for (int level = 5; level <= 100; level += 5) {
        playerLevel.Add({level});
    }
    buildingLevel = {{4}, {6}, {7}, {8}, {9}, {10}, {15}, {20}, {25}, {30}};
}

RoleMilestones::RoleMilestones(std::int64_t playerId)
    : key_(Format("GameEventData_{0}", playerId)) {
    if (const std::optional<GameEventDataList> stored = ReadStored(key_)) {
        list_ = *stored;
        return;
    }
    list_.InitData();
    Save();
}

void RoleMilestones::OnPlayerLevel(int level) {
    ChangeALevelOfList(list_.playerLevel, level, "lord_level_");
}

void RoleMilestones::OnBuildingLevel(int buildingId, int level) {
    if (buildingId != MainBuildingId) {
        return;
    }
    ChangeALevelOfList(list_.buildingLevel, level, "main_build_");
    // Runs on each call for the main building, whether or not a milestone was due.
    UIUtils::UnlockLeaderboard(UIUtils::MainBuildingLeaderboard, level);
}

void RoleMilestones::ChangeALevelOfList(List<GameEventData>& milestones, int level,
                                        std::string_view prefix) {
    bool changed = false;
    for (GameEventData& milestone : milestones) {
        // Takes every unsent level up to the present one: a jump from 4 to 11 raises lord_level_05
        // and lord_level_10.
        if (milestone.level <= level && !milestone.isSend) {
            milestone.isSend = changed = true;
            UIUtils::GameEvent(Format("{0}{1:00}", prefix, milestone.level));
        }
    }
    if (changed) {
        Save();
    }
}

void RoleMilestones::Save() const { StoredSettings::SetString(key_, ToJson(list_).ToString()); }

}  // namespace r47
