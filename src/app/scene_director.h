// Switches between the scenes. What happens on entering and leaving each is set up in client/.
#pragma once

#include "catalog/ac_scenes.h"

namespace r47 {

class ILoadingView {
public:
    // From 0 to 1.
    virtual void SetProgress(float progress) = 0;
    virtual void SetComplete() = 0;

protected:
    ~ILoadingView() = default;
};

// A caller's own work within a switch, between the load and the enter action.
class ISceneLoadingHandler {
public:
    // The last part of the bar, which the handler fills itself.
    virtual float HandlePercent() const = 0;
    // The view is empty when the switch shows none.
    virtual Task<> StartSceneLoadingHandle(Handle<ILoadingView> loadingView) = 0;

protected:
    ~ISceneLoadingHandler() = default;
};

class SceneDirector : public Object {
public:
    using SceneId = AC_Scenes::Items;
    // An empty step is skipped.
    using Step = Callback<Task<>()>;

    static SceneDirector& Instance() { return AppState<SceneDirector>(); }

    // While a scene's exit action and the next one's enter action run, it still names the former.
    SceneId CurrentScene() const { return currentScene_; }
    bool IsLoading() const { return isLoading_; }

    static bool IsLoginScene(SceneId scene) { return NameHas(scene, "Login"); }
    static bool IsGameplayScene(SceneId scene) { return NameHas(scene, "Gameplay"); }
    static bool IsCityScene(SceneId scene) { return NameHas(scene, "MyCity"); }
    static bool IsWorldMapScene(SceneId scene) { return NameHas(scene, "WorldMap"); }
    bool IsInLoginScene() const { return IsLoginScene(currentScene_); }
    bool IsInGameplayScene() const { return IsGameplayScene(currentScene_); }
    bool IsInCityScene() const { return IsCityScene(currentScene_); }
    bool IsInWorldMapScene() const { return IsWorldMapScene(currentScene_); }
    // Whether what a server pushes may open a window now: not at the login, whose windows a push
    // would cover with no way back, nor while a scene loads, whose own windows then come on top.
    bool CanOpenForPush() const { return !isLoading_ && !IsInLoginScene(); }

    // Waits for any switch before it; entering the current scene does nothing. A failure ends the
    // switch where it is, and takes the loading view away.
    Task<> EnterScene(SceneId scene, bool showLoading = true,
                      Handle<ISceneLoadingHandler> loadingHandler = nullptr);
    Task<> EnterScene(std::string scene, bool showLoading = true);
    // The loading view stays until `waitForCloseLoad` has ended too.
    Task<> EnterSceneWithWait(SceneId scene, Step waitForCloseLoad, bool showLoading = true,
                              Handle<ISceneLoadingHandler> loadingHandler = nullptr);

    // For start-up: the first loads at once, with no actions; the second runs Login's enter action.
    void EnterSceneBeforeAssetUpdated(SceneId scene);
    Task<> OnEnterLoginScene();

    Task<> BackSceneBeforeBattle() { return EnterScene(SceneBeforeBattle); }
    Task<> BackSceneBeforeBattleWithWait();

    void SetSceneActions(SceneId scene, Step enter, Step exit);

    // The user interface fills these.
    Callback<Task<Handle<ILoadingView>>()> ShowLoadingView;
    Action<> StopTips;
    // Lets features reopen their windows on the way back from a battle.
    List<Step> ReopenAfterBattle;

    // The scene actions write and raise these.
    SceneId SceneBeforeBattle = SceneId::MyCity;
    Event<> OnEnterCitySceneEvent;
    Event<> OnExitCitySceneEvent;
    Event<> OnEnterMapSceneEvent;
    Event<> OnExitMapSceneEvent;
    Event<> OnEnterBattleSceneEvent;
    Event<> OnExitBattleSceneEvent;
    Event<> OnEnterVantorSceneEvent;
    Event<> OnExitVantorSceneEvent;
    Event<> OnBackSceneBeforeBattle;

private:
    static bool NameHas(SceneId scene, std::string_view keyword);

    Task<> LoadScene(std::string name, Handle<ILoadingView> view, float share);
    Task<> WaitForBattle();

    SceneId currentScene_ = SceneId::GameStart;
    bool isLoading_ = false;
    Dict<SceneId, Step> sceneEnterAction_;
    Dict<SceneId, Step> sceneExitAction_;
};

}  // namespace r47
