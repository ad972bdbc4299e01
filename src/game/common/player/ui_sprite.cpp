/*
 * Finds a picture by name and puts it on an image, disabling the image when none is found.
 */
#include "game/common/player/ui_sprite.h"

#include "catalog/ac_ui.h"
#include "engine/render/sprite.h"

namespace r47 {

Ref<Sprite> PlayerUi::FindSprite(std::string_view name) {
    if (name.empty() || !AC_UI::IsIn_AC_UI(name)) {
        return nullptr;
    }
    return AC_UI::GetAssetFromUI<Sprite>(name);
}

void PlayerUi::ShowSprite(const Handle<Image>& image, std::string_view name, bool nativeSize) {
    const Ref<Sprite> sprite = FindSprite(name);
    image->SetSprite(sprite);
    // Set in both cases, so an image hidden by one missing name returns with the next good one.
    image->SetEnabled(sprite != nullptr);
    if (sprite && nativeSize) {
        image->SetNativeSize();
    }
}

}  // namespace r47
