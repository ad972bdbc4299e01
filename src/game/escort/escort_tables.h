// What the convoys' windows read of their tables: a cart's deposit, the lord's counts against
// their limits, and the supply convoy's clock.
#pragma once

#include "base/base.h"

namespace r47::EscortTables {

// The deposit of a cart of that type and grade: the amount of the grade's entry in its type's
// list. 0 where the type has no row, the list no entry for the grade or the entry no amount.
int DepositAmount(int type, int grade);
// The amount with the name of the type's resource, or "--" for none.
std::string DepositText(int type, int grade);
// The name of the resource that a type of cart carries; empty for a type without a row.
std::string LoadName(int type);

// "used/limit": the limit is the base with the flat bonus of the lord's buff of that type.
std::string CountText(int used, int base, int buffType);

// Minutes and seconds as "00:02:05": the minutes are not carried into hours, so 100 minutes
// read "01:00:00".
std::string CoolDownText(int seconds);

}  // namespace r47::EscortTables
