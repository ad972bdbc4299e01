// The guild's buttons in the city: the guild panel, or the guilds to join outside one; and the
// help button, shown while members of the lord's guild ask for help.
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class GuildCityButton : public HubEntry {
public:
    void Open() {
        const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
        Manager<GangManager>().EnterGangWindow(profile && profile->gangId > 0);
    }
};

class GuildHelpCityButton : public HubEntry {
public:
    Task<> Help() {
        const Handle<GuildHelpCityButton> self = this;
        if (co_await Manager<GangManager>().GangHelp(1, 0, 0, 0) && self) {
            SetActive(false);
        }
    }

    void OnHubEnable(const Handle<Object>& whileShown) override {
        if (const Handle<GangManager> gang = FindManager<GangManager>()) {
            gang->OnGangHelpCountChange.Add(whileShown, [this](int) { OnHelpChange(); });
            gang->OnBeKick.Add(whileShown, [this] { SetActive(AsksForHelp()); });
        }
        OnHelpChange();
    }

private:
    static bool AsksForHelp() {
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
        const Handle<GangManager> gang = FindManager<GangManager>();
        return profile && profile->gangId > 0 && gang && gang->gangHelpCount > 0;
    }

    // Until the profile has come, the button stays as it is.
    void OnHelpChange() {
        if (FindManager<PlayerManager>() && Manager<PlayerManager>().mPlayerData()) {
            SetActive(AsksForHelp());
        }
    }
};

R47_COMPONENT(GuildCityButton, HubEntry, Methods(Open));
R47_COMPONENT(GuildHelpCityButton, HubEntry, Methods(Help));

}  // namespace r47
