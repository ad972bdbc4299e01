/*
 * Registers the two event windows, whose behaviour comes wholly from CommonTabPageWindow.
 */
#include "game/activity/windows/daily_activity_window.h"

namespace r47 {

R47_COMPONENT(DailyActivityWindow, CommonTabPageWindow);
R47_COMPONENT(OpeningActivityWindow, CommonTabPageWindow);

}  // namespace r47
