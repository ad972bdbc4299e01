#include "net/message_dispatcher.h"

#include "net/registered_ids.h"

namespace r47 {
namespace {

// Every Ref is one pointer to an Object, so one type of event stands in for all the typed ones.
// Merging and splitting never look at the arguments, and so serve those without one too.
using TypedEvent = Event<Ref<Object>>;

template <class E>
E& EventOf(const MessageEvents& events, const RegisteredId& entry) {
    const char* start = reinterpret_cast<const char*>(&events);
    return *reinterpret_cast<E*>(const_cast<char*>(start + entry.eventOffset));
}

void Combine(MessageEvents& target, const MessageEvents& source,
             void (TypedEvent::*change)(const TypedEvent&)) {
    for (const RegisteredId& entry : RegisteredIds()) {
        if (entry.HasEvent() && !EventOf<TypedEvent>(source, entry).IsEmpty()) {
            (EventOf<TypedEvent>(target, entry).*change)(EventOf<TypedEvent>(source, entry));
        }
    }
}

}  // namespace

void MessageDispatcher::Invoke(MsgId msgId, const AnyMessage& message) const {
    const RegisteredId* entry = FindRegisteredId(msgId);
    if (!entry || !entry->HasEvent()) {
        return;
    }
    if (!entry->type) {
        EventOf<Event<>>(*this, *entry).Invoke();
        return;
    }
    const bool fits = message && &message.Type() == entry->type;
    EventOf<TypedEvent>(*this, *entry).Invoke(fits ? message.Boxed() : nullptr);
}

Event<Ref<Object>>& MessageDispatcher::EventNamed(std::string_view messageName) {
    for (const RegisteredId& entry : RegisteredIds()) {
        if (entry.HasEvent() && entry.type && entry.type->name == messageName) {
            return EventOf<TypedEvent>(*this, entry);
        }
    }
    throw KeyError(Format("no server sends {0}", messageName));
}

MessageDispatcher& MessageDispatcher::operator+=(const MessageDispatcher& other) {
    Combine(*this, other, &TypedEvent::Merge);
    return *this;
}

MessageDispatcher& MessageDispatcher::operator-=(const MessageDispatcher& other) {
    Combine(*this, other, &TypedEvent::Split);
    return *this;
}

}  // namespace r47
