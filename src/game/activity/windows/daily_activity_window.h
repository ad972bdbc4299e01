// The windows of the daily and the time-limited events. Each takes its pages from the tab-page
// hub, which gives every window class the pages of its own rows of the activity table.
#pragma once

#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class DailyActivityWindow : public CommonTabPageWindow {};

class OpeningActivityWindow : public CommonTabPageWindow {};

}  // namespace r47
