// The auxiliary tools' button in the city, which stands only over the city's own scene.
#include "game/city/windows/auxiliary_tool_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class AutoToolCityButton : public HubEntry {
public:
    void Open() {
        if (const auto window = UIManager::Instance().OpenWindow<AuxiliaryToolWindow>()) {
            window->Show();
        }
    }
};

R47_COMPONENT(AutoToolCityButton, HubEntry, Methods(Open));

}  // namespace r47
