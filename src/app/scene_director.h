// Switches between the scenes. What happens as each comes and goes is registered, step by step,
// from the features that have work there (scene_steps.h).
#pragma once

#include "app/scene_steps.h"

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
    // The bundles that the handler's work reads beside the scene's, which the switch checks with
    // the scene's before the player's scene is left.
    virtual List<std::string> BundlesToCheck() const { return {}; }

protected:
    ~ISceneLoadingHandler() = default;
};

class SceneDirector : public Object {
public:
    using SceneId = AC_Scenes::Items;
    // An empty step is skipped.
    using Step = Callback<Task<>()>;

    static SceneDirector& Instance() { return AppState<SceneDirector>(); }

    // While the steps of leaving a scene and those of entering the next run, it still names the
    // former.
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
    // The scenes that show a lord's own state, which none of them has before he has signed in:
    // his city, the world map, the intro's map with his city's windows over it, the three-camp
    // war's map, a scenario's map and the harem. The battle scenes need none: the console plays
    // the tutorial's battles from the login.
    static bool NeedsLord(SceneId scene);
    // Whether what a server pushes may open a window now: not at the login, whose windows a push
    // would cover with no way back, nor while a scene loads, whose own windows then come on top.
    bool CanOpenForPush() const { return !isLoading_ && !IsInLoginScene(); }

    // Waits for any switch before it; entering the current scene does nothing, unless the engine
    // has loaded another in its place, when it is entered anew. A failure ends the switch where it
    // is, and takes the loading view away, but for a damaged bundle that shows only once the
    // player's own scene has been left, which brings him back there; the new scene's bundle and
    // those it
    // depends on are opened and their entries checked before the old scene is left, and so are
    // the bundles of the scene's checks (R47_SCENE_CHECK) and the handler's. A scene that needs a
    // lord is not entered while none is signed in (the console's scenes lead there from the login):
    // the player stays where he is.
    Task<> EnterScene(SceneId scene, bool showLoading = true,
                      Handle<ISceneLoadingHandler> loadingHandler = nullptr);
    Task<> EnterScene(std::string scene, bool showLoading = true);
    // The loading view stays until `waitForCloseLoad` has ended too.
    Task<> EnterSceneWithWait(SceneId scene, Step waitForCloseLoad, bool showLoading = true,
                              Handle<ISceneLoadingHandler> loadingHandler = nullptr);

    // For start-up: the first loads at once, with no steps; the second runs the steps of entering
    // the login scene, which is current already.
    void EnterSceneBeforeAssetUpdated(SceneId scene);
    Task<> OnEnterLoginScene();

    Task<> BackSceneBeforeBattle() { return EnterScene(SceneBeforeBattle); }
    Task<> BackSceneBeforeBattleWithWait();

    // Until this is called the director switches scenes bare, with none of the registered steps,
    // so that a feature's test meets no other feature's. The client calls it as it starts, and
    // stops there on two steps of one scene, moment and order.
    void PlaySceneSteps();

    // The user interface fills these.
    Callback<Task<Handle<ILoadingView>>()> ShowLoadingView;
    Action<> StopTips;
    // Whether a lord is signed in; the client fills it. Without it every scene may be entered.
    Callback<bool()> LordSignedIn;

    SceneId SceneBeforeBattle = SceneId::MyCity;

private:
    static bool NameHas(SceneId scene, std::string_view keyword);

    // What Scenes::Load takes for the scene; a scene that its bundle lacks, or cannot build, throws
    // a DamagedBundleError that names the bundle, and is told.
    static Handle<Node> SceneContent(const std::string& name);
    Task<> LoadScene(std::string name, Handle<Node> content, Handle<ILoadingView> view,
                     float share);
    // A bundle that fails only once the player's own scene has been left, as an asset that the
    // new scene's steps read: he is brought back to the scene that he left, entered anew, after
    // the failed scene's steps of leaving have tidied what its own had begun.
    Task<> ComeBack(SceneId left, SceneId failed, Handle<ILoadingView> view);
    // Those of `scene` at `moment`, in their order; the log names the scene under `what`.
    Task<> RunSteps(SceneId scene, SceneMoment moment, std::string what);
    Task<> WaitForBattle();

    SceneId currentScene_ = SceneId::GameStart;
    bool isLoading_ = false;
    bool playsSteps_ = false;
};

}  // namespace r47
