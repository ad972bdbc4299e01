/*
 * Checks that a window's level condition refuses it and later lets it open, with the player's
 * level changed by a pushed profile. The conditions are registered after the managers are entered,
 * and the same open call is made on both sides of the push.
 */
#include "game/common/player/player_manager.h"
#include "game/player/talant_manager.h"
#include "game/player/windows/talent_window.h"
#include "net/wire/player.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/windows_condition_register.h"

namespace r47 {
namespace {

// A new lord, of the first level, before the talents open at the ninth.
struct GuardedWindow : GameTest {
    GuardedWindow() {
        Enter<PlayerManager, TalantManager>("newcomer");
        WindowsConditionRegister::Init();
    }
};

TEST_F(GuardedWindow, IsRefusedWithWhatIsMissingUntilTheLevelArrives) {
    UIManager& windows = UIManager::Instance();
    EXPECT_FALSE(windows.OpenWindow<TalentWindow>());
    Pilot::Expect("~\"Requires lord level\"");
    EXPECT_EQ(windows.WindowCount(), 0);

    // A copy is changed, so the new level reaches the manager through the push alone.
    wire::PlayerData profile = *Manager<PlayerManager>().mPlayerData();
    profile.playerLevel = 9;
    Push(wire::SC_PlayerBaseInfo{.playerData = Share(profile)});
    EXPECT_TRUE(windows.OpenWindow<TalentWindow>());
    Pilot::Expect("TalentWindow");
}

}  // namespace
}  // namespace r47
