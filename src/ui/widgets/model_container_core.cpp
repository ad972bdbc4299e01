/*
 * Swaps the model under a parent node by name, at once or through an awaited load. Both ways run
 * the same steps: BeforeLoadModel checks the name, releases the current model and records the new
 * target, and AfterLoadModel compares the arrival with that target before attaching it. The
 * recorded name is what decides whether a finished load is still wanted.
 */
#include "ui/widgets/model_container_core.h"

#include "base/pattern.h"
#include "bundles/asset_container.h"
#include "core/engine_utils.h"

namespace r47 {

R47_CLASS(ModelContainerCore, Object, Methods(OnDestroy));

ModelContainerCore::ModelContainerCore(Handle<Node> root, std::string containerName,
                                       std::string layerName, bool usePool)
    : root_(std::move(root)),
      containerName_(std::move(containerName)),
      layerName_(std::move(layerName)),
      usePool_(usePool) {}

Handle<AssetContainer> ModelContainerCore::Container() const {
    return AssetContainer::Lookups().GetContainerByName(containerName_);
}

Handle<Node> ModelContainerCore::SetModel(const std::string& modelName) {
    if (!BeforeLoadModel(modelName)) {
        return nullptr;
    }
    const Handle<Node> go = Container()->GetAsset<Node>(modelName, EngineUtils::TempNode());
    return AfterLoadModel(go, modelName) ? go : nullptr;
}

// The name is taken by value because it is read again after the await, when the caller's string
// may be gone.
Task<Handle<Node>> ModelContainerCore::SetModelAsync(std::string modelName) {
    if (!BeforeLoadModel(modelName)) {
        co_return nullptr;
    }
    const Handle<Node> go =
        co_await Container()->GetAssetAsync<Node>(modelName, EngineUtils::TempNode());
    co_return AfterLoadModel(go, modelName) ? go : nullptr;
}

void ModelContainerCore::OnDestroy() {
    ResetCurModel();
    // With the target empty, a load still under way no longer matches when it arrives and is
    // released.
    targetModelName_.clear();
}

bool ModelContainerCore::BeforeLoadModel(const std::string& modelName) {
    const Handle<AssetContainer> container = Container();
    if (modelName.empty() || !container || !container->IsInContainer(modelName)) {
        Log::Error("ModelContainerCore::模型 {0} 找不到，请检查资源配置!", modelName);
        return false;
    }
    // Asking again for the same name gives null and leaves the current model alone, so the caller
    // keeps the node it already has.
    if (targetModelName_ == modelName) {
        return false;
    }
    ResetCurModel();
    targetModelName_ = modelName;
    return true;
}

bool ModelContainerCore::AfterLoadModel(const Handle<Node>& go, const std::string& modelName) {
    // If A is asked for and then B while A loads, the target is B when A arrives: A is released
    // and its caller gets null. This comes before the null test, so an overtaken load that failed
    // is not logged.
    if (targetModelName_ != modelName) {
        HandleDestroy(go);
        return false;
    }
    if (!go) {
        Log::Error("人物模型 {0} 为null，请检查资源!", modelName);
        return false;
    }
    currGo_ = go;
    if (root_) {
        go->SetParent(root_);
    }
    EngineUtils::SetLayerRecursively(go, layerName_);
    return true;
}

void ModelContainerCore::ResetCurModel() {
    if (currGo_) {
        HandleDestroy(currGo_);
        currGo_ = nullptr;
    }
}

void ModelContainerCore::HandleDestroy(const Handle<Node>& go) {
    if (!go) {
        return;
    }
    // Looked up afresh at each release; when the container is gone, a pooled model is destroyed
    // instead.
    const Handle<AssetContainer> container = Container();
    if (usePool_ && container) {
        container->ReleaseToSceneObjectPool(go);
    } else {
        Destroy(go);
    }
}

bool ModelNameSpecialHandling::IsKnight(std::string_view modelName) {
    // K012 matches; K12, K0123 and k012 do not.
    static const Pattern Knight("^K[0-9][0-9][0-9]$");
    return Knight.IsMatch(modelName);
}

}  // namespace r47
