// Two searches on a grid of cells joined to their four orthogonal neighbours: a breadth-first flood
// limited to a number of steps, which gives a range with the path to each of its cells, and a
// shortest path between two cells. The caller says which cells can be entered.
#pragma once

#include "game/warboard/gods_war_util.h"

namespace r47 {

// (x, y, crossObstacle, crossCharacter): whether the cell can be entered.
using PathWalkable = std::function<bool(int, int, bool, bool)>;

class PathPreviewNode : public Object {
public:
    PathPreviewNode(int x, int y) : x(x), y(y) {}

    // From the search's start to this node, both included; a node never reached is alone.
    List<Location> GetPath() const;
    // (x - 1, y), (x + 1, y), (x, y + 1), (x, y - 1).
    List<Location> NearLocation() const;

    int x = 0;
    int y = 0;
    // The steps still allowed from here.
    int distance = 0;
    Handle<PathPreviewNode> parent;
};

class PathPreviewNodeAStar : public PathPreviewNode {
public:
    using PathPreviewNode::PathPreviewNode;

    int CostF() const { return costG + costH; }
    void ResetPreviousNode(const Handle<PathPreviewNodeAStar>& previous, int _costG);

    // Steps from the start.
    int costG = 0;
    // The estimate to the target.
    int costH = 0;
};

// The key of a cell's node: one for every cell, on the board or off it.
std::int64_t PathNodeKey(int x, int y);

class PathPreview_BFS {
public:
    // Runs the search at once. A distance of 0 or less reaches nothing.
    PathPreview_BFS(int p_distance, Location p_center, PathWalkable walkable, bool p_crossObstacle,
                    bool p_crossCharacter);

    Handle<PathPreviewNode> GetNode(Location loc);
    Handle<PathPreviewNode> GetNode(int x, int y);

    // The cells within reach, the start left out, nearer first.
    List<Location> result;

private:
    void Calculate();

    List<Handle<PathPreviewNode>> open;
    List<Handle<PathPreviewNode>> close;
    int distance = 0;
    Location center;
    PathWalkable walkable;
    bool crossObstacle = false;
    bool crossCharacter = false;
    Dict<std::int64_t, Ref<PathPreviewNode>> allNode;
};

class PathPreview_AStar {
public:
    // Runs the search at once.
    PathPreview_AStar(Location p_center, Location p_tar, PathWalkable walkable,
                      bool p_crossObstacle, bool p_crossCharacter);

    Handle<PathPreviewNodeAStar> GetNode(Location loc);
    Handle<PathPreviewNodeAStar> GetNode(int x, int y);

    // The target's node, whose path is the shortest; null when there is none.
    Handle<PathPreviewNodeAStar> resultNode;

private:
    void Calculate();
    void RecycledOpenList(const Handle<PathPreviewNodeAStar>& startNode,
                          const Handle<PathPreviewNodeAStar>& tarNode);
    Handle<PathPreviewNodeAStar> GetMinCostNode() const;
    bool IsTarNode(const Handle<PathPreviewNodeAStar>& curNode) const;
    Handle<PathPreviewNodeAStar> GetNodeInOpen(const Handle<PathPreviewNodeAStar>& node) const;
    static int DistanceFromNodeToTarNode(const Handle<PathPreviewNodeAStar>& node,
                                         const Handle<PathPreviewNodeAStar>& tarNode);
    void AddNodeToOpen(const Handle<PathPreviewNodeAStar>& node,
                       const Handle<PathPreviewNodeAStar>& parent, int dis);
    void UpdateNodeInOpen(const Handle<PathPreviewNodeAStar>& nodeInOpen,
                          const Handle<PathPreviewNodeAStar>& node,
                          const Handle<PathPreviewNodeAStar>& parent, int costH);

    List<Handle<PathPreviewNodeAStar>> open;
    List<Handle<PathPreviewNodeAStar>> close;
    Location center;
    Location tar;
    PathWalkable walkable;
    bool crossObstacle = false;
    bool crossCharacter = false;
    Dict<std::int64_t, Ref<PathPreviewNodeAStar>> allNode;
};

}  // namespace r47
