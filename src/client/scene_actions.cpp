// What happens on entering and on leaving each scene. While these run, the director's current scene
// is still the one being left.
#include "app/app_settings.h"
#include "app/scene_director.h"
#include "catalog/audio_manager_extension.h"
#include "client/wiring.h"
#include "engine/audio/audio_source.h"
#include "engine/render/rendering.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/city/btn_unlock_controller.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/warboard.h"
#include "game/common/pvp/pvp_manager.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/warboard/gods_war_manager.h"
#include "game/world/windows/world_map_ui_window.h"
#include "game/world/world_map_control.h"
#include "platform/login/login_manager.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/gestures.h"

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

// A war chapter that the server still runs opens again once the city stands: the city's scene
// opens its own window as it starts, over whatever was opened before.
Task<> ReopenRunningBoard() {
    const Handle<GodsWarManager> chapters = FindManager<GodsWarManager>();
    if (!chapters || !chapters->NeedReconnect()) {
        co_return;
    }
    co_await Wait::Until(Unowned([] { return static_cast<bool>(MyCityUIInterface::Instance()); }));
    co_await Wait::NextFrame();
    if (const Handle<GodsWarManager> now = FindManager<GodsWarManager>();
        now && now->NeedReconnect() && SceneDirector::Instance().IsInCityScene()) {
        UIUtils::ReconnectToGodsWarMapWindow(now->ReconnectData->insId);
    }
}

Task<> OnEnterCityScene() {
    PlayBgm(Music::city01);
    if (const Handle<MainCityWindow> window = UIManager::Instance().OpenWindow<MainCityWindow>(
            {.loadMaskLayer = false, .oldTop = OldTop::Hide})) {
        window->InitButtonState(true);
    }
    // TODO(invasion): reopen the enemy map when a reconnect is pending.
    ReopenRunningBoard();
    Director().OnEnterCitySceneEvent.Invoke();
    co_return;
}

Task<> OnExitCityScene() {
    FinishAllWindow();
    UICanvasRoot::Instance()->ClearFrontUI();
    Director().OnExitCitySceneEvent.Invoke();
    co_return;
}

// The map's own window, with its overlays, under the main window.
void OpenMapWindow() {
    if (const Handle<WorldMapUIWindow> window = UIManager::Instance().OpenWindow<WorldMapUIWindow>(
            {.loadMaskLayer = false, .oldTop = OldTop::Hide})) {
        window->CreateUI();
    }
}

void CloseMapWindow() {
    if (const Handle<WorldMapUIWindow> window =
            UIManager::Instance().FindWindow<WorldMapUIWindow>()) {
        window->DestroyUI();
    }
}

void SetBackgroundDrag(bool active) {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (root && root->BackgroundDrag) {
        root->BackgroundDrag->SetActive(active);
    }
}

// While the map is shown, sounds are heard from its camera.
void ListenOnMap(bool onMap) {
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    if (map && map->_listener) {
        map->_listener->SetEnabled(onMap);
    }
}

Task<> OnEnterWorldMapScene() {
    OpenMapWindow();
    OpenMainCityOverMap();
    co_await WorldMapControl::Instance().LoadWorldMap();
    // The pictures of the scene left for the map, such as the city's, are read again on the way
    // back.
    Rendering::ReleaseUndrawnAfterNextFrame();
    SetBackgroundDrag(true);
    PlayBgm(Music::world01);
    ListenOnMap(true);
    Director().OnEnterMapSceneEvent.Invoke();
}

Task<> OnExitWorldMapScene() {
    SetBackgroundDrag(false);
    CloseMapWindow();
    FinishAllWindow();
    co_await WorldMapControl::Instance().UnloadWorldMap();
    ListenOnMap(false);
    // And the map's, once the scene after it is drawn.
    Rendering::ReleaseUndrawnAfterNextFrame();
    Director().OnExitMapSceneEvent.Invoke();
}

Task<> OnEnterGuideMapScene() {
    PlayBgm(Music::battle01);
    OpenMapWindow();
    OpenMainCityOverMap();
    co_return;
}

Task<> OnExitGuideMapScene() {
    CloseMapWindow();
    FinishAllWindow();
    co_return;
}

Task<> OnEnterBattleScene() {
    Director().SceneBeforeBattle = Director().CurrentScene();
    AppSettings::BattleContainerSetting();
    co_await battle::GameplayController::OnEnterScene();
    Director().OnEnterBattleSceneEvent.Invoke();
    co_return;
}

Task<> OnExitBattleScene() {
    Time::SetTargetFrameRate(AppSettings::Value().DefaultFps);
    co_await battle::GameplayController::OnExitScene();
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
    director.ReopenAfterBattle.Add(Unowned([]() -> Task<> {
        if (const Handle<PvpManager> pvp = FindManager<PvpManager>()) {
            return pvp->OnSceneIn(false);
        }
        return Tasks::Completed();
    }));
}

}  // namespace r47
