/*
 * Keeps one app-wide list of page registrations, each pairing a page code and a window class with
 * an action that adds the page to such a window. Init fills the list from the activity, seven-day
 * and rank tables, one dial page set in code and the hot registrations, and must run before
 * windows ask for pages. A window then takes its own entries through AddPagesFromHub, while the
 * two Open functions search the same list and hand the page code to the UI manager. IsOpen and
 * GetRedPoint use the case code to tell whether a page code is an activity id.
 */
#include "ui/pages/tab_page_hub.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "config/tables/quests.h"
#include "config/tables/rally.h"
#include "config/tabtoy_loader.h"
#include "texts/ui.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/activities.h"

namespace r47 {
namespace {

using Register = TabPageHub::Register;
using Window = Handle<CommonTabPageWindow>;

constexpr std::string_view DailyWindow = "DailyActivityWindow";
constexpr std::string_view OpeningWindow = "OpeningActivityWindow";
constexpr std::string_view WeeklyGoalWindow = "WeeklyGoalWindow";
constexpr std::string_view RankActivityWindow = "RankActivityWindow";

List<Register>& Registers() { return AppState<List<Register>>(); }

template <class F>
void Add(int pageCode, std::string_view winName, F action) {
    // sortIndex is the list's count before the entry goes in, so the first entry gets 0 and the
    // second 1, and sorting keeps the table pages in registration order.
    Registers().Add({pageCode, std::string(winName),
                     Action<int, Window>(Unowned(std::move(action))),
                     static_cast<float>(Registers().Count())});
}

// The pages of these two windows carry text ids as page codes, so the window's name has to tell
// IsOpen which shared activity to ask about.
TabCaseCodeEnum CaseOf(std::string_view winName) {
    if (winName == WeeklyGoalWindow) {
        return TabCaseCodeEnum::WeeklyGoal;
    }
    return winName == RankActivityWindow ? TabCaseCodeEnum::RankActivity : TabCaseCodeEnum::None;
}

void OpenOn(const Register& entry) {
    UIManager::Instance().OpenWindowByStrAndParam(entry.WinName, {ToString(entry.PageCode)});
}

}  // namespace

List<Register>& TabPageHub::HotRegisters() {
    // AppState is looked up by type alone. The wrapper makes this a list apart from Registers(),
    // which Init clears.
    struct Hot {
        List<Register> registers;
    };
    return AppState<Hot>().registers;
}

void TabPageHub::Init() {
    // Clearing first lets Init run again without doubling the pages.
    Registers().Clear();
    AddAllPage();
    for (const Ref<SevenDayConfigDefine>& row : TabtoyLoader::Config().SevenDayConfig) {
        // The row's titleId serves both as the page code and as the text id of the tab.
        Add(row->titleId, WeeklyGoalWindow, [row](int pageCode, const Window& window) {
            window->AddPageByCode(pageCode, 0, row->titleId, "WeeklyGoalPage", row,
                                  TabCaseCodeEnum::WeeklyGoal);
        });
    }
    for (const Ref<RankFightDefine>& row : TabtoyLoader::Config().RankFight) {
        // A rank fight whose name has no text, or an empty one, gets no page at all.
        if (!LanguageManager::HasText(row->nameId) || Localized(row->nameId).empty()) {
            continue;
        }
        Add(row->nameId, RankActivityWindow, [row](int pageCode, const Window& window) {
            window->AddPageByCode(pageCode, 0, row->nameId, "RankActivitView", row,
                                  TabCaseCodeEnum::RankActivity);
        });
    }
    Add(BusinessActivity::DialCode, DailyWindow, [](int pageCode, const Window& window) {
        window->AddPageByCode(pageCode, 0, Texts::DialTab, "DialPage", {}, TabCaseCodeEnum::Dial);
    });
    // Hot registrations are copied here, so one added later waits for the next Init. Their own
    // sortIndex places them: 2.5 falls between the third and fourth table pages, which hold 2 and
    // 3.
    Registers().AddRange(HotRegisters());
    Registers().SortBy([](const Register& entry) { return entry.sortIndex; });
}

void TabPageHub::AddAllPage() {
    for (const Ref<ActivityDefine>& row : TabtoyLoader::Config().Activity) {
        // Panel type 1 goes to the daily window and 2 to the opening window; rows of other types
        // are not registered here.
        if (row->panelType == 1 || row->panelType == 2) {
            AddPage(row, std::string(row->panelType == 1 ? DailyWindow : OpeningWindow));
        }
    }
}

void TabPageHub::AddPage(const Ref<ActivityDefine>& define, const std::string& windowName) {
    // The lock list is read while registering, so a change to it shows only after the pages are
    // registered anew.
    if (AppSettings::Value().LockActivityId.Contains(define->id)) {
        return;
    }
    Add(define->id, windowName, [define](int pageCode, const Window& window) {
        Log::Info("{0}{1}{2}", define->windowName, define->id, LogText(define->nameId));
        window->AddPage(pageCode, 0, define->nameId, AC_UI::ParseToUIItemQuick(define->windowName),
                        define->clientData, TabCaseCodeEnum::None);
    });
}

void TabPageHub::AddPagesFromHub(const Handle<CommonTabPageWindow>& window) {
    const std::string name = window->WinName();
    // The loop runs over a copy, so an action that changes the registrations can't upset it. The
    // tabs are added in the sorted order of the list.
    for (const Register& entry : List<Register>(Registers())) {
        if (entry.WinName == name) {
            entry.RegisterAction(entry.PageCode, window);
        }
    }
}

void TabPageHub::Open(int pageCode) {
    // If several entries share a page code, the first in sorted order decides which window opens.
    const int index =
        Registers().FindIndex([&](const Register& entry) { return entry.PageCode == pageCode; });
    if (index < 0) {
        Log::Error("TabPageHub::Open pageCode:{0} not found", pageCode);
        return;
    }
    OpenOn(Registers()[index]);
}

void TabPageHub::Open(const std::string& winName) {
    const TabCaseCodeEnum caseCode = CaseOf(winName);
    // Entries are tried in sorted order. If none of the window's pages is open, nothing happens
    // and nothing is logged.
    const int index = Registers().FindIndex([&](const Register& entry) {
        return entry.WinName == winName && IsOpen(entry.PageCode, caseCode);
    });
    if (index >= 0) {
        OpenOn(Registers()[index]);
    }
}

bool TabPageHub::IsOpen(int pageCode, TabCaseCodeEnum caseCode) {
    // Weekly goal and rank pages open and close together with one activity each, whatever their
    // page code; for the rest the page code is itself the activity id.
    switch (caseCode) {
    case TabCaseCodeEnum::RankActivity:
        return UIUtils::CheckActivityIsOpen(BusinessActivity::RankListCode);
    case TabCaseCodeEnum::WeeklyGoal:
        return UIUtils::CheckActivityIsOpen(BusinessActivity::SevenDayCode);
    default:
        return UIUtils::CheckActivityIsOpen(pageCode);
    }
}

int TabPageHub::GetRedPoint(int pageCode, TabCaseCodeEnum caseCode) {
    // A weekly goal page normally has a titleId as its code and takes the badge from its day's
    // row. SevenDayCode is an activity id, so it is looked up among the activities even in that
    // case. A code without a row gives 0.
    if (caseCode != TabCaseCodeEnum::WeeklyGoal || pageCode == BusinessActivity::SevenDayCode) {
        const Ref<ActivityDefine> row = TabtoyLoaderExtension::ToActivityDefine(pageCode);
        return row ? row->redpoint : 0;
    }
    const auto day = TabtoyLoader::Config().SevenDayConfig.Find(
        [&](const Ref<SevenDayConfigDefine>& row) { return row->titleId == pageCode; });
    return day ? day->redpoint : 0;
}

bool TabPageHub::Refresh(const List<Register>&) { return false; }

}  // namespace r47
