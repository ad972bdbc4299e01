// The values of a node that templates and clips can animate, each as up to four numbers.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

enum class NodeProperty {
    // The local position; AnchoredPosition is the one for widgets.
    Position,
    AnchoredPosition,
    // A local quaternion as x, y, z, w.
    Rotation,
    // Local Euler angles, which unlike a quaternion can count full turns.
    Angles,
    Scale,
    SizeDelta,
    // Of the node's first component that has a "color".
    Color,
    // Of its canvas group, or else of that colour.
    Alpha,
    // Active from one half up.
    Active,
};

Vector4 ReadProperty(Node& node, NodeProperty property);
void WriteProperty(Node& node, NodeProperty property, Vector4 value);

// Reads the text form of the property's own type: "12 40", "#ffd700", "0.5".
Vector4 ParseProperty(NodeProperty property, std::string_view text);

}  // namespace r47
