// Drives components from waking to destruction. Only the scene layer itself uses it.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class LifeCycle {
public:
    // Runs whichever of Awake, OnEnable and OnDisable the component's state now calls for. It looks
    // only at the present state, which is what lets hooks switch things on and off themselves.
    static void Reconcile(Component& component);
    static void RefreshActivity(Node& node);

    static void Call(Component& component, void (Component::*hook)());

    static void DestroyNow(Node& node);
    static void DestroyNow(Component& component);
    void DestroyLater(Handle<Object> target, float delay);

    void RunUpdates();
    void RunLateUpdates();
    void RunDestruction();

private:
    struct Doomed {
        Handle<Object> target;
        double time = 0;
    };

    static void SpreadActivity(Node& node, List<Ref<Component>>& concerned);
    void RunStarts();

    List<Ref<Component>> starting_;
    // Those that may have an Update, and those that may have a LateUpdate.
    List<Ref<Component>> ticking_;
    List<Ref<Component>> lateTicking_;
    bool sweep_ = false;
    List<Doomed> doomed_;
};

}  // namespace r47
