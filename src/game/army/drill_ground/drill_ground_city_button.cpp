// The drill ground's button in the city.
#include "game/army/drill_ground/drill_ground_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class DrillGroundCityButton : public HubEntry {
public:
    // The window is opened without its mask layer, and the task ends only after InitDefaultIdle
    // has; if no window comes back, it ends at once.
    Task<> Open() {
        if (const Handle<DrillGroundWindow> window =
                UIManager::Instance().OpenWindow<DrillGroundWindow>({.loadMaskLayer = false})) {
            co_await window->InitDefaultIdle();
        }
    }
};

R47_COMPONENT(DrillGroundCityButton, HubEntry, Methods(Open));

}  // namespace r47
