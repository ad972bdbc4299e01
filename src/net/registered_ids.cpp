/*
 * Looks an id up by binary search, which works only while the table is sorted by id.
 */
#include "net/registered_ids.h"

#include <algorithm>

namespace r47 {

const RegisteredId* FindRegisteredId(MsgId id) {
    const std::span<const RegisteredId> ids = RegisteredIds();
    const auto found = std::ranges::lower_bound(ids, id, {}, &RegisteredId::id);
    return found != ids.end() && found->id == id ? &*found : nullptr;
}

}  // namespace r47
