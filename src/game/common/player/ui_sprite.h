// Pictures of the interface that the player's tables name.
#pragma once

#include "engine/canvas/image.h"

namespace r47::PlayerUi {

// Null for an empty name and for one that the interface lacks.
Ref<Sprite> FindSprite(std::string_view name);
// Hides the picture when there is none, and gives it its own size when asked.
void ShowSprite(const Handle<Image>& image, std::string_view name, bool nativeSize = false);

}  // namespace r47::PlayerUi
