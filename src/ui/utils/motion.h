// How panels and the cells of lists come into view.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class RecyclingList;

namespace UIUtils {

// Swells a little and settles.
Task<> OutBounce(Handle<Node> transform);

// Takes all tweens at and below the node to their ends, without their callbacks. Cells that still
// wait for their entrance appear.
void TweenComplete(const Handle<Node>& grid);

// The rows in view enter one after another, beginning in the next frame: from a scale, with a flip,
// or from the left. `onComplete` follows the last row, and so never comes for an empty list.
Task<> TweenScaleGridItem(Handle<RecyclingList> grid, Vector3 tar, Action<> onComplete = nullptr);
Task<> TweenScaleGridItem(Handle<RecyclingList> grid, bool nextFrame,
                          Action<> onComplete = nullptr);
Task<> TweenMoveXGridItem(Handle<RecyclingList> grid, Action<> onComplete = nullptr);

// The first of those for a node's active children, and at once. The children beyond `maxCount`
// simply appear with the last that moves.
void TweenScaleGridItem(const Handle<Node>& grid, Vector3 tar, int maxCount,
                        Action<> onComplete = nullptr);

}  // namespace UIUtils
}  // namespace r47
