// What the equipment tables say of strengthening, sockets and enchantment slots, for the forge and
// for the heroes who wear the pieces.
#pragma once

#include "config/table_lists.h"

namespace r47 {

class ItemBase;

namespace EquipTables {

// The first strengthening row of the slot at the level, or null.
Ref<EquipQHDefine> ToEquipQhDefineByLevel(int qhLevel, int position);
// The highest strengthening level that the quality reaches on the slot; 0 for none.
int FindEquipQHMaxLevelByQuality(int quality, int position);
// The sockets row of a quality; a missing one is logged.
Ref<EquipGemDefine> ToEquipGemDefine(int grade);
// Sockets of a quality, 0 without a row.
int GemHoles(int grade);
// The cost and the chance, in hundredths of a percent, of opening a socket.
std::string GetHoleCosumByHoleIndex(int pos);
int GetHoleRateByHoleIndex(int pos);
// The lowest grade whose pieces the blacksmith offers for sockets: the least of the socket rows.
int GetHoleMiniGrade();
// The enchantment slots row of a quality: the first in table order.
Ref<EquipFMExtDefine> FumoSlotsOf(int quality);
// The equipment type: the first number of the item's data; logged and 0 when there is none.
int GetEquitype(const Ref<ItemBase>& equip);
std::string GetEquipTypeName(int type);

}  // namespace EquipTables
}  // namespace r47
