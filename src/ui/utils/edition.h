// Where regional editions differ, and what they report to analytics and store-games services. Each
// does nothing, or gives a fixed answer, until a script fills the slot "UIUtils.<name>".
#pragma once

#include "base/base.h"

namespace r47 {

// clang-format off
enum class LeaderboardEventEnum {
    FirstCure = 1, FirstGather, FirstAtkCity, FirstJoinGang, FirstAtkWaidi, FirstAtkMonsty,
    FirstRob, Level4, Level6, Level7, Level8, Level9, Level10,
    ClearedScenario5, ClearedScenario10, ClearedScenario15, ClearedScenario20, ClearedScenario25,
    ClearedScenario30,
};
// clang-format on

namespace UIUtils {

constexpr int MainBuildingLeaderboard = 1;
constexpr int ChallengeLeaderboard = 2;

bool IsKorean();
bool IsVietnam();
bool IsThailand();
// Whether the edition has our own customer service.
bool IsOrvCustomer();

// Takes a GameEventId, or a level's milestone.
void GameEvent(std::string_view id);

void InitGooglePlayService();
void UnlockLeaderboard(int type, int num);
void UnlockAchievement(LeaderboardEventEnum eventKey);
void OpenLeaderboardUI();
void OpenAchievementUI();

void StartThailandCustomServer();
void EnterThailandCustomServer();
void ThaAdjustTutorial();
void ThaAdjustRegister();
void ThaAdjustCreateRole();
void ThaAdjustLogin();

}  // namespace UIUtils
}  // namespace r47
