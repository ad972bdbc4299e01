#include "game/battle/view/gameplay_controller.h"
#include "game/common/faces/battle.h"

namespace r47 {

Task<> UIUtils::PlayBattleRecord(std::string recordName) {
    return battle::GameplayController::PlayRecord(std::move(recordName));
}

}  // namespace r47
