/*
 * Picks gear slots out of the generals' window. The window is found by name, the slots of its gear
 * tab are read into a fresh list on each lookup, and the first visible slot whose piece passes a
 * test is returned. While the window or its gear tab is missing that list is empty, so the lookups
 * built on it end in null.
 */
#include "game/common/faces/forge.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/windows/hero2_equip_view.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The generals' window, which the heroes own; the gear tab in it is the forge's.
constexpr std::string_view HeroWindow = "Hero2Window";

Handle<Node> FirstShown(FunctionRef<bool(const ItemBase&)> test) {
    const List<UIUtils::HeroEquipSlot> slots = UIUtils::GetCurrentEquipItem();
    for (const UIUtils::HeroEquipSlot& slot : slots) {
        if (slot.shown && slot.equip && test(*slot.equip)) {
            return slot.node;
        }
    }
    // With no piece that passes, the first visible slot is returned instead, filled or empty, so
    // null comes back just when no slot is shown.
    return UIUtils::GetEquipedItemInHeroWindow();
}

}  // namespace

List<UIUtils::HeroEquipSlot> UIUtils::GetCurrentEquipItem() {
    List<HeroEquipSlot> slots;
    const Handle<WindowBase> window = UIManager::Instance().FindWindow(HeroWindow);
    const Handle<Hero2EquipView> view =
        window ? window->node()->GetComponentInChildren<Hero2EquipView>(Search::All) : nullptr;
    if (!view) {
        return slots;
    }
    for (const Handle<Hero2EquipUiitem>& item : view->EquipUiitems) {
        if (!item) {
            continue;
        }
        // The piece is passed on even for a hidden slot; callers have to check shown themselves.
        slots.Add({.node = item->node(),
                   .shown = item->Equips && item->Equips->node()->ActiveSelf(),
                   .filled = item->equip != nullptr,
                   .equip = item->equip});
    }
    return slots;
}

Handle<Node> UIUtils::GetEquipedItemInHeroWindow() {
    for (const HeroEquipSlot& slot : GetCurrentEquipItem()) {
        if (slot.shown) {
            return slot.node;
        }
    }
    return nullptr;
}

Handle<Node> UIUtils::GetCanMagicItemInHeroWindow() {
    return FirstShown([](const ItemBase& item) { return item.CanMagic(); });
}

Handle<Node> UIUtils::GetCanStrengthItemInHeroWindow() {
    return FirstShown([](const ItemBase& item) { return item.CanIntensify(); });
}

Handle<Node> UIUtils::GetCanGemItemInHeroWindow() {
    return FirstShown([](const ItemBase& item) { return item.CanGem(); });
}

}  // namespace r47
