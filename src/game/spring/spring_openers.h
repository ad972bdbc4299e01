// The shortcuts that open the window of event views: from a configuration text, or with the gift
// packs that the server has offered.
//
//     UIUtils::OpenSpringMainWindow("238001;2301,2302");  // a tab for each running activity
//     UIUtils::OpenSpringMainWindow("238001;19857,20002;Giftbag_DayView,Giftbag_LimitView");
#pragma once

#include "catalog/ac_ui.h"

namespace r47 {

class SpringActiveMainWindow;

// What a configuration text asks for: a title's text id, a list of ids and, for the opener's own
// tabs, a view for each id, which then serves as the tab's label and its parameter.
struct SpringWindowSetUp {
    int titleId = 0;
    List<int> ids;
    std::optional<List<AC_UI::Items>> views;
};

// None for a text that asks for nothing; throws for a view that the catalogue lacks.
std::optional<SpringWindowSetUp> ParseSpringSetUp(const std::string& str);
// False, with the window left as it was, for a text that asks for nothing.
bool ShowSetUp(SpringActiveMainWindow& window, const std::string& str);
// The daily gift bag, and a tab for each kind of offered pack that has one.
void ShowGiftTabs(SpringActiveMainWindow& window);

namespace UIUtils {

void OpenSpringMainWindow(const std::string& str);
void OpenSpringMainWindow_Gift();

}  // namespace UIUtils
}  // namespace r47
