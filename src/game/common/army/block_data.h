// The nodes of a tree drawn on a grid, such as the research tree: each sits on a cell and hangs
// from the nodes that it needs.
#pragma once

#include "base/base.h"
#include "core/pairs.h"

namespace r47 {

// The nodes that a node hangs from.
struct BlockPreCondition {
    BlockPreCondition() = default;
    // Empty strings are left out; anything else must be a number.
    explicit BlockPreCondition(const List<std::string>& ids);

    // All of them, or any one.
    bool IsAnd = false;
    List<int> lists;
};

// The levels that other nodes must have.
struct BlockPreConditionLevel {
    BlockPreConditionLevel() = default;
    // Each "id:level"; other shapes and id 0 are left out, and what is no number reads as 0. An id
    // named twice throws.
    explicit BlockPreConditionLevel(const List<std::string>& entries);

    bool IsAnd = false;
    Dict<int, int> dics;
};

class BlockDataBase : public Object {
public:
    int Id = 0;
    // Whole cells; x grows to the right.
    Vec2<float, float> pos;
    BlockPreCondition condition;
};

}  // namespace r47
