/*
 * Fills a title's badge from its table row, or hides the whole node when there is none.
 */
#include "game/common/player/title_module.h"

#include "app/language_manager.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/player/ui_sprite.h"

namespace r47 {

R47_COMPONENT(TitleModule, Component, Fields(Img_Back, Img_Font));

void TitleModule::SetTitle(int id) {
    const Ref<PlayerTitleDefine> row = TabtoyLoaderExtension::ToPlayerTitleDefine.Find(id);
    node()->SetActive(row != nullptr);
    if (!row) {
        return;
    }
    PlayerUi::ShowSprite(Img_Back, row->iconback, true);
    PlayerUi::ShowSprite(Img_Font, LanguageManager::ToLanguageAssetName(row->icon), true);
    // Replaces the whole local position, so x and z become 0 whatever the scene had set.
    Img_Font->node()->SetLocalPosition({0, row->offsetY, 0});
}

}  // namespace r47
