// A component gives a node its looks or its behaviour.
#pragma once

#include "base/base.h"

namespace r47 {

class Node;

// A method that a template has tied to one of a component's events. Clones get it too.
struct EventBinding {
    const FieldInfo* event = nullptr;
    Handle<Object> target;
    const MethodInfo* method = nullptr;
    // Passed in place of the event's own arguments, when there are any.
    List<Any> arguments;
};

// An error in a hook is logged and goes no further.
class Component : public Object {
public:
    // From the arena of the scene's objects, beside its node.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* at, std::size_t bytes);

    // Not yet set in the constructor.
    const Handle<Node>& node() const { return node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    bool IsAwake() const { return awake_; }
    // Enabled, and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Switches the node, which is what showing or hiding a widget comes to.
    void SetActive(bool active) const;

    void Bind(EventBinding binding);
    const List<EventBinding>& Bindings() const { return bindings_; }

protected:
    // An owner for callbacks, timers and tweens that is destroyed when the component is next
    // disabled.
    Handle<Object> WhileEnabled();

    // Subscribes until then, so that nothing has to be unsubscribed.
    template <class... Args, class Class, class Method>
    void Listen(Event<Args...>& event, Method Class::* method) {
        const Action<Args...> handler(static_cast<Class*>(this), method);
        event.Add(WhileEnabled(), [handler](const Args&... args) { handler(args...); });
    }

    // Once, when the node is first active, even if the component is disabled. Parents wake first.
    virtual void Awake() {}
    // Whenever it becomes, or stops being, active and enabled.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before its first update.
    virtual void Start() {}
    // After OnDisable, and only if it woke. Handles to it and to its node are still good.
    virtual void OnDestroy() {}

    // The notices below reach only components between OnEnable and OnDisable.

    // The node's size or pivot changed.
    virtual void OnRectChanged() {}
    // The node's world matrix went stale; not repeated until that has been read again. It is sent
    // in the middle of a change, so it should only set a flag. An override does not call this
    // default, which tells the node that the component does not listen.
    virtual void OnTransformChanged() { unheard_ = this; }
    // The node or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    // The node or one of its ancestors moved among its siblings.
    virtual void OnOrderChanged() {}
    // A child came, went, moved among its siblings, or was switched on or off.
    virtual void OnChildrenChanged() {}
    // The node was put on another layer.
    virtual void OnLayerChanged() {}

private:
    friend class Node;
    friend class LifeCycle;

    // Every frame. Private, because these defaults take the component off the tick lists.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }

    void EndWhileEnabled();

    // The flags first, beside the table of its hooks that a frame's walks read with them.
    bool enabled_ = true;
    bool awake_ = false;
    bool running_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool listed_ = false;
    Handle<Node> node_;
    List<EventBinding> bindings_;
    Ref<Object> whileEnabled_;

    // The component whose default OnTransformChanged ran last, while a node told its components of
    // a move: the node learns so, without a flag in every component, which of them have no use
    // for the notice.
    static inline thread_local const Component* unheard_ = nullptr;
};

}  // namespace r47

// Makes a component known to templates, cloning and scripts; base/reflect.h has the sections.
#define R47_COMPONENT(Class, Base, ...)                       \
    static_assert(std::is_base_of_v<::r47::Component, Base>); \
    R47_CLASS(Class, Base, __VA_ARGS__)
