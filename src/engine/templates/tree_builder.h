// Turns the expanded elements of a template into nodes and components.
#pragma once

#include "engine/scene/node.h"
#include "engine/templates/element.h"

namespace r47 {

// The tree is detached. Templates whose prototypes it points at are added to `referred`. Throws one
// AssetError with a line for every mistake.
Ref<Node> BuildTree(const TemplateElement& root, AssetSource& source, List<Ref<Asset>>& referred);

}  // namespace r47
