#include "game/battle/view/gameplay_controller.h"
#include "game/common/faces/battle.h"

namespace r47 {

Task<> UIUtils::PlayBattleRecord(std::string recordName) {
    return battle::GameplayController::PlayRecord(std::move(recordName));
}

Task<> UIUtils::PlayBattleRecordFrom(std::string recordName, std::int64_t milliseconds) {
    return battle::GameplayController::PlayRecordWithOrder(std::move(recordName), milliseconds);
}

Task<bool> UIUtils::PlayTutorialBattle(std::string headImg, std::string playerName,
                                       Action<> onBattleBack) {
    return battle::GameplayController::PlayTutorial(std::move(headImg), std::move(playerName),
                                                    std::move(onBattleBack));
}

Task<bool> UIUtils::PlayFirstTutorialBattle(Action<> onBattleBack) {
    return battle::GameplayController::PlayTutorialFirst(std::move(onBattleBack));
}

Task<bool> UIUtils::PlayResourceTutorialBattle(Action<> onBattleBack) {
    return battle::GameplayController::PlayTutorialResouce(std::move(onBattleBack));
}

std::optional<int> UIUtils::BattleMaterialCount() {
    const Handle<battle::GameplayController> controller = battle::GameplayController::Instance();
    if (!controller || !battle::GameplayController::IsUpdating()) {
        return std::nullopt;
    }
    return controller->GetMaterialPool().Count();
}

}  // namespace r47
