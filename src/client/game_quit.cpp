#include "client/game_quit.h"

#include "app/app_settings.h"
#include "app/game_controller.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/wait.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/facts.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/main_city/windows/main_city_window.h"
#include "game/main_city/windows/queue_content.h"
#include "game/world/windows/world_map_ui_window.h"
#include "texts/app.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

using WindowFunction = AppSettings::QuickReturnWindowFunction;

constexpr std::string_view MainCityWindowName = "MainCityWindow";

SceneDirector& Director() { return SceneDirector::Instance(); }

std::string NameOf(const Handle<WindowBase>& window) { return window ? window->WinName() : ""; }

void AskToQuit() { UIUtils::MsgWindowAsk(Localized(Texts::AskQuitGame), Application::Quit); }

}  // namespace

// Until the mandatory tutorial is over the key is held while its run leads the lord. A progress
// that no run follows, as a server may push it to a lord in his city, holds nothing: nothing would
// lead him, and a window that asks the server before it closes would keep him.
std::string GameQuit::FindBarrier(const std::string& window) {
    if (GuideManager::IsRunning() && facts::isGuiding()) {
        return "must guide";
    }
    if (facts::isMustGuide()) {
        return "force guide";
    }
    const AppSettings& settings = AppSettings::Value();
    if (settings.QuickReturnBlackWindow.Contains(window)) {
        return window;
    }
    const std::string scene = AC_Scenes::ToStringQuick(Director().CurrentScene());
    const std::string entry = settings.QuickReturnBlackScene.Find(
        [&](const std::string& part) { return Contains(scene, part); });
    return entry.empty() ? "" : scene;
}

namespace {

bool IsBlocked(const std::string& window) {
    if (const std::string barrier = GameQuit::FindBarrier(window); !barrier.empty()) {
        Log::Info("you are in 【{0}】,you can't back to mainCity!", barrier);
        return true;
    }
    if (UICanvasRoot::Instance()->waitingView->IsWaiting()) {
        Log::Info("network is waiting view!");
        return true;
    }
    return false;
}

Task<> HandToWindow(Handle<WindowBase> window, WindowFunction function) {
    Log::Info("Invoke function:{0} in window:{1}", function.functionName, function.windowName);
    const MethodInfo* method = TypeRegistry::Of(*window)->FindMethod(function.functionName);
    if (!method) {
        throw KeyError(Format("{0} has no method {1}", function.windowName, function.functionName));
    }
    method->Invoke(*window);
    co_await Wait::NextFrame();
    if (!function.backScene.empty()) {
        co_await Director().EnterScene(function.backScene);
    }
}

// The building's ring menu floats over the city under every window: the key closes it only when
// the main window is the top one.
bool CloseRingMenu(const Handle<WindowBase>& window) {
    const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance();
    return Director().IsInCityScene() && NameOf(window) == MainCityWindowName && ui &&
           ui->CloseTipMenu();
}

Task<> StepBack(Handle<WindowBase> window) {
    const std::string name = NameOf(window);
    if (CloseRingMenu(window)) {
        Log::Info("close the ring menu");
        co_return;
    }
    const bool closedQueue = GameQuit::MainCityFunction();
    const bool closedMiniMap = GameQuit::WorldMapFunction();
    if (closedQueue || closedMiniMap) {
        Log::Info("close queue:{0}; close minmap:{1}", closedQueue, closedMiniMap);
    } else if (Director().IsInCityScene() && (!window || name == MainCityWindowName)) {
        Log::Info("Quit Game!");
        AskToQuit();
    } else if (GameQuit::FinishWindowFunction(window)) {
        Log::Info("close window {0}!", name);
    } else if (Director().IsInWorldMapScene()) {
        Log::Info("Back to main city scene !");
        co_await Director().EnterScene(AC_Scenes::Items::MyCity);
    }
}

Task<> OnBackKey() {
    const Handle<WindowBase> window = UIManager::Instance().ReturnPeekWin();
    if (GameQuit::LoginSceneFunction(window)) {
        Log::Info("function in login scene!");
        co_return;
    }
    if (IsBlocked(NameOf(window))) {
        co_return;
    }
    for (const WindowFunction& function : AppSettings::Value().QuickReturnWindowFunctionList) {
        if (window && function.windowName == window->WinName()) {
            co_return co_await HandToWindow(window, function);
        }
    }
    co_await StepBack(window);
}

}  // namespace

R47_COMPONENT(GameQuit, Component);

bool GameQuit::LoginSceneFunction(const Handle<WindowBase>& window) {
    if (!Director().IsInLoginScene()) {
        return false;
    }
    if (const std::string name = NameOf(window);
        name == "ServerListView" || name == "NoticeBoardWindow") {
        window->FinishWindow();
    } else {
        AskToQuit();
    }
    return true;
}

bool GameQuit::MainCityFunction() {
    if (!Director().IsInCityScene() && !Director().IsInWorldMapScene()) {
        return false;
    }
    // Only the bar that can be seen: a window over the main window takes the key first.
    const Handle<MainCityWindow> window = UIManager::Instance().FindWindow<MainCityWindow>();
    if (!window || UIManager::Instance().ReturnPeekWin() != window) {
        return false;
    }
    if (window->FoldOpenPanel()) {
        return true;
    }
    if (!window->queueContent || window->queueContent->IsOut()) {
        return false;
    }
    window->queueContent->HideQueueContent();
    return true;
}

// Only in the own city, where the map's heads-up window is never open: on the map the back key
// closes the window on top, as the mini map, and leaves the map's buttons as they are.
bool GameQuit::WorldMapFunction() {
    if (!Director().IsInCityScene()) {
        return false;
    }
    const Handle<WorldMapUIWindow> hud = UIManager::Instance().FindWindow<WorldMapUIWindow>();
    return hud && hud->OnCloseMinmap();
}

bool GameQuit::FinishWindowFunction(const Handle<WindowBase>& window) {
    if (!window || window->WinName() == MainCityWindowName) {
        return false;
    }
    window->CloseByBackKey();
    return true;
}

// Early in start-up there are no windows to ask with, and the critical dialog must not be got
// round.
void GameQuit::Update() {
    if (Input::BackPressed() && UICanvasRoot::Instance() &&
        !GameController::Instance()->CriticalCanvans->ActiveSelf()) {
        OnBackKey();
    }
}

}  // namespace r47
