// The arena's buttons in the city: the arena itself once its panel has come, the ranking boards
// on their first leaderboard, and the rank fight on its first page.
#include "game/common/pvp/pvp_manager.h"
#include "game/pvp/arena/ranking/ranking_board.h"
#include "game/pvp/arena/windows/pvp_window.h"
#include "game/pvp/arena/windows/rank_activity_window.h"
#include "ui/framework/hub_entry.h"
#include "ui/framework/ui_manager.h"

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

class RankActivityCityButton : public HubEntry {
public:
    void Open() { RankActivityWindow::OpenWindow(); }
};

R47_COMPONENT(PvpCityButton, HubEntry, Methods(Open));
R47_COMPONENT(RankingCityButton, HubEntry, Methods(Open));
R47_COMPONENT(RankActivityCityButton, HubEntry, Methods(Open));

}  // namespace r47
