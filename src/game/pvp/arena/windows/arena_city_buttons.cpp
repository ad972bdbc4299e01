// The arena's buttons in the city: the arena itself once its panel has come, the ranking boards
// on their first leaderboard, and the rank fight on its first page.
#include "game/pvp/arena/pvp_manager.h"
#include "game/pvp/arena/ranking/ranking_board.h"
#include "game/pvp/arena/windows/pvp_window.h"
#include "game/pvp/arena/windows/rank_activity_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/activities.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/activities.h"

namespace r47 {

class PvpCityButton : public HubEntry {
public:
    Task<> Open() {
        const Ref<wire::SC_OpenPvpPanel> panel = co_await Manager<PvpManager>().GetPvpPanel();
        if (!panel) {
            co_return;
        }
        if (const auto window = UIManager::Instance().OpenWindow<PvpWindow>()) {
            window->ShowData(panel);
        }
    }
};

class RankingCityButton : public HubEntry {
public:
    void Open() {
        if (const auto board = UIManager::Instance().OpenWindow<RankingBoard>()) {
            board->MainGate(nullptr);
        }
    }
};

// Shown while the contest runs.
class RankActivityCityButton : public HubEntry {
public:
    void Open() { RankActivityWindow::OpenWindow(); }

    void OnHubEnable(const Handle<Object>& whileShown) override {
        // After the activities' manager has kept the list.
        ServerConnector::MsgDispatcher().onSC_ActivityList.Add(
            whileShown, [this](const Ref<wire::SC_ActivityList>&) { Check(); });
    }

    void OnHubReady() override { Check(); }

private:
    void Check() { SetActive(UIUtils::CheckActivityIsOpen(BusinessActivity::RankListCode)); }
};

R47_COMPONENT(PvpCityButton, HubEntry, Methods(Open));
R47_COMPONENT(RankingCityButton, HubEntry, Methods(Open));
R47_COMPONENT(RankActivityCityButton, HubEntry, Methods(Open));

}  // namespace r47
