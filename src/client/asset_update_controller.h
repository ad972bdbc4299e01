// The loading screen of the Login scene, which also runs the start-up: checks, update, preloads and
// the start-up tasks.
#pragma once

#include "app/update/version_flow.h"
#include "client/wiring.h"
#include "engine/scene/node.h"

namespace r47 {

class Label;
class SimpleDialog;
class Slider;

class AssetUpdateController : public Component, public IVersionFlowView {
public:
    // Empty outside the Login scene.
    static Handle<AssetUpdateController> Instance() {
        return AppState<Handle<AssetUpdateController>>();
    }

    // Opens what the first two scenes need. These bundles stay as they were shipped, patch or not.
    static void OpenStartUpBundles();
    // Shows the Login scene and runs the start-up on its loading screen. False when that stopped
    // short; the player has then been told why.
    static Task<bool> Init(List<StartUpTask> taskList);
    // For an error that ended the start-up, such as a damaged bundle: says so once, in the loading
    // screen's dialog where that can be shown, else on the terminal, which a player's build keeps
    // silent otherwise; then quits. Always gives false.
    static Task<bool> TellFailureAndQuit(std::exception_ptr error);

    Handle<Node> ProgressRoot;
    Handle<Slider> ProgressBar;
    Handle<Label> ProgressTxt;
    Handle<Label> VersionTxt;
    Handle<SimpleDialog> LoginUpdateDialog;
    // Text ids, shown one after another as the bar fills.
    List<int> LoadingWordId;
    // The preloads fill this much of the bar, the tasks the rest.
    float preloadAssetPercent = 0.9F;

    void UpdateLoadingPercent(float p);
    void UpdateVersionTxt();

    void SetTextInfo(std::string info) override;
    // Only the progress of the whole download is shown.
    void SetProgress(float) override {}
    void SetTotalProgress(float progress) override;
    Task<bool> OnShowDialog(std::string info, bool showCancel) override;

protected:
    void Awake() override;

private:
    Task<bool> Run(List<StartUpTask> taskList);
    Task<bool> CheckPreconditions();
    Task<bool> UpdateAssets();
    void LoadCurrentAssets();
    void CheckCurBundleList();
    Task<> PreloadAssets();
    Task<bool> RunTasks(List<StartUpTask> taskList);
    // Always gives false, for the caller to pass on.
    Task<bool> TellAndQuit(std::string info);
};

}  // namespace r47
