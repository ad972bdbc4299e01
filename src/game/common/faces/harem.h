// What other features may ask of the harem: its beauties shown. Defined in game/harem/.
#pragma once

#include "base/base.h"
#include "config/tables/harem.h"

namespace r47::UIUtils {

// The beauties, by their ids, that a city of the map may give, with their base attributes.
void ShowBeautyList(List<int> beautyList);
// One beauty of another lord, in a short dialogue of her own.
void ShowPlayersBeauty(std::int64_t playerId);
// Her name in her grade's colour.
std::string GetColoredNameOfBeuty(const Ref<HaremBeautyDefine>& beauty);

}  // namespace r47::UIUtils
