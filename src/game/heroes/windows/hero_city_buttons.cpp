// The generals' and the handbook's buttons in the city.
#include "game/common/heroes/hero_handbook_manager.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_handbook_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class GeneralsCityButton : public HubEntry {
public:
    void Open() {
        if (const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>()) {
            window->Show(true);
        }
    }
};

// The handbook opens on its first country once the server has told what is collected.
class HandbookCityButton : public HubEntry {
public:
    Task<> Open() {
        if (!co_await Manager<HeroHandbookManager>().Send_CS_HeroShowPanel()) {
            Log::Error("获取数据失败");
            co_return;
        }
        if (const Handle<HeroHandbookWindow> window =
                UIManager::Instance().OpenWindow<HeroHandbookWindow>(PopUp)) {
            window->ShowUI(CountryType::WEI);
        }
    }
};

R47_COMPONENT(GeneralsCityButton, HubEntry, Methods(Open));
R47_COMPONENT(HandbookCityButton, HubEntry, Methods(Open));

}  // namespace r47
