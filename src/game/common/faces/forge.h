// What other features may ask of the forge: the windows they open over their own. Defined in
// game/forge/.
#pragma once

#include "engine/scene/node.h"

namespace r47 {
class ItemBase;
}  // namespace r47

namespace r47::UIUtils {

// The forge's one-key window that takes apart the heroes' pieces, over the window below.
void OpenHeroEquipTakeApartWindow();
// The window that makes the next gem of the gem `gemId`, over the window below.
void OpenGemMakeWindow(std::int64_t gemId);
// Asks for the lord's treasures; false when the server refused.
Task<bool> SendLordTreasurePanel();
// The lord's treasures, on their first page.
void OpenTreasureMain();

// A body slot of the gear tab of the open hero window, as the tutorial sees it: whether its item
// view shows, whether it holds a piece, and the piece. (Its add mark is no sign of a piece: an
// empty slot hides it too when the bag has nothing for it.)
struct HeroEquipSlot {
    Handle<Node> node;
    bool shown = false;
    bool filled = false;
    Ref<ItemBase> equip;
};
// The slots in their order; none while the hero window or its gear tab is missing.
List<HeroEquipSlot> GetCurrentEquipItem();
// The first slot that shows its piece; the first such whose piece can be enchanted, strengthened
// or take a gem, else the first that shows one. Null without any.
Handle<Node> GetEquipedItemInHeroWindow();
Handle<Node> GetCanMagicItemInHeroWindow();
Handle<Node> GetCanStrengthItemInHeroWindow();
Handle<Node> GetCanGemItemInHeroWindow();

}  // namespace r47::UIUtils
