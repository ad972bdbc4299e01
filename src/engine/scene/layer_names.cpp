/*
 * Finds a layer's number by its exact name in a fixed table: "UI" is known, but "ui" yields
 * nothing.
 */
#include "engine/scene/layer_names.h"

namespace r47 {

std::optional<int> Layers::Find(std::string_view name) {
    constexpr std::pair<std::string_view, int> Named[] = {
        {"Default", Default},
        {"UI", UI},
        {"Terrain", Terrain},
        {"Gameplay", Gameplay},
        {"RenderTexture", RenderTexture},
    };
    for (const auto& [known, layer] : Named) {
        if (known == name) {
            return layer;
        }
    }
    return std::nullopt;
}

}  // namespace r47
