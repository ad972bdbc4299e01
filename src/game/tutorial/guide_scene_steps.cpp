// The steps that carry a new lord from scene to scene: the three tutorial battles, the intro map's
// opening and its later scenes, the way from the intro map onto the world map, and a target of the
// world map that the server finds.
#include "app/language_manager.h"
#include "engine/scene/wait.h"
#include "game/common/faces/battle.h"
#include "game/common/faces/world.h"
#include "game/common/player/player_manager.h"
#include "game/tutorial/guide_log.h"
#include "game/tutorial/guide_map.h"
#include "game/tutorial/guide_map_target.h"
#include "game/tutorial/guide_step.h"
#include "texts/world.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr float AfterCloudSeconds = 0.8F;

// The field of a search target, up to four numbers split at "|": what a part lacks is its
// default, what is not a number reads 0.
struct SearchTarget {
    int sceneType = 0;
    int level = 0;
    int arg = 0;
    int typeSub = 1;
};

SearchTarget ParseSearchTarget(std::string_view text) {
    SearchTarget target;
    int* fields[] = {&target.sceneType, &target.level, &target.arg, &target.typeSub};
    const List<std::string> parts = text.empty() ? List<std::string>() : Split(text, '|');
    for (int i = 0; i < std::min(parts.Count(), 4); ++i) {
        *fields[i] = TryParseInt(Trim(parts[i])).value_or(0);
    }
    return target;
}

Handle<GuideMapCtrl> IntroMap() {
    const Handle<GuideMapCtrl> controller = GuideMap::Instance().GuideMapCtrl;
    if (!controller) {
        throw Error("The intro map's scene is not loaded");
    }
    return controller;
}

}  // namespace

Task<bool> GuideStep::PlayBattle(Task<bool> battle) {
    // Told by the battle's return action, or by Stop.
    while (isInBattle && group) {
        if (battle.IsCompleted() && !battle.Result()) {
            // Refused or not set up: the return action will never come.
            Log("The tutorial battle did not start");
            isInBattle = false;
            co_return false;
        }
        co_await Wait::NextFrame();
    }
    co_return true;
}

Action<> GuideStep::BattleBack() {
    return {this, [this] { isInBattle = false; }};
}

Task<bool> GuideStep::ToBattle() {
    if (!group) {
        co_return false;
    }
    std::string head;
    std::string name;
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        if (const Ref<wire::PlayerData> data = player->mPlayerData()) {
            head = data->avatar;
            name = data->name;
        }
    }
    isInBattle = true;
    co_return co_await PlayBattle(UIUtils::PlayTutorialBattle(head, name, BattleBack()));
}

Task<bool> GuideStep::ToBattleFirst() {
    if (!group) {
        co_return false;
    }
    isInBattle = true;
    co_return co_await PlayBattle(UIUtils::PlayFirstTutorialBattle(BattleBack()));
}

Task<bool> GuideStep::ToBattleResource() {
    if (!group) {
        co_return false;
    }
    isInBattle = true;
    co_return co_await PlayBattle(UIUtils::PlayResourceTutorialBattle(BattleBack()));
}

Task<bool> GuideStep::ToGuideScene_1() {
    if (!group) {
        co_return false;
    }
    UIUtils::GuideLog("ToGuideScene_1 1");
    ShowMainCityMask(true);
    const Handle<GuideMapCtrl> map = IntroMap();
    co_await map->Play(GuideMapCtrl::PlayScene::Scene1);
    // A scene that went before the opening ended, as at a sign-out, leads nowhere.
    if (!map) {
        co_return false;
    }
    UIUtils::GuideLog("ToGuideScene_1");
    co_await GuideMapToWorld();
    ShowMainCityMask(false);
    co_return true;
}

Task<bool> GuideStep::GuideMapToWorld() {
    co_await UIUtils::EnterWorldMapAt(-1, -1, true);
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->CloseCloud();
    }
    co_await Wait::Seconds(AfterCloudSeconds);
    UIUtils::GuideLog("CloseCloud");
    co_return true;
}

Task<bool> GuideStep::ToGuideScene_2() { return PlayIntroScene(GuideMapCtrl::PlayScene::Scene2); }

Task<bool> GuideStep::ToGuideScene_3() { return PlayIntroScene(GuideMapCtrl::PlayScene::Scene3); }

Task<bool> GuideStep::PlayIntroScene(GuideMapCtrl::PlayScene scene) {
    if (!group) {
        co_return false;
    }
    ShowMainCityMask(true);
    co_await IntroMap()->Play(scene);
    ShowMainCityMask(false);
    co_return true;
}

Task<bool> GuideStep::ToMapMonster() {
    if (!BeginLookup()) {
        co_return false;
    }
    const SearchTarget target = ParseSearchTarget(define->targetPath);
    if (target.sceneType < 0) {
        co_return false;
    }
    const Ref<wire::SC_Search> found = co_await UIUtils::SearchWorldTarget(
        target.sceneType, target.level, target.arg, target.typeSub);
    if (!found) {
        co_return false;
    }
    if (found->x == -1 || found->y == -1) {
        UIUtils::SimpleTips(Localized(Texts::WorldNothingFound));
    }
    co_await UIUtils::EnterWorldMapAt(found->x, found->y, true);
    co_return co_await WaitForSceneObj(
        GuideMapTarget::For(UIUtils::FindWorldMapItemAt(found->x, found->y)));
}

}  // namespace r47
