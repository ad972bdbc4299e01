// The lord's buttons in the city: his portrait and the settings menu open his details, his VIP
// level and the menu the VIP privileges, and the menu the game's settings.
#include "game/player/windows/game_setting_window.h"
#include "game/player/windows/player_detail_window.h"
#include "game/player/windows/player_vip_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class LordCityButton : public HubEntry {
public:
    void Open() { UIManager::Instance().OpenWindow<PlayerDetailWindow>(); }
};

class VipCityButton : public HubEntry {
public:
    void Open() {
        if (const Handle<PlayerVipWindow> window =
                UIManager::Instance().OpenWindow<PlayerVipWindow>()) {
            window->Show();
        }
    }
};

class GameSettingCityButton : public HubEntry {
public:
    void Open() { UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp); }
};

R47_COMPONENT(LordCityButton, HubEntry, Methods(Open));
R47_COMPONENT(VipCityButton, HubEntry, Methods(Open));
R47_COMPONENT(GameSettingCityButton, HubEntry, Methods(Open));

}  // namespace r47
