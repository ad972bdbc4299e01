#include "devtools/gallery/gallery.h"
#include "game/world/windows/world_map_ui_window.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The heads-up window far from the lord's city, with the arrow home and the buttons unfolded.
R47_GALLERY(WorldMapUIWindow) {
    const Handle<WorldMapUIWindow> hud = UIManager::Instance().OpenWindow<WorldMapUIWindow>(
        {.loadMaskLayer = false, .oldTop = OldTop::Hide});
    hud->CreateUI();
    hud->ShowPosition({146, 162});
    hud->OnClick_SwitchState();
    hud->InitNavigationMap(Share(wire::SC_SmallMapInfo{
        .citys = {Share(wire::SmallMapCity{.posX = 256, .posy = 256}),
                  Share(wire::SmallMapCity{.posX = 128, .posy = 300, .gangId = 3})}}));
    // The window keeps its attackers for as long as it lives.
    if (hud->listAttData.IsEmpty()) {
        hud->InitNavigationEnemy(
            Share(wire::SC_SmallMapAtt{.oper = 1, .playerId = 9, .posx = 400, .posy = 100}));
    }
}

}  // namespace
}  // namespace r47
