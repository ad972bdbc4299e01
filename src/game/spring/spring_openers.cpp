/*
 * Opens the spring window with tabs taken from a semicolon-separated text or from the packs now on
 * offer. The text is parsed in full before the window is opened, so a malformed one opens nothing,
 * while ShowSetUp and ShowGiftTabs fill a window that the caller already has. All of them end in
 * one of the window's ShowUI overloads.
 */
#include "game/spring/spring_openers.h"

#include "game/common/activity/activity_manager.h"
#include "game/spring/windows/spring_active_main_window.h"
#include "texts/spring.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

namespace {

constexpr int DayGiftActivity = 1801;

struct PackKind {
    int type;
    int tabName;
};
// Pairs the type by which the offered packs are looked up with the text id of the tab. The order
// here is the order of the tabs after the daily one.
constexpr PackKind PackKinds[] = {{2, 20002}, {4, 20003}, {5, 20004}, {6, 20005}};

void Apply(SpringActiveMainWindow& window, const SpringWindowSetUp& setUp) {
    if (setUp.views) {
        window.ShowUI(setUp.titleId, setUp.ids, setUp.ids, *setUp.views);
    } else {
        window.ShowUI(setUp.titleId, setUp.ids, true);
    }
}

Handle<SpringActiveMainWindow> Open() {
    return UIManager::Instance().OpenWindow<SpringActiveMainWindow>();
}

}  // namespace

// "238001;2301,2302" has two parts: the title is 238001, the ids are 2301 and 2302, and views
// stays unset, which makes Apply choose the overload without views.
std::optional<SpringWindowSetUp> ParseSpringSetUp(const std::string& str) {
    const List<std::string> parts = Split(str, ';');
    if (parts.Count() < 2) {
        Log::Error("配置有错，无法解析");
        return std::nullopt;
    }
    if (parts.Count() > 3) {
        return std::nullopt;
    }
    const std::optional<int> title = TryParseInt(parts[0]);
    if (!title) {
        return std::nullopt;
    }
    SpringWindowSetUp setUp{.titleId = *title};
    for (const std::string& piece : Split(parts[1], ',')) {
        if (const std::optional<int> id = TryParseInt(piece)) {
            setUp.ids.Add(*id);
        }
    }
    if (parts.Count() == 3) {
        setUp.views.emplace();
        for (const std::string& name : SplitNonEmpty(parts[2], ',')) {
            setUp.views->Add(AC_UI::ParseToUIItemQuick(name));
        }
    }
    return setUp;
}

bool ShowSetUp(SpringActiveMainWindow& window, const std::string& str) {
    const std::optional<SpringWindowSetUp> setUp = ParseSpringSetUp(str);
    if (setUp) {
        Apply(window, *setUp);
    }
    return setUp.has_value();
}

// The three lists run in parallel, so whatever adds a tab must add to all of them. With packs of
// type 4 alone on offer, parmlist is 1801, 4.
void ShowGiftTabs(SpringActiveMainWindow& window) {
    List<int> tabnamelist{Texts::DailyGiftTab};
    List<int> parmlist{DayGiftActivity};
    List<AC_UI::Items> uilist{AC_UI::Items::Giftbag_DayView};
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    for (const PackKind& kind : PackKinds) {
        if (activities && !activities->GetShopListByType(kind.type).IsEmpty()) {
            tabnamelist.Add(kind.tabName);
            parmlist.Add(kind.type);
            uilist.Add(AC_UI::Items::Giftbag_LimitView);
        }
    }
    window.ShowUI(Texts::GiftBagTitle, tabnamelist, parmlist, uilist);
}

void UIUtils::OpenSpringMainWindow(const std::string& str) {
    if (const std::optional<SpringWindowSetUp> setUp = ParseSpringSetUp(str)) {
        if (const Handle<SpringActiveMainWindow> window = Open()) {
            Apply(*window, *setUp);
        }
    }
}

void UIUtils::OpenSpringMainWindow_Gift() {
    if (const Handle<SpringActiveMainWindow> window = Open()) {
        ShowGiftTabs(*window);
    }
}

}  // namespace r47
