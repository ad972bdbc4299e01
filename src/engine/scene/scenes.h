// The loaded scenes, each a set of root nodes that come and go together.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Scene : public Object {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene() override;

    const List<Ref<Node>>& Roots() const { return roots_; }

    // Makes the node one of its roots, where it stands.
    void Adopt(const Handle<Node>& node);

    const std::string name;

private:
    friend class Node;

    List<Ref<Node>> roots_;
};

enum class LoadSceneMode {
    // Unloads all other scenes and becomes the active one.
    Single,
    Additive,
};

// A load that is spread over frames.
class SceneLoad : public Object {
public:
    // 0.9 while the scene waits for leave to appear, and 1 once it is there.
    float progress = 0;
    bool allowActivation = true;
    Task<> done = Tasks::Completed();
};

namespace Scenes {

// Where new roots go.
Handle<Scene> Active();
void SetActive(const Handle<Scene>& scene);
Handle<Scene> Find(std::string_view name);

// The scene's one root is a copy of `content`, usually a template's prototype, and has the scene's
// name. Without content it is empty.
Handle<Scene> Load(std::string name, const Handle<Node>& content,
                   LoadSceneMode mode = LoadSceneMode::Single);
Ref<SceneLoad> LoadAsync(std::string name, const Handle<Node>& content,
                         LoadSceneMode mode = LoadSceneMode::Single);
void Unload(const Handle<Scene>& scene);

// Lets the node's whole tree survive every load.
void KeepAcrossLoads(const Handle<Node>& node);

// Of all scenes, the survivors first.
List<Handle<Node>> Roots();

// These search the active nodes of all scenes. A path may begin at any depth.
Handle<Node> FindNode(std::string_view path);
Handle<Node> FindWithTag(std::string_view tag);

template <class T>
List<Handle<T>> FindComponents(Search search = Search::Active) {
    List<Handle<T>> found;
    for (const Handle<Node>& root : Roots()) {
        if (search == Search::All || root->ActiveSelf()) {
            found.AddRange(root->GetComponentsInChildren<T>(search));
        }
    }
    return found;
}

template <class T>
Handle<T> FindComponent(Search search = Search::Active) {
    return FindComponents<T>(search).GetOr(0);
}

}  // namespace Scenes
}  // namespace r47
