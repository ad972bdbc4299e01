/*
 * Keeps the loaded scenes, the active one and a separate scene of survivors in one application
 * state, and moves trees of nodes in and out of them. Load and LoadAsync both copy their content
 * at the call and end in Enter, which in Single mode unloads the old scenes before it makes the
 * new one and adopts the copy. Unload and the final ShutDown destroy nodes through Empty. Searches
 * go through the roots of the survivors first, then those of the loaded scenes.
 */
#include "engine/scene/scenes.h"

#include "engine/scene/wait.h"

namespace r47 {
namespace {

void Empty(Scene& scene) {
    // Hooks may leave new roots behind as the old ones go, but must not keep us here for ever.
    constexpr int MaxRounds = 8;
    for (int round = 0; round < MaxRounds && !scene.Roots().IsEmpty(); ++round) {
        for (const Ref<Node>& root : scene.Roots()) {
            // Hooks of a root destroyed earlier may have put this one under a parent, and then it
            // is no longer a root to destroy here.
            if (!root->Parent()) {
                DestroyImmediate(root);
            }
        }
    }
}

struct Stage {
    void ShutDown() {
        for (const Ref<Scene>& scene : loaded) {
            Empty(*scene);
        }
        // Last, so that hooks in the loaded scenes can still reach the survivors.
        Empty(*survivors);
    }

    // Not in `loaded`, so a Single load passes it by.
    Ref<Scene> survivors = New<Scene>("");
    List<Ref<Scene>> loaded;
    Handle<Scene> active;
};

Handle<Scene> Enter(std::string name, const Ref<Node>& root, LoadSceneMode mode) {
    Stage& stage = AppState<Stage>();
    if (mode == LoadSceneMode::Single) {
        for (const Ref<Scene>& old : stage.loaded) {
            Scenes::Unload(old);
        }
    }
    const Ref<Scene> scene = New<Scene>(std::move(name));
    stage.loaded.Add(scene);
    if (mode == LoadSceneMode::Single) {
        stage.active = scene;
    }
    // The scene is listed, and in Single mode active, before the root wakes, so nodes that its
    // hooks create land in the right place.
    if (root) {
        root->name = scene->name;
        scene->Adopt(root);
    }
    return scene;
}

Task<> RunLoad(Handle<SceneLoad> watcher, std::string name, Ref<Node> root, LoadSceneMode mode) {
    co_await Wait::NextFrame();
    // A Handle does not keep the watcher alive, so it is tested before each use; once it is gone,
    // nothing holds the load back.
    while (watcher && !watcher->allowActivation) {
        watcher->progress = 0.9F;
        co_await Wait::NextFrame();
    }
    Enter(std::move(name), root, mode);
    if (watcher) {
        watcher->progress = 1;
    }
}

Handle<Node> FindActive(FunctionRef<Handle<Node>(Node&)> match) {
    for (const Handle<Node>& root : Scenes::Roots()) {
        for (const Handle<Node>& node : root->Subtree(Search::Active)) {
            // Tested on the result, since a path can lead from an active node to an inactive one,
            // and Subtree includes an inactive root.
            if (Handle<Node> found = match(*node); found && found->ActiveInHierarchy()) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

void Scene::Adopt(const Handle<Node>& node) {
    if (node->scene_ != this) {
        // A node without a parent has equal local and world transforms, so just a former child
        // needs its place kept.
        node->MoveTo(nullptr, this, node->parent_ != nullptr);
    }
}

Scene::~Scene() {
    for (const Ref<Node>& root : roots_) {
        root->scene_ = nullptr;
    }
}

Handle<Scene> Scenes::Active() {
    Stage& stage = AppState<Stage>();
    // Also true once the active scene has been unloaded; the first loaded one then takes over.
    if (!stage.active) {
        stage.active = stage.loaded.IsEmpty() ? stage.loaded.Add(New<Scene>("")) : stage.loaded[0];
    }
    return stage.active;
}

void Scenes::SetActive(const Handle<Scene>& scene) { AppState<Stage>().active = scene; }

Handle<Scene> Scenes::Find(std::string_view name) {
    return AppState<Stage>().loaded.Find([&](const auto& scene) { return scene->name == name; });
}

Handle<Scene> Scenes::Load(std::string name, const Handle<Node>& content, LoadSceneMode mode) {
    return Enter(std::move(name), content ? CloneDetached(content) : nullptr, mode);
}

Ref<SceneLoad> Scenes::LoadAsync(std::string name, const Handle<Node>& content,
                                 LoadSceneMode mode) {
    Ref<SceneLoad> load = New<SceneLoad>();
    load->done = RunLoad(load, std::move(name), content ? CloneDetached(content) : nullptr, mode);
    return load;
}

void Scenes::Unload(const Handle<Scene>& scene) {
    // Holds the scene beyond its removal from the list, for the mark that follows.
    if (const Ref<Scene> held = scene.Lock()) {
        Empty(*held);
        AppState<Stage>().loaded.Remove(held);
        held->MarkDestroyed();
    }
}

void Scenes::KeepAcrossLoads(const Handle<Node>& node) {
    // Takes the whole tree, since a scene owns just roots.
    AppState<Stage>().survivors->Adopt(node->Root());
}

List<Handle<Node>> Scenes::Roots() {
    const Stage& stage = AppState<Stage>();
    List<Ref<Node>> roots = stage.survivors->Roots();
    for (const Ref<Scene>& scene : stage.loaded) {
        roots.AddRange(scene->Roots());
    }
    return roots.Select([](const Ref<Node>& root) { return Handle<Node>(root); });
}

Handle<Node> Scenes::FindNode(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    return FindActive([&](Node& node) {
        // "hud/bar" looks for "hud" at any depth and hands "/bar" to Find, which ignores the empty
        // step.
        return node.name == first ? node.Find(path.substr(first.size())) : nullptr;
    });
}

Handle<Node> Scenes::FindWithTag(std::string_view tag) {
    return FindActive([&](Node& node) { return Handle(node.tag == tag ? &node : nullptr); });
}

}  // namespace r47
