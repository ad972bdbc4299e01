// The layers that templates and code can name. The others are known by number only.
#pragma once

#include "engine/scene/node.h"

namespace r47::Layers {

constexpr int Terrain = 8;
constexpr int Gameplay = 9;
// For the sets that a camera of their own draws into a texture.
constexpr int RenderTexture = 10;

// Nothing for an unknown name.
std::optional<int> Find(std::string_view name);

}  // namespace r47::Layers
