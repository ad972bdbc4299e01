// Keeping a panel that opens beside the city's buttons off them.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

// Moves `panel`, as it is laid out now, leftwards in its parent past each shown child of `buttons`
// but `except` that it would lie over, with the plate of the child's name, which is wider than the
// button, and `gap` screen pixels between them; never past the screen's left edge.
void KeepLeftOf(const Handle<Node>& panel, const Handle<Node>& buttons, float gap,
                const Handle<Node>& except = nullptr);

}  // namespace r47
