// The wishing pool's button in the city, on the panel it asks for; and the day dream's, shown
// while the last panel of it says that it runs.
#include "game/common/player/player_manager.h"
#include "game/wish/windows/dream_windows.h"
#include "game/wish/windows/wish_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class WishCityButton : public HubEntry {
public:
    void Open() { WishWindow::Open(); }
};

class DayDreamCityButton : public HubEntry {
public:
    void Open() { DreamActivityWindow::AskAndShow(true, nullptr); }

    void OnHubEnable(const Handle<Object>& whileShown) override {
        // After the player manager has kept it.
        ServerConnector::MsgDispatcher().onSC_DayDreamPanel.Add(
            whileShown, [this](const Ref<wire::SC_DayDreamPanel>&) { Check(); });
    }

    void OnHubReady() override { Check(); }

private:
    void Check() {
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        SetActive(player && player->dayDreamMes && player->dayDreamMes->finish == 0);
    }
};

// Offered once a day as the city comes up.
R47_HUB_POPUP(
    DayDream, .show = [](Action<> done) { DreamActivityWindow::FirstOpen(std::move(done)); });

R47_COMPONENT(WishCityButton, HubEntry, Methods(Open));
R47_COMPONENT(DayDreamCityButton, HubEntry, Methods(Open));

}  // namespace r47
