/*
 * Looks up nodes inside the daily activity and activity center windows for callers that do not
 * hold those windows. Nothing is opened here.
 */
#include "game/activity/windows/activity_center_window.h"
#include "game/activity/windows/daily_activity_window.h"
#include "game/activity/windows/sign_in_window.h"
#include "game/common/faces/activity.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

// Goes from window to page to the current day's cell to its button, and any link that is missing
// makes the result null.
Handle<Node> UIUtils::GetCurrentSignIn() {
    const Handle<DailyActivityWindow> window =
        UIManager::Instance().FindWindow<DailyActivityWindow>();
    const Handle<SignInWindow> page =
        window ? window->node()->GetComponentInChildren<SignInWindow>() : nullptr;
    const Handle<Node> cell = page ? page->GetCurrentDayItem() : nullptr;
    const Handle<SignInListItem> item = cell ? cell->GetComponent<SignInListItem>() : nullptr;
    return item ? item->ui.buttonObj : nullptr;
}

// Null while the window is not found; otherwise the window itself looks up the item.
Handle<Node> UIUtils::GetActiveItem(int activeId) {
    const Handle<ActivityCenterWindow> window =
        UIManager::Instance().FindWindow<ActivityCenterWindow>();
    return window ? window->GetActiveItem(activeId) : nullptr;
}

}  // namespace r47
