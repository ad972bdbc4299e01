/*
 * Keeps the value given and tests it bitwise against each node's key.
 */
#include "game/court/windows/court_state_group.h"

#include "engine/scene/node.h"

namespace r47 {

R47_COMPONENT(CourtStateGroup, Component, Fields(states, keys));

void CourtStateGroup::Set(int value) {
    value_ = value;
    for (int i = 0; i < states.Count(); ++i) {
        // A node without a key counts as 0, which shares no bit with any value, so it stays
        // hidden.
        const int key = i < keys.Count() ? keys[i] : 0;
        if (states[i]) {
            states[i]->SetActive((key & value) != 0);
        }
    }
}

}  // namespace r47
