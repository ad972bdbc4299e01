// What battles need that the packer makes: the gameplay configuration in its bundle, the action
// file from content/battle/actions.txt and the stand-position layouts from layouts.txt.
#pragma once

#include "devtools/pack/plan.h"

namespace r47::pack {

void PlanBattle(Plan& plan, const Path& content);

}  // namespace r47::pack
