/*
 * Handles a component's memory, its enabled state, the owner of its temporary subscriptions and
 * its event bindings. Changes of state go through LifeCycle::Reconcile, which compares the flags
 * with what last ran and calls the hooks.
 */
#include "engine/scene/component.h"

#include "base/arena.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/node.h"

namespace r47 {

R47_CLASS(Component, Object, Properties(Enabled), Methods(node, SetActive));

void* Component::operator new(std::size_t bytes) { return Arena::Take(bytes); }

void Component::operator delete(void* at, std::size_t bytes) { Arena::Give(at, bytes); }

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    LifeCycle::Reconcile(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !dying_ && node_ && node_->ActiveInHierarchy();
}

void Component::SetActive(bool active) const { node_->SetActive(active); }

Handle<Object> Component::WhileEnabled() {
    if (!whileEnabled_) {
        whileEnabled_ = New<Object>();
        // Once the component is dying, the owner is handed out already destroyed.
        if (dying_) {
            whileEnabled_->MarkDestroyed();
        }
    }
    return whileEnabled_;
}

void Component::EndWhileEnabled() {
    // The member is emptied first, so the next WhileEnabled makes a new owner.
    if (const Ref<Object> ended = std::exchange(whileEnabled_, nullptr)) {
        ended->MarkDestroyed();
    }
}

void Component::Bind(EventBinding binding) {
    const auto call = [binding](const List<Any>& given) {
        const int wanted = binding.method->parameters.Count();
        // Without arguments of its own, the binding passes on the event's first ones: a method
        // with one parameter gets the first of three.
        binding.method->Invoke(*binding.target, binding.arguments.IsEmpty()
                                                    ? given.GetRange(0, wanted)
                                                    : binding.arguments);
    };
    // Must precede the move below, which gives the binding away.
    binding.event->Set(*this, Listener{.hear = {binding.target, call}, .permanent = true});
    bindings_.Add(std::move(binding));
}

}  // namespace r47
