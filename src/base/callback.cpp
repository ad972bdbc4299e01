/*
 * Holds the parts of a callback's body that do not depend on its target's type.
 */
#include "base/callback.h"

namespace r47::detail {

CallbackBody::~CallbackBody() {
    if (free_) {
        // Set by Store only for a target on the heap.
        free_(onHeap_);
    }
}

bool CallbackBody::IsSameAs(const CallbackBody& other) const {
    // Comparing all bytes works because storage starts zeroed.
    return this == &other || (named_ && other.named_ && owner == other.owner &&
                              std::memcmp(storage_, other.storage_, InlineSize) == 0);
}

Ref<CallbackBody> CallbackBody::Make(Handle<Object> owner, bool named, void (*call)()) {
    Ref<CallbackBody> body = New<CallbackBody>();
    body->owner = std::move(owner);
    body->named_ = named;
    body->call = call;
    return body;
}

}  // namespace r47::detail
