// What the harem's windows and the other features share of it: the way into a house of the harem
// scene, a beauty's item and coloured name, the depose dialogue, an invitation, a gift, and another
// lord's beauty shown from the world map.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/harem.h"
#include "config/tables/items.h"
#include "net/wire/harem.h"

namespace r47 {

namespace HaremFunction {

// Shows the house of the lord in the harem scene, loading it first when another scene stands;
// a lord of 0 is the player, whose houses are asked for first, and a house of 0 his current one.
Task<> OpenHaremHouse(std::int64_t playerId, int houseId);
Ref<wire::HaremBeautyInfo> GetMyBeautyDataById(int beautyId);
// Attribute and value of each of her attributes; empty for no beauty.
List<IntPair> GetPropsOfHaremBeauty(const Ref<wire::HaremBeautyInfo>& beauty);
// Her row's base attributes.
List<IntPair> GetBasePropsOfHaremBeauty(const Ref<HaremBeautyDefine>& beauty);
// The bag item that stands for her; null, and silent, when none does.
Ref<ItemDefine> GetItemDefineByHaremBeauty(const Ref<HaremBeautyDefine>& beauty);
// Her name in her item's quality colour; plain for a beauty without an item.
std::string GetColoredNameOfBeuty(const Ref<HaremBeautyDefine>& beauty);
// Plays her depose dialogue; true when the lord chose to go on.
Task<bool> InvokeBeauty(int modelId);
// An invitation of the host, unless one is already on top or the lord is at the three-camp war.
void OpenInviteWindow(std::string name, Action<> click, Action<> cancle, bool isDance);
// One item given to a beauty of the lord's: a gift for friendliness or mood, else a training.
Task<> GiveGift(int beautyId, int itemId, int propId);
// One beauty of another lord, in a short dialogue of her own.
Task<> ShowPlayersBeauty(std::int64_t playerId);

}  // namespace HaremFunction

}  // namespace r47
