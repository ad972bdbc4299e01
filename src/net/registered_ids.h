// The generated table behind MessageHub and MessageDispatcher.
#pragma once

#include "net/record.h"

namespace r47 {

struct RegisteredId {
    bool HasEvent() const { return eventOffset >= 0; }

    MsgId id;
    // Null for a message without a body.
    const RecordType* type;
    // Where its event lies within MessageEvents.
    int eventOffset;
};

// By ascending id.
std::span<const RegisteredId> RegisteredIds();

// Null for an id that is not registered.
const RegisteredId* FindRegisteredId(MsgId id);

}  // namespace r47
