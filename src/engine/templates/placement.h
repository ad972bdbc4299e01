// The attributes that every element has: what its node is called and where it lies.
#pragma once

#include "engine/scene/node.h"
#include "engine/templates/element.h"

namespace r47 {

// In the order in which they must be applied.
const List<std::string>& PlacementAttributes();

void ApplyPlacement(Node& node, const TemplateAttribute& attribute);

}  // namespace r47
