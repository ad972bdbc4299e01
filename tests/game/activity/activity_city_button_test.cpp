#include "app/scene_director.h"
#include "devtools/drive/pilot.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/main_city/windows/main_city_window.h"
#include "net/wire/player.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/windows_condition_register.h"

namespace r47 {
namespace {

struct ActivityCityButtonTest : GameTest {
    ActivityCityButtonTest() {
        Enter<PlayerManager, SoldierManager, BuildingManager, GuideManager, HospitalManager,
              WarningTowerManager, FuncQueueManager, ScienceManager, SoldierCampManager>();
        WindowsConditionRegister::Init();
        Pilot::Await(SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, false));
        Settle();
    }

    static void LordAt(int level) {
        wire::PlayerData profile = *Manager<PlayerManager>().mPlayerData();
        profile.playerLevel = level;
        Push(wire::SC_PlayerBaseInfo{.playerData = Share(profile)});
        Pilot::Step();
    }
};

// The centre opens at the third level of the sample's unlock table: below it the button is
// padlocked and says so when tapped, from it the padlock is gone and the centre opens.
TEST_F(ActivityCityButtonTest, IsPadlockedBelowTheLevelThatOpensTheCentreAndOpenFromIt) {
    LordAt(2);
    Pilot::Expect("MainCityWindow/activityBtn/lock");
    Pilot::Tap("MainCityWindow/activityBtn");
    Pilot::Expect("\"Requires lord level 3.\"");
    EXPECT_FALSE(UIManager::Instance().FindWindow("ActivityCenterWindow"));
    LordAt(3);
    Pilot::ExpectGone("MainCityWindow/activityBtn/lock");
}

}  // namespace
}  // namespace r47
