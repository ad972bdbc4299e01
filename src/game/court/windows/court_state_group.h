// Shows those of its nodes whose key shares a bit with the value given, and hides the others: a
// panel, a button or a mark that stands for one state of a row or a window.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class CourtStateGroup : public Component {
public:
    // Each node with the key of the same place.
    List<Handle<Node>> states;
    List<int> keys;

    void Set(int value);
    int Value() const { return value_; }

private:
    int value_ = 0;
};

}  // namespace r47
