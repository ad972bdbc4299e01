/*
 * Passes a timed work to the speed-up window's jump target as its record.
 */
#include "game/common/speed_up_menu.h"

#include "game/common/jumps.h"

namespace r47 {

void OpenSpeedUpWindow(const Ref<ISpeedUpMenuLogic>& logic) {
    Jumps::Open("OpenSpeedUpWindow", {.record = logic});
}

}  // namespace r47
