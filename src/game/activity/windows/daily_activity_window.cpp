#include "game/activity/windows/daily_activity_window.h"

namespace r47 {

R47_COMPONENT(DailyActivityWindow, CommonTabPageWindow);

}  // namespace r47
