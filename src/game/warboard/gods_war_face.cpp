/*
 * Implements two warboard entry points of UIUtils: one brings a running board back after a
 * reconnect, the other finds the chapter cell for a guide to point at.
 */
#include "app/manager_registry.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/faces/warboard.h"
#include "game/warboard/board/war_map_window.h"
#include "game/warboard/chapters/war_chapter_window.h"
#include "game/warboard/gods_war_manager.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

void UIUtils::ReconnectToGodsWarMapWindow(int mapId) {
    // The server names the chapter of the running board.
    const Ref<GodsWarDefine> chapter =
        TabtoyLoaderExtension::ToGodsWarDefine.FromServer("a running war chapter", mapId);
    // An id without a row in the table opens no board.
    if (chapter) {
        WarMapWindow::OpenChapter(chapter->id, true);
    }
}

Handle<Node> UIUtils::GetWarChapterItem() {
    const Handle<WarChapterWindow> window = UIManager::Instance().FindWindow<WarChapterWindow>();
    // Null passes through both steps, whether the window or a fitting cell is lacking.
    const Handle<WarChapterCampItem> item = window ? window->GetCurrentItem() : nullptr;
    return item ? item->node() : nullptr;
}

}  // namespace r47
