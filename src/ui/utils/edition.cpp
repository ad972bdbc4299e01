/*
 * Passes questions and events on to script slots named after the functions, so an edition can
 * supply its behaviour without any change to the callers. Questions fall back to a fixed answer
 * when the slot gives none; events return nothing to the caller.
 */
#include "ui/utils/edition.h"

#include "engine/script/script_slots.h"

namespace r47::UIUtils {

using ScriptSlots::Ask;
using ScriptSlots::Run;

bool IsKorean() { return Ask<bool>("UIUtils.IsKorean").value_or(false); }
bool IsVietnam() { return Ask<bool>("UIUtils.IsVietnam").value_or(false); }
bool IsThailand() { return Ask<bool>("UIUtils.IsThailand").value_or(false); }
// Alone among these questions it defaults to true: unless a script says otherwise, the edition
// counts as having our own customer service.
bool IsOrvCustomer() { return Ask<bool>("UIUtils.IsOrvCustomer").value_or(true); }

void GameEvent(std::string_view id) { Run("UIUtils.GameEvent", std::string(id)); }

void InitGooglePlayService() { Run("UIUtils.InitGooglePlayService"); }
void UnlockLeaderboard(int type, int num) { Run("UIUtils.UnlockLeaderboard", type, num); }
void UnlockAchievement(LeaderboardEventEnum eventKey) {
    Run("UIUtils.UnlockAchievement", eventKey);
}
void OpenLeaderboardUI() { Run("UIUtils.OpenLeaderboardUI"); }
void OpenAchievementUI() { Run("UIUtils.OpenAchievementUI"); }

void StartThailandCustomServer() { Run("UIUtils.StartThailandCustomServer"); }
void EnterThailandCustomServer() { Run("UIUtils.EnterThailandCustomServer"); }
void ThaAdjustTutorial() { Run("UIUtils.ThaAdjustTutorial"); }
void ThaAdjustRegister() { Run("UIUtils.ThaAdjustRegister"); }
void ThaAdjustCreateRole() { Run("UIUtils.ThaAdjustCreateRole"); }
void ThaAdjustLogin() { Run("UIUtils.ThaAdjustLogin"); }

}  // namespace r47::UIUtils
