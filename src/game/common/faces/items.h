// What other features may ask of the bag: the item windows they open over their own. Defined in
// game/items/.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class BackPackWindow;
class ItemUseDialogWindow;
class RewardView;

namespace UIUtils {

// A long press on an item: its ways to get it, and with `showGoldList` two rows to buy it.
void OpenItemDetailWindow(int itemConfigID, bool showGoldList);
// Goes along the first way to get the item that leads somewhere; false when it has none.
bool GoToItemGotPath(int id);
// On the tab of a big kind, a frame after it has opened.
Task<Handle<BackPackWindow>> OpenBackPackByType(int bigKind);
// On the tab of the item, with a tip that names it.
void GoBackPackWindow(int itemId);
// Over the window below, which stays open unless `flags` say otherwise; an empty title or caption
// is the usual one.
Handle<RewardView> OpenRewardView(const List<IntPair>& items, Action<List<IntPair>> recieve,
                                  bool canGot, bool hideBtn, std::string tittle = {},
                                  std::string buttonName = {}, OpenFlags flags = PopUp);
// The reveal of a draw's rewards over the window below, with a button to draw again, named
// `againName`, that costs `cost` (an item and its count) unless the draw is free from `freeTime`,
// in milliseconds of the client's clock; the largest time says it is never free.
void OpenHeroAndItemRewardWindow(List<Ref<wire::RollReward>> rewards, Action<> again,
                                 std::string againName, IntPair cost, std::int64_t freeTime);
// The popup of items just received.
void ShowItemGotWindow(const List<IntPair>& configIdAndNumber, bool extra = false);
// To make up a shortfall of a resource; the action learns whether something was sent.
void OpenResourceSupplyWindow(double aimNumber, wire::ItemResType resType,
                              Action<bool> close = nullptr);
// The buy-and-use window of the energy item.
void OpenEnergyShopWindow();
// Asks to spend `costInfo`, "item:count,...", on what `showContent` says; `ok` runs on the
// confirm, once the items are there.
void OpenUseItemHint(std::string showContent, std::string costInfo, Action<> ok);
// The buy-and-use window of the items, under the title; an empty one is "Use items".
void OpenItemByAndUseWindow(List<int> items, std::string tittle);
// How many of the first stack of an item to use; nothing opens for an item not held.
Handle<ItemUseDialogWindow> OpenItemUseDialogByConfigID(int configId, int defaultNum,
                                                        Action<int> confirm,
                                                        Action<> cancel = nullptr);

}  // namespace UIUtils
}  // namespace r47
