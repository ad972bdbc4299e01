// The pages of the activity windows, registered once at start-up from the tables. A tab-page
// window of one of these classes asks for its pages when it wakes, and for each tab whether its
// page is open and which badge it carries.
#pragma once

#include "config/table_lists.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

// The page codes and activities that the hub and the tabs treat apart.
namespace BusinessActivity {
constexpr int DialCode = 62;
constexpr int PrayCode = 63;
constexpr int SevenDayCode = 72;
constexpr int RankListCode = 73;
}  // namespace BusinessActivity

namespace TabPageHub {

struct Register {
    int PageCode = 0;
    std::string WinName;
    // Adds the page to a window of that class.
    Action<int, Handle<CommonTabPageWindow>> RegisterAction;
    float sortIndex = 0;
};

// Registrations that a hot-update script adds; they follow those of the tables.
List<Register>& HotRegisters();

void Init();
void AddAllPage();
void AddPage(const Ref<ActivityDefine>& define, const std::string& windowName);

void AddPagesFromHub(const Handle<CommonTabPageWindow>& window);
// Opens the window of the page on that page, whether the page is open or not.
void Open(int pageCode);
// Opens the window on its first page that is open.
void Open(const std::string& winName);

bool IsOpen(int pageCode, TabCaseCodeEnum caseCode);
// 0 for none.
int GetRedPoint(int pageCode, TabCaseCodeEnum caseCode);
// A hook for hot-update scripts; it changes nothing.
bool Refresh(const List<Register>& registers);

}  // namespace TabPageHub

}  // namespace r47
