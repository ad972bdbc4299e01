// The first recharge's place among the managers. Its requests are the gold shop's, and its state
// is the panel that each opening asks for.
#pragma once

#include "app/base_manager.h"

namespace r47 {

class FirstRechargeManager : public BaseManager {};

}  // namespace r47
