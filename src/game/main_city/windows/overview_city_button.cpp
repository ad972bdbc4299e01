// The overview's button in the city, which stands only over the city's own scene.
#include "game/main_city/windows/overview_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class OverviewCityButton : public HubEntry {
public:
    void Open() {
        if (const auto window = UIManager::Instance().OpenWindow<OverviewWindow>()) {
            window->MainGate();
        }
    }
};

R47_COMPONENT(OverviewCityButton, HubEntry, Methods(Open));

}  // namespace r47
