/*
 * Each constructor runs its whole search, so the results are ready as soon as the object exists.
 * Nodes are made on demand and kept in allNode by cell, so one cell has one node and comparing
 * handles compares cells. Both searches move nodes from open to close and write parent links,
 * which GetPath later follows back to the start. The flood spends a budget of steps and fills
 * result, while the shortest path expands the cheapest open node until it takes the target.
 * Neighbours are not checked against any board edge, so the walkable callback has to answer for
 * cells outside it too.
 */
#include "game/warboard/path_preview.h"

namespace r47 {

std::int64_t PathNodeKey(int x, int y) {
    // The cast of y to unsigned keeps a negative y out of the upper half: (1, -1) gives
    // 0x00000001FFFFFFFF. Without it the sign would spread over x, and every cell with y = -1
    // would share one key.
    return (static_cast<std::int64_t>(x) << 32) | static_cast<std::uint32_t>(y);
}

namespace {

// The node of a cell, made the first time that it is asked for.
template <class PathNode>
Handle<PathNode> NodeOf(Dict<std::int64_t, Ref<PathNode>>& nodes, int x, int y) {
    Ref<PathNode>& node = nodes.GetOrAdd(PathNodeKey(x, y));
    if (!node) {
        node = New<PathNode>(x, y);
    }
    return node;
}

}  // namespace

List<Location> PathPreviewNode::GetPath() const {
    List<Location> path = {{x, y}};
    // The start never gets a parent in either search, so the walk back ends there.
    for (Handle<PathPreviewNode> node = parent; node; node = node->parent) {
        path.Add({node->x, node->y});
    }
    path.Reverse();
    return path;
}

List<Location> PathPreviewNode::NearLocation() const {
    return {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}};
}

void PathPreviewNodeAStar::ResetPreviousNode(const Handle<PathPreviewNodeAStar>& previous,
                                             int _costG) {
    // costH is left alone, because the estimate depends on the cell and not on the way to it.
    parent = previous;
    costG = _costG;
}

PathPreview_BFS::PathPreview_BFS(int p_distance, Location p_center, PathWalkable walkable,
                                 bool p_crossObstacle, bool p_crossCharacter)
    : distance(p_distance),
      center(p_center),
      walkable(std::move(walkable)),
      crossObstacle(p_crossObstacle),
      crossCharacter(p_crossCharacter) {
    Calculate();
}

Handle<PathPreviewNode> PathPreview_BFS::GetNode(Location loc) { return GetNode(loc.x, loc.y); }

Handle<PathPreviewNode> PathPreview_BFS::GetNode(int x, int y) { return NodeOf(allNode, x, y); }

void PathPreview_BFS::Calculate() {
    open.Clear();
    close.Clear();
    // A reach of no step at all has no cell in it; a negative one must not flood the board.
    if (distance <= 0) {
        return;
    }
    const Handle<PathPreviewNode> start = GetNode(center);
    start->distance = distance;
    open.Add(start);
    while (!open.IsEmpty()) {
        const Handle<PathPreviewNode> n = open.RemoveFirst();
        // Asked with both flags off, so a cell that can be crossed but not entered on plain terms
        // still carries the flood onward and stays out of result.
        if (n != start && walkable(n->x, n->y, false, false)) {
            result.Add({n->x, n->y});
        }
        close.Add(n);
        // A spent budget keeps the cell in the result but stops its expansion. With distance 2 the
        // start holds 2, its neighbours 1 and theirs 0, so nothing beyond two steps is reached.
        if (n->distance == 0) {
            continue;
        }
        for (const Location near : n->NearLocation()) {
            const Handle<PathPreviewNode> node = GetNode(near);
            // Open is served first in, first out, so the first visit to a cell comes by a shortest
            // way. Later visits are skipped and must not overwrite its distance or parent.
            if (walkable(near.x, near.y, crossObstacle, crossCharacter) && !close.Contains(node) &&
                !open.Contains(node)) {
                node->distance = n->distance - 1;
                node->parent = n;
                open.Add(node);
            }
        }
    }
}

PathPreview_AStar::PathPreview_AStar(Location p_center, Location p_tar, PathWalkable walkable,
                                     bool p_crossObstacle, bool p_crossCharacter)
    : center(p_center),
      tar(p_tar),
      walkable(std::move(walkable)),
      crossObstacle(p_crossObstacle),
      crossCharacter(p_crossCharacter) {
    Calculate();
}

Handle<PathPreviewNodeAStar> PathPreview_AStar::GetNode(Location loc) {
    return GetNode(loc.x, loc.y);
}

Handle<PathPreviewNodeAStar> PathPreview_AStar::GetNode(int x, int y) {
    return NodeOf(allNode, x, y);
}

void PathPreview_AStar::Calculate() {
    open.Clear();
    close.Clear();
    RecycledOpenList(GetNode(center), GetNode(tar));
}

// The start is not tested with walkable, but the target must pass it to be reached. If open runs
// empty, resultNode stays null. When start and target are the same cell, the result is that node
// with a path of one cell.
void PathPreview_AStar::RecycledOpenList(const Handle<PathPreviewNodeAStar>& startNode,
                                         const Handle<PathPreviewNodeAStar>& tarNode) {
    open.Add(startNode);
    while (!open.IsEmpty()) {
        const Handle<PathPreviewNodeAStar> cur = GetMinCostNode();
        for (const Location near : cur->NearLocation()) {
            const Handle<PathPreviewNodeAStar> node = GetNode(near);
            if (!walkable(near.x, near.y, crossObstacle, crossCharacter) || close.Contains(node)) {
                continue;
            }
            const int costH = DistanceFromNodeToTarNode(node, tarNode);
            if (const Handle<PathPreviewNodeAStar> inOpen = GetNodeInOpen(node)) {
                UpdateNodeInOpen(inOpen, node, cur, costH);
            } else {
                node->costH = costH;
                AddNodeToOpen(node, cur, cur->costG + 1);
            }
        }
        open.Remove(cur);
        close.Add(cur);
        // The target counts when it is taken as the cheapest node, not when it is first seen as a
        // neighbour, since a cheaper way to it may still turn up while it is open.
        if (IsTarNode(cur)) {
            resultNode = cur;
            return;
        }
    }
}

Handle<PathPreviewNodeAStar> PathPreview_AStar::GetMinCostNode() const {
    Handle<PathPreviewNodeAStar> best;
    for (const Handle<PathPreviewNodeAStar>& node : open) {
        // The strict comparison leaves a tie to the node that was added first.
        if (!best || node->CostF() < best->CostF()) {
            best = node;
        }
    }
    return best;
}

bool PathPreview_AStar::IsTarNode(const Handle<PathPreviewNodeAStar>& curNode) const {
    return curNode->x == tar.x && curNode->y == tar.y;
}

Handle<PathPreviewNodeAStar> PathPreview_AStar::GetNodeInOpen(
    const Handle<PathPreviewNodeAStar>& node) const {
    return open.Find([&](const Handle<PathPreviewNodeAStar>& other) {
        return other->x == node->x && other->y == node->y;
    });
}

int PathPreview_AStar::DistanceFromNodeToTarNode(const Handle<PathPreviewNodeAStar>& node,
                                                 const Handle<PathPreviewNodeAStar>& tarNode) {
    // With steps of cost 1 in four directions this never exceeds the real number of steps, which
    // the shortest result depends on. From (1, 2) to (4, 0) it is 3 + 2 = 5.
    return std::abs(tarNode->x - node->x) + std::abs(tarNode->y - node->y);
}

void PathPreview_AStar::AddNodeToOpen(const Handle<PathPreviewNodeAStar>& node,
                                      const Handle<PathPreviewNodeAStar>& parent, int dis) {
    node->parent = parent;
    node->costG = dis;
    open.Add(node);
}

void PathPreview_AStar::UpdateNodeInOpen(const Handle<PathPreviewNodeAStar>& nodeInOpen,
                                         const Handle<PathPreviewNodeAStar>& /*node*/,
                                         const Handle<PathPreviewNodeAStar>& parent, int costH) {
    // An open node with costG 5 and costH 3 costs 8. Through a parent with costG 3 it would cost 3
    // + 3 + 1 = 7, so it is joined to that parent and its costG becomes 4.
    if (parent->costG + costH + 1 < nodeInOpen->CostF()) {
        nodeInOpen->ResetPreviousNode(parent, parent->costG + 1);
    }
}

}  // namespace r47
