#include "app/scene_director.h"

#include "app/scene_signals.h"
#include "bundles/asset_bundle_manager.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"

namespace r47 {

bool SceneDirector::NameHas(SceneId scene, std::string_view keyword) {
    return Contains(AC_Scenes::ToStringQuick(scene), keyword);
}

bool SceneDirector::NeedsLord(SceneId scene) {
    switch (scene) {
    case SceneId::MyCity:
    case SceneId::WorldMap:
    case SceneId::GuideMap:
    case SceneId::VantorWarMap:
    case SceneId::PlotFightScene:
    case SceneId::Harem_6:
        return true;
    default:
        return false;
    }
}

Task<> SceneDirector::EnterScene(SceneId scene, bool showLoading,
                                 Handle<ISceneLoadingHandler> loadingHandler) {
    return EnterSceneWithWait(scene, nullptr, showLoading, std::move(loadingHandler));
}

Task<> SceneDirector::EnterScene(std::string scene, bool showLoading) {
    co_await EnterScene(AC_Scenes::ParseToScenesItemQuick(scene), showLoading);
}

Task<> SceneDirector::EnterSceneWithWait(SceneId scene, Step waitForCloseLoad, bool showLoading,
                                         Handle<ISceneLoadingHandler> loadingHandler) {
    const Ref<Object> heldHandler = loadingHandler.GetObject();
    StopTips();
    co_await Wait::Until({this, [this] { return !isLoading_; }});
    // The engine may have loaded another in its place, as the console's scene command does.
    if (scene == currentScene_ && Scenes::Find(AC_Scenes::ToStringQuick(scene))) {
        co_return;
    }
    const std::string name = AC_Scenes::ToStringQuick(scene);
    if (NeedsLord(scene) && LordSignedIn && !LordSignedIn()) {
        Log::Warning("SceneDirector: {0} needs a signed-in lord, and none is", name);
        co_return;
    }
    Log::Info("SceneDirector Start Enter -> {0}", name);
    isLoading_ = true;
    Handle<ILoadingView> view;
    // Also when a step fails, or waits for a reply that never comes.
    const ScopeExit finish([&] {
        isLoading_ = false;
        if (view) {
            view->SetComplete();
        }
    });
    if (showLoading && ShowLoadingView) {
        view = co_await ShowLoadingView();
    }
    // A scene whose bundles cannot be read, or hold a damaged entry, or that its bundle does not
    // hold whole, is refused here, while the player still stands in the scene that he would have
    // left.
    co_await AssetBundleManager::CheckAssetBundleAsync(AC_Scenes::Container()->GetBundleName(name));
    co_await RunSteps(scene, SceneMoment::Check, "Check()");
    if (loadingHandler) {
        for (const std::string& bundle : loadingHandler->BundlesToCheck()) {
            co_await AssetBundleManager::CheckAssetBundleAsync(bundle);
        }
    }
    const Handle<Node> content = SceneContent(name);

    const SceneId left = currentScene_;
    co_await RunSteps(left, SceneMoment::Exit, "OnExitAction()");
    signals::sceneLeft.Raise(left);
    std::exception_ptr damaged;
    try {
        co_await LoadScene(name, content, view,
                           loadingHandler ? 1 - loadingHandler->HandlePercent() : 1);
        if (loadingHandler) {
            const Object* handler = heldHandler.Get();
            Log::Info("SceneDirector Start loadingHandler -> {0} -> {1}", name,
                      TypeName(typeid(*handler)));
            co_await loadingHandler->StartSceneLoadingHandle(view);
        }
        co_await RunSteps(scene, SceneMoment::Enter, "OnEnterAction()");
    } catch (const DamagedBundleError&) {
        damaged = std::current_exception();
    }
    if (damaged) {
        co_await ComeBack(left, scene, view);
        std::rethrow_exception(damaged);
    }
    currentScene_ = scene;
    signals::sceneEntered.Raise(scene);
    co_await waitForCloseLoad();
    Log::Info("SceneDirector Enter Done -> {0}", name);
}

Task<> SceneDirector::ComeBack(SceneId left, SceneId failed, Handle<ILoadingView> view) {
    if (!NeedsLord(left)) {
        co_return;
    }
    const std::string name = AC_Scenes::ToStringQuick(left);
    Log::Warning("SceneDirector {0} cannot be entered: back to {1}",
                 AC_Scenes::ToStringQuick(failed), name);
    try {
        // What the failed scene's steps had begun, such as its windows, goes as it would.
        co_await RunSteps(failed, SceneMoment::Exit, "OnExitAction()");
    } catch (const std::exception& error) {
        Log::Warning("SceneDirector leaving {0}: {1}", AC_Scenes::ToStringQuick(failed),
                     error.what());
    }
    try {
        co_await LoadScene(name, nullptr, view, 1);
        co_await RunSteps(left, SceneMoment::Enter, "OnEnterAction()");
        signals::sceneEntered.Raise(left);
    } catch (const std::exception& error) {
        Log::Error("SceneDirector cannot come back to {0}: {1}", name, error.what());
    }
}

Handle<Node> SceneDirector::SceneContent(const std::string& name) {
    try {
        return AssetBundleManager::SceneContent(name);
    } catch (const DamagedBundleError&) {
        // Told as it was read.
        throw;
    } catch (const AssetError& error) {
        // The scene's bundle opened without the scene, or with one that cannot be built: it is
        // damaged, and the player is told so.
        const std::string bundle = AC_Scenes::Container()->GetBundleName(name);
        AssetBundleManager::TellUnreadableBundle(bundle);
        throw DamagedBundleError(error.what(), bundle);
    }
}

Task<> SceneDirector::LoadScene(std::string name, Handle<Node> content, Handle<ILoadingView> view,
                                float share) {
    Log::Info("SceneDirector Start Loading -> {0}", name);
    co_await AssetBundleManager::CacheAssetBundleAsync(AC_Scenes::Container()->GetBundleName(name));
    // Found before the scene left was left; what its steps let go is found again.
    if (!content) {
        content = SceneContent(name);
    }
    const Ref<SceneLoad> load = Scenes::LoadAsync(name, content);
    co_await load->done;
    // The pictures that only the scene left drew, and the render textures that it gave back, go
    // once the new scene's first frame is drawn; a scene come back to reads its own again.
    Rendering::ReleaseUndrawnAfterNextFrame();
    if (view) {
        view->SetProgress(load->progress * share);
    }
    Log::Info("SceneDirector Scene Loading End -> {0}", name);
}

void SceneDirector::EnterSceneBeforeAssetUpdated(SceneId scene) {
    const std::string name = AC_Scenes::ToStringQuick(scene);
    Scenes::Load(name, AssetBundleManager::SceneContent(name));
    currentScene_ = scene;
}

Task<> SceneDirector::OnEnterLoginScene() {
    return RunSteps(SceneId::Login, SceneMoment::Enter, "OnEnterAction()");
}

Task<> SceneDirector::BackSceneBeforeBattleWithWait() {
    return EnterSceneWithWait(SceneBeforeBattle, {this, &SceneDirector::WaitForBattle});
}

void SceneDirector::PlaySceneSteps() {
    SceneSteps::RefuseTies();
    playsSteps_ = true;
}

Task<> SceneDirector::RunSteps(SceneId scene, SceneMoment moment, std::string what) {
    if (!playsSteps_) {
        co_return;
    }
    const List<SceneStep> steps = SceneSteps::Of(scene, moment);
    if (steps.IsEmpty()) {
        co_return;
    }
    Log::Info("SceneDirector {0} -> {1}", what, AC_Scenes::ToStringQuick(scene));
    for (const SceneStep& step : steps) {
        co_await step.run();
    }
}

Task<> SceneDirector::WaitForBattle() {
    co_await RunSteps(currentScene_, SceneMoment::BackFromBattle, "BackFromBattle()");
    // What its listeners start has a frame before the loading view goes.
    if (signals::backFromBattle.Count() > 0) {
        signals::backFromBattle.Raise(currentScene_);
        co_await Wait::NextFrame();
    }
}

}  // namespace r47
