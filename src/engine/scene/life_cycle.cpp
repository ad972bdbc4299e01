#include "engine/scene/life_cycle.h"

#include "engine/scene/prefetch.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// How many turns ahead of its update a component, its node's lifetime, its node and the list of
// the node's components (which a move walks) are fetched, and how much of each.
constexpr int ComponentsAhead = 40;
constexpr int LifetimesAhead = 28;
constexpr int NodesAhead = 16;
constexpr int NodeComponentsAhead = 6;
constexpr std::size_t ComponentBytes = 256;

}  // namespace

void LifeCycle::Reconcile(Component& component) {
    const Ref<Component> pin = &component;
    const Handle<Node>& node = component.node_;
    if (!component.awake_ && !component.dying_ && node && node->activeInHierarchy_) {
        component.awake_ = true;
        Call(component, &Component::Awake);
    }
    const bool run = component.IsActiveAndEnabled();
    if (std::exchange(component.running_, run) == run) {
        return;
    }
    if (run && node) {
        // It may want to hear of the node's moves.
        node->movesUnheard_ = false;
    }
    const bool needsFrames = !component.started_ || component.updates_ || component.lateUpdates_;
    if (run && needsFrames && !std::exchange(component.listed_, true)) {
        AppState<LifeCycle>().starting_.Add(pin);
    }
    if (!run) {
        // It leaves the lists of those that tick at the end of the frame.
        AppState<LifeCycle>().sweep_ = true;
        component.EndWhileEnabled();
    }
    Call(component, run ? &Component::OnEnable : &Component::OnDisable);
}

void LifeCycle::RefreshActivity(Node& node) {
    // The whole subtree changes before any hook runs, so that hooks see one consistent state.
    List<Ref<Component>> concerned;
    SpreadActivity(node, concerned);
    for (const Ref<Component>& component : concerned) {
        Reconcile(*component);
    }
}

void LifeCycle::SpreadActivity(Node& node, List<Ref<Component>>& concerned) {
    const bool placed = node.parent_ ? node.parent_->activeInHierarchy_ : node.scene_ != nullptr;
    const bool active = placed && node.activeSelf_ && !node.dying_;
    if (std::exchange(node.activeInHierarchy_, active) == active) {
        return;
    }
    node.deactivations_ += active ? 0 : 1;
    for (const Ref<Component>& component : node.components_.Span()) {
        concerned.Add(component);
    }
    for (const Ref<Node>& child : node.children_.Span()) {
        SpreadActivity(*child, concerned);
    }
}

void LifeCycle::Call(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (...) {
        const std::string place = component.node_ ? component.node_->Path() : "a destroyed node";
        Log::Exception(Format("{0} on {1}", TypeName(typeid(component)), place),
                       std::current_exception());
    }
}

void LifeCycle::DestroyNow(Node& root) {
    if (root.dying_) {
        return;
    }
    const DeferredRelease release;
    const Ref<Node> pin = &root;
    const List<Ref<Node>> nodes = root.Subtree().Select(std::mem_fn(&Handle<Node>::Lock));
    for (const Ref<Node>& node : nodes) {
        node->dying_ = true;
    }
    RefreshActivity(root);

    List<Ref<Component>> components;
    for (const Ref<Node>& node : nodes) {
        components.AddRange(node->components_);
    }
    for (const Ref<Component>& component : components) {
        // A hook further up the stack may be in the middle of disabling this tree.
        Reconcile(*component);
        if (!std::exchange(component->dying_, true) && component->awake_) {
            Call(*component, &Component::OnDestroy);
        }
    }

    const Handle<Node> parent = root.Parent();
    for (int i = nodes.Count() - 1; i >= 0; --i) {
        nodes[i]->Unlink();
        nodes[i]->components_.Clear();
    }
    for (const Ref<Component>& component : components) {
        component->EndWhileEnabled();
        component->MarkDestroyed();
    }
    for (const Ref<Node>& node : nodes) {
        node->MarkDestroyed();
    }
    if (parent) {
        parent->Notify(&Component::OnChildrenChanged);
    }
}

void LifeCycle::DestroyNow(Component& component) {
    if (std::exchange(component.dying_, true)) {
        return;
    }
    const Ref<Component> pin = &component;
    Reconcile(component);
    if (component.awake_) {
        Call(component, &Component::OnDestroy);
    }
    if (component.node_) {
        component.node_->components_.Remove(pin);
    }
    component.EndWhileEnabled();
    component.MarkDestroyed();
}

void LifeCycle::DestroyLater(Handle<Object> target, float delay) {
    if (target) {
        doomed_.Add({std::move(target), Time::Now() + (delay > 0 ? delay : 0)});
    }
}

void LifeCycle::RunStarts() {
    while (!starting_.IsEmpty()) {
        for (const Ref<Component>& component : std::exchange(starting_, {})) {
            if (!component->running_) {
                component->listed_ = false;
                continue;
            }
            ticking_.Add(component);
            lateTicking_.Add(component);
            // Until its first frame has shown which of the two it has.
            sweep_ = true;
            if (!std::exchange(component->started_, true)) {
                Call(*component, &Component::Start);
            }
        }
    }
}

void LifeCycle::RunUpdates() {
    RunStarts();
    // The components and their nodes lie all over the heap: each is fetched some turns before its
    // update, and then what it leads to in turn as each becomes known.
    const auto held = ticking_.begin();
    const Ref<Component>* all = held.operator->();
    const int count = ticking_.Count();
    for (int i = 0; i < count; ++i) {
        if (i + ComponentsAhead < count) {
            Prefetch(all[i + ComponentsAhead].Get(), ComponentBytes);
        }
        if (i + LifetimesAhead < count) {
            Prefetch(all[i + LifetimesAhead]->node_.Identity());
        }
        if (i + NodesAhead < count) {
            // All but its names, which a frame does not read.
            if (const Node* node = all[i + NodesAhead]->node_.Get()) {
                Prefetch(node->WalkedBytes(), Node::WalkedSize());
            }
        }
        if (i + NodeComponentsAhead < count) {
            const Node* node = all[i + NodeComponentsAhead]->node_.Get();
            if (const auto* listed = node ? node->components_.Span().data() : nullptr) {
                // With the count that stands before them.
                Prefetch(reinterpret_cast<const char*>(listed) - 16, 24);
            }
        }
        Component& component = *all[i];
        if (component.running_ && component.updates_) {
            Call(component, &Component::Update);
            sweep_ = sweep_ || !component.updates_;
        }
    }
}

// Each list holds only those that have its hook, so that a frame touches no other; they are swept
// only after a frame in which one of them stopped, or was found to lack a hook.
void LifeCycle::RunLateUpdates() {
    RunStarts();
    for (const Ref<Component>& component : lateTicking_) {
        if (component->running_ && component->lateUpdates_) {
            Call(*component, &Component::LateUpdate);
            sweep_ = sweep_ || !component->lateUpdates_;
        }
    }
    if (!std::exchange(sweep_, false)) {
        return;
    }
    const auto sweep = [](List<Ref<Component>>& list, bool Component::* hook) {
        list.RemoveAll([hook](const Ref<Component>& component) {
            component->listed_ =
                component->running_ && (component->updates_ || component->lateUpdates_);
            return !component->running_ || !(component.Get()->*hook);
        });
    };
    sweep(ticking_, &Component::updates_);
    sweep(lateTicking_, &Component::lateUpdates_);
}

void LifeCycle::RunDestruction() {
    const auto isDue = [](const Doomed& doomed) { return doomed.time <= Time::Now(); };
    while (doomed_.Exists(isDue)) {
        const List<Doomed> due = doomed_.Where(isDue);
        doomed_.RemoveAll(isDue);
        for (const Doomed& doomed : due) {
            DestroyImmediate(doomed.target.As<Node>());
            DestroyImmediate(doomed.target.As<Component>());
        }
    }
}

void Destroy(const Handle<Node>& node, float delay) {
    AppState<LifeCycle>().DestroyLater(node, delay);
}

void Destroy(const Handle<Component>& component) {
    AppState<LifeCycle>().DestroyLater(component, 0);
}

void DestroyImmediate(const Handle<Node>& node) {
    if (node) {
        LifeCycle::DestroyNow(*node);
    }
}

void DestroyImmediate(const Handle<Component>& component) {
    if (component) {
        LifeCycle::DestroyNow(*component);
    }
}

}  // namespace r47
