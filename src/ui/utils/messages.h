// Shortcuts to the windows that tell and ask. A question put during a scene switch waits for the
// new scene, and all questions share one window, so the newer replaces the older.
#pragma once

#include "base/base.h"

namespace r47 {

class MsgWindow;

namespace UIUtils {

// Above the tutorial's masks.
constexpr int MaxSortingOrder = 120;

// The tutorial says here whether it is still running.
Callback<bool()>& IsGuideRunning();

// These three end as soon as the window is shown. Closing it without a button runs no action.
Task<Handle<MsgWindow>> MsgWindowConfirm(std::string msg, Action<> confirmCallback = nullptr);
Task<Handle<MsgWindow>> MsgWindowAsk(std::string msg, Action<> confirmCallback = nullptr,
                                     Action<> cancelCallback = nullptr);
Task<Handle<MsgWindow>> MsgWindowAskWithWindow(std::string msg,
                                               Action<Handle<MsgWindow>> confirmCallback = nullptr,
                                               Action<> cancelCallback = nullptr);

// These two end when the question is over. Only the confirm button gives true.
Task<> MsgWindowConfirmAwait(std::string msg, Action<> confirmCallback = nullptr);
Task<bool> MsgWindowAskAwait(std::string msg,
                             std::optional<std::string> checkTextStr = std::nullopt,
                             Action<bool> onCheckClick = nullptr);

void ShowMessageBox(std::string title, std::string content);

// Plays a dialogue and gives the index of the answer chosen, -1 for none or when it is cut short.
Task<int> ShowDialog(int dialogId, float autoCloseTime = 0, List<std::string> dynamicArgs = {});
void CancelDialog();
// The dialogue and guide of a city function that has just opened, the first time only; then it
// records the opening with the server.
Task<> ShowFirstDialog(int cityBtnUnlockId);

}  // namespace UIUtils
}  // namespace r47
