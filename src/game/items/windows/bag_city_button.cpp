// The bag's button in the city.
#include "game/items/windows/back_pack_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class BagCityButton : public HubEntry {
public:
    void Open() { UIManager::Instance().OpenWindow<BackPackWindow>(); }
};

R47_COMPONENT(BagCityButton, HubEntry, Methods(Open));

}  // namespace r47
