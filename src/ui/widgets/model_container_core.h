// Loads one model at a time by name into a parent, and lets the one before go. The latest request
// wins: a model that arrives after another was asked for is let go at once.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class AssetContainer;

class ModelContainerCore : public Object {
public:
    ModelContainerCore(Handle<Node> root, std::string containerName, std::string layerName,
                       bool usePool);

    const std::string& TargetModelName() const { return targetModelName_; }
    const Handle<Node>& CurrGo() const { return currGo_; }
    Handle<AssetContainer> Container() const;

    // Null when the name is unknown, is the one asked for last, or was overtaken while loading.
    Handle<Node> SetModel(const std::string& modelName);
    Task<Handle<Node>> SetModelAsync(std::string modelName);
    // Lets the model go and forgets its name.
    void OnDestroy();

    bool BeforeLoadModel(const std::string& modelName);
    bool AfterLoadModel(const Handle<Node>& go, const std::string& modelName);
    void ResetCurModel();
    void HandleDestroy(const Handle<Node>& go);

private:
    Handle<Node> root_;
    std::string containerName_;
    std::string layerName_;
    bool usePool_;
    std::string targetModelName_;
    Handle<Node> currGo_;
};

namespace ModelNameSpecialHandling {
// A capital K and three digits: a mounted knight, shown turned and smaller.
bool IsKnight(std::string_view modelName);
}  // namespace ModelNameSpecialHandling

}  // namespace r47
