// The harem in the city: its menu enters the lord's houses, shows his beauties, searches for new
// ones and opens the prison of other lords' beauties.
#include "game/common/faces/city/city_build_base.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_manager.h"
#include "game/harem/windows/harem_beauty_window.h"
#include "game/harem/windows/harem_find_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class HaremCityBuilding : public CityBuildBase {
public:
    void FunctionBtnClick_1() override { HaremFunction::OpenHaremHouse(0, 0); }
    void FunctionBtnClick_2() override { HaremBeautyWindow::AskAndOpenHarenBeauty(false, 0); }
    void FunctionBtnClick_3() override { OpenFind(); }
    void FunctionBtnClick_4() override { HaremBeautyWindow::AskAndOpenHarenSlaves(); }

private:
    // The searches open with whatever came back, even nothing.
    static Task<> OpenFind() {
        const Handle<HaremManager> harem = FindManager<HaremManager>();
        const Ref<wire::SC_HaremAVPic> slots = harem ? co_await harem->GetHaremFind() : nullptr;
        if (const Handle<HaremFindWindow> window =
                UIManager::Instance().OpenWindow<HaremFindWindow>()) {
            window->ShowData(slots);
        }
    }
};

R47_COMPONENT(HaremCityBuilding, CityBuildBase);

}  // namespace r47
