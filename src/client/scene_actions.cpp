// What happens on entering and on leaving each scene. While these run, the director's current scene
// is still the one being left.
#include "app/app_settings.h"
#include "app/scene_director.h"
#include "catalog/audio_manager_extension.h"
#include "client/wiring.h"
#include "engine/scene/time.h"
#include "game/city/btn_unlock_controller.h"
#include "game/main_city/main_city_window.h"
#include "platform/login/login_manager.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using AudioManagerExtension::PlayBgm;
using Music = AC_Audio::Items;
using SceneId = SceneDirector::SceneId;

SceneDirector& Director() { return SceneDirector::Instance(); }

void FinishAllWindow() { UIManager::Instance().FinishAllWindow(); }

// On the maps the main city window lies over the map's own window, which stays in sight.
void OpenMainCityOverMap() {
    if (const Handle<MainCityWindow> window =
            UIManager::Instance().OpenWindow<MainCityWindow>(Unmasked)) {
        window->InitButtonState(false);
    }
}

Task<> OnExitGameStartScene() {
    FinishAllWindow();
    co_return;
}

Task<> OnEnterLoginScene() {
    PlayBgm(Music::login01);
    // TODO(tutorial): stop the tutorial.
    BtnUnlockController::Instance()->Release();
    FinishAllWindow();
    UIManager::Instance().ClearAllCachedWindow();
    Manager<LoginManager>().StartLogin();
    co_return;
}

Task<> OnExitLoginScene() {
    FinishAllWindow();
    BtnUnlockController::Instance()->StartBtn();
    co_return;
}

Task<> OnEnterCityScene() {
    PlayBgm(Music::city01);
    if (const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>(
            {.loadMaskLayer = false, .oldTop = OldTop::Hide})) {
        window->InitButtonState(true);
    }
    // TODO(invasion): reopen the enemy map when a reconnect is pending.
    // TODO(campaign): re-enter the chapter's war map when a reconnect is pending.
    Director().OnEnterCitySceneEvent.Invoke();
    co_return;
}

Task<> OnExitCityScene() {
    FinishAllWindow();
    UICanvasRoot::Instance()->ClearFrontUI();
    Director().OnExitCitySceneEvent.Invoke();
    co_return;
}

Task<> OnEnterWorldMapScene() {
    // TODO(world): open the world map's window and build its map UI.
    OpenMainCityOverMap();
    // TODO(world): await the loading of the map, then activate the background drag layer.
    PlayBgm(Music::world01);
    // TODO(world): listen through the map's audio listener in place of the sound system's.
    Director().OnEnterMapSceneEvent.Invoke();
    co_return;
}

Task<> OnExitWorldMapScene() {
    // TODO(world): deactivate the background drag layer, and destroy the window's map UI.
    FinishAllWindow();
    // TODO(world): await the unloading of the map, then go back to the sound system's listener.
    Director().OnExitMapSceneEvent.Invoke();
    co_return;
}

Task<> OnEnterGuideMapScene() {
    PlayBgm(Music::battle01);
    // TODO(world): open the world map's window and build its map UI.
    OpenMainCityOverMap();
    co_return;
}

Task<> OnExitGuideMapScene() {
    // TODO(world): destroy the window's map UI.
    FinishAllWindow();
    co_return;
}

Task<> OnEnterBattleScene() {
    Director().SceneBeforeBattle = Director().CurrentScene();
    AppSettings::BattleContainerSetting();
    // TODO(battle): await the battle controller's OnEnterScene.
    Director().OnEnterBattleSceneEvent.Invoke();
    co_return;
}

Task<> OnExitBattleScene() {
    Time::SetTargetFrameRate(AppSettings::Value().DefaultFps);
    // TODO(battle): await the battle controller's OnExitScene.
    AppSettings::CityContainerSetting();
    Director().OnExitBattleSceneEvent.Invoke();
    co_return;
}

Task<> OnEnterVantorScene() {
    PlayBgm(Music::battle01);
    Director().OnEnterVantorSceneEvent.Invoke();
    co_return;
}

Task<> OnExitVantorScene() {
    FinishAllWindow();
    Director().OnExitVantorSceneEvent.Invoke();
    // TODO(vantor): recycle the war map's cities.
    co_return;
}

}  // namespace

void InstallSceneActions() {
    SceneDirector& director = Director();
    director.SetSceneActions(SceneId::GameStart, nullptr, OnExitGameStartScene);
    director.SetSceneActions(SceneId::Login, OnEnterLoginScene, OnExitLoginScene);
    director.SetSceneActions(SceneId::MyCity, OnEnterCityScene, OnExitCityScene);
    director.SetSceneActions(SceneId::WorldMap, OnEnterWorldMapScene, OnExitWorldMapScene);
    director.SetSceneActions(SceneId::GuideMap, OnEnterGuideMapScene, OnExitGuideMapScene);
    director.SetSceneActions(SceneId::VantorWarMap, OnEnterVantorScene, OnExitVantorScene);
    for (const std::string& name : AC_Scenes::EnumNames()) {
        const SceneId scene = AC_Scenes::ParseToScenesItemQuick(name);
        if (SceneDirector::IsGameplayScene(scene)) {
            director.SetSceneActions(scene, OnEnterBattleScene, OnExitBattleScene);
        }
    }
    // TODO(campaign): add the break-through manager's OnSceneIn(false) to ReopenAfterBattle.
    // TODO(pvp): add the arena manager's OnSceneIn(false) after it.
}

}  // namespace r47
