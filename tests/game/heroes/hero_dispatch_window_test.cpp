// The dispatch window's list: one building of each kind that takes a hero, the fully unlocked kinds
// first, and a redraw when a building changes.
#include "game/heroes/windows/hero_dispatch_window.h"

#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/city.h"
#include "tests/support/game/game_test.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/list_view.h"

namespace r47 {
namespace {

List<int> Types(const List<Ref<wire::BuildingData>>& list) {
    return list.Select([](const Ref<wire::BuildingData>& data) { return data->buildingType; });
}

struct HeroDispatch : GameTest {
    HeroDispatch() { Enter<PlayerManager, FuncQueueManager, BuildingManager, HeroTrainManager>(); }

    static void Build(List<Ref<wire::BuildingData>> buildings) {
        Manager<BuildingManager>().InitBuilding(std::move(buildings));
    }
};

Ref<wire::BuildingData> At(int pos, int type, int level) {
    return Share(wire::BuildingData{.id = pos, .buildingType = type, .level = level});
}

TEST_F(HeroDispatch, OneBuildingOfEachKindStandsForItAndTheOpenKindsComeFirst) {
    // The sample city's palace, academy and two farms, one of them at 121, which stands for the
    // farms; its lumber camp at 119 becomes a third farm, and two camps go where none stands for
    // them.
    TestLog::ExpectError("125, 126: none of these buildings stands for its group!");
    Build({At(119, 1016, 1), At(125, 1017, 2), At(126, 1017, 1)});
    const List<Ref<wire::BuildingData>> list = HeroDispatchWindow::DispatchBuildings();
    EXPECT_EQ(Types(list), List<int>({1001, 1003, 1016}));
    EXPECT_TRUE(list.Last()->id == 119 || list.Last()->id == 121);
}

TEST_F(HeroDispatch, TheWindowListsThemAndRedrawsWhenABuildingChanges) {
    const Handle<HeroDispatchWindow> window =
        UIManager::Instance().OpenWindow<HeroDispatchWindow>();
    Pilot::Step(2);
    EXPECT_EQ(window->ListView->DataCount(), 4);
    Pilot::Expect("HeroDispatchWindow/list/~\"Palace\"");
    window->OnSelectToggle("not a number");
    EXPECT_EQ(window->currentIndex(), 0);
    // The lumber camp becomes a farm: one row fewer.
    Build({At(119, 1016, 9)});
    Manager<BuildingManager>().OnBuildingDataChanged.Invoke(119);
    Pilot::Step();
    EXPECT_EQ(window->ListView->DataCount(), 3);
}

}  // namespace
}  // namespace r47
