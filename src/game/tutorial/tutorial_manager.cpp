#include "game/tutorial/tutorial_manager.h"

#include "app/game_controller.h"
#include "app/manager_registry.h"
#include "app/scene_steps.h"
#include "game/common/facts.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/tutorial/guide_controller.h"
#include "game/tutorial/guide_mask.h"
#include "game/tutorial/guide_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"

namespace r47 {

R47_MANAGER(TutorialManager);

void TutorialManager::OnGameDocInit() {
    facts::isMustGuide.Answer({this, [] { return GuideController::Instance()->IsMustGuide(); }});
    // Only while a run goes: a progress that no run follows leaves the city to the lord.
    facts::guideLeads.Answer(
        {this, [] { return GuideController::Instance()->IsGuide() && GuideManager::IsRunning(); }});
    facts::isGuiding.Answer({this, [] { return GuideController::Instance()->IsGuide(); }});
    facts::startGuide.Answer({this, [](int guideType) {
                                  return GuideController::Instance()->StartGuideByType(guideType);
                              }});
    facts::startGuideFrom.Answer({this, [](int guideType, int firstGroupId) {
                                      return GuideController::Instance()->StartGuideByTypeAndStepId(
                                          guideType, firstGroupId);
                                  }});
    facts::pointGuideHandAt.Answer({this, [](Handle<Node> target) {
                                        if (const Handle<GuideView> view = GuideView::Instance()) {
                                            view->handPoint->ShowUI(target, nullptr);
                                        }
                                    }});
    if (const Handle<GameController> controller = GameController::Instance()) {
        controller->StartGuide = [] { GuideController::Instance()->StartGuide(); };
        controller->JumpToLastGuide = [] { GuideController::Instance()->JumpToLast(); };
    }
    // As the building's menu does: during the mandatory tutorial a chapter's guide would take the
    // new lord away from where the tutorial leads him, off the intro map among others.
    signals::windowOpened.Listen({this, [](const std::string& windowName) {
                                      const Handle<GuideManager> progress =
                                          FindManager<GuideManager>();
                                      if (progress && progress->IsGuideEnd()) {
                                          GuideUtils::CheckCHapterGuideWithWindow(windowName);
                                      }
                                  }});
    signals::buildingMenuShown.Listen({this, [](int buildingType) {
                                           const Handle<GuideManager> progress =
                                               FindManager<GuideManager>();
                                           if (progress && progress->IsGuideEnd()) {
                                               GuideUtils::CheckChapterGuideWithBuild(buildingType);
                                           }
                                       }});
}

// A sign-out throws the game's managers away before the sign-in is entered: the tutorial of the
// game that was left stops with them, so that no step of it goes on to a scene of its own.
void TutorialManager::OnGameDocRemove() {
    if (const Handle<GuideController> driver = AppState<Handle<GuideController>>()) {
        driver->Logout();
    }
}

// Back at the sign-in, no tutorial goes on.
R47_SCENE_ENTER(Login, 10) {
    if (const Handle<GuideController> driver = AppState<Handle<GuideController>>()) {
        driver->Logout();
    }
    co_return;
}

}  // namespace r47
