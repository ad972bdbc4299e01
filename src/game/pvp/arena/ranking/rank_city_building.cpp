// The city's hall of rankings: a tap opens the ranking boards on their first leaderboard.
#include "game/common/faces/city/city_build_base.h"
#include "game/pvp/arena/ranking/ranking_board.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class RankCityBuilding : public CityBuildBase {
public:
    void BuildingClick() override {
        if (const auto board = UIManager::Instance().OpenWindow<RankingBoard>()) {
            board->MainGate(nullptr);
        }
    }
};

R47_COMPONENT(RankCityBuilding, CityBuildBase);

}  // namespace r47
