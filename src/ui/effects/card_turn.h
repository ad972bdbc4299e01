// A card turned over about its upright axis along a curve: the face that is up changes at the
// half turn, and neither face is ever shown mirrored.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/node.h"

namespace r47::UIUtils {

// Of `seconds` by the game's clock, from now; 1 at once for no time.
float ProgressSince(double start, float seconds);

// Ends flat, with the other face up and shown; gives that face (true for the front).
Task<bool> TurnCard(Handle<Node> card, Handle<Node> front, Handle<Node> back, Curve curve,
                    float seconds, bool frontUp);

}  // namespace r47::UIUtils
