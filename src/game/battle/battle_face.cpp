/*
 * Starts battles for UIUtils callers and lets them inspect or adjust the one in progress, by way
 * of battle::GameplayController. The playback functions and ResetBattle go straight to its static
 * functions and need no check here. The functions that touch the current battle first fetch the
 * controller instance: the material count treats its absence as a normal answer, while the shake,
 * redraw and flip calls throw an Error. SceneHoldsABattle looks only at a scene's content and
 * needs no instance.
 */
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "game/battle/view/camera_effects.h"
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

// An empty optional means that no battle is updating, which differs from 0, the count of an empty
// pool.
std::optional<int> UIUtils::BattleMaterialCount() {
    const Handle<battle::GameplayController> controller = battle::GameplayController::Instance();
    if (!controller || !battle::GameplayController::IsUpdating()) {
        return std::nullopt;
    }
    return controller->GetMaterialPool().Count();
}

namespace {

// Turns a missing instance into an Error, so callers can use the reference without a null test.
// They fetch it anew on each call and do not keep it.
battle::GameplayController& Controller() {
    const Handle<battle::GameplayController> controller = battle::GameplayController::Instance();
    if (!controller) {
        throw Error("No battle scene is loaded");
    }
    return *controller;
}

}  // namespace

void UIUtils::ShakeBattleCamera() {
    battle::GameplayController& controller = Controller();
    // The effects are a separate handle on the controller, so it is tested even though
    // Controller() succeeded.
    if (!controller.CameraEffect) {
        throw Error("The battle scene has no camera effects");
    }
    controller.CameraEffect->Shake();
}

void UIUtils::RedrawBattleGraphics() { Controller().InitGraphics(); }

void UIUtils::FlipBattleScreenCopy() {
    battle::GameplayController& controller = Controller();
    if (!controller.DebugScreenCopy) {
        throw Error("The battle scene has no preview of its screen copy");
    }
    // Inverts the current state, so two calls in a row leave the preview as it was.
    controller.DebugScreenCopy->SetActive(!controller.DebugScreenCopy->ActiveSelf());
}

void UIUtils::ResetBattle() { battle::GameplayController::ResetBattle(); }

Task<> UIUtils::PlayBattleRecordAsTest(Ref<wire::BattleRecord> record) {
    // Passing the record itself, not a name, picks the overload that also takes the scene.
    return battle::GameplayController::PlayRecord(std::move(record),
                                                  SceneDirector::Instance().CurrentScene(), true);
}

bool UIUtils::SceneHoldsABattle(std::string_view sceneName) {
    const Handle<Node> content = AssetBundleManager::SceneContent(sceneName);
    return content && content->GetComponentInChildren<battle::GameplayController>(Search::All);
}

}  // namespace r47
