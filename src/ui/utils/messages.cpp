/*
 * Shows notices and questions and plays dialogues, turning button callbacks into tasks that can be
 * awaited. The questions get their window from OpenMsgWindow, which waits for a scene load and may
 * give none, and then fill it with Show. The awaiting variants share an `answer` with the button
 * callbacks, and AnsweredOrClosed watches it until it is set or the window closes. ShowFirstDialog
 * strings a dialogue, a guide and the record of both together.
 */
#include "ui/utils/messages.h"

#include "app/scene_director.h"
#include "config/tables/ui.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/wait.h"
#include "ui/framework/message_box_window.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/number_texts.h"

namespace r47 {
namespace {

struct GuideHook {
    Callback<bool()> isRunning;
};

// A notice opens once the scene being loaded is in. One that the game asked for, and whose load
// ended at the sign-in, belonged to the game that was left: it is dropped, and there is no window.
Task<Handle<MsgWindow>> OpenMsgWindow() {
    const SceneDirector& director = SceneDirector::Instance();
    // This is noted before the wait, since the loading state is gone afterwards. A notice raised
    // at the sign-in or in GameStart does not count as the game's and is still shown.
    const bool ofTheGame = director.IsLoading() && !director.IsInLoginScene() &&
                           director.CurrentScene() != SceneDirector::SceneId::GameStart;
    co_await Wait::Until([] { return !SceneDirector::Instance().IsLoading(); });
    if (ofTheGame && SceneDirector::Instance().IsInLoginScene()) {
        Log::Info("A notice of the game that was left is dropped at the sign-in");
        co_return nullptr;
    }
    co_return UIManager::Instance().OpenWindow<MsgWindow>(PopUp);
}

// The window may stay open after an answer, when that has led to the next question.
Task<> AnsweredOrClosed(Ref<std::optional<bool>> answer, Handle<MsgWindow> window) {
    // Without a window no button can ever be pressed, so waiting would not end.
    if (!window) {
        co_return;
    }
    const Task<> closed = window->Closed();
    // The test is whether there is an answer at all, not what it says: a stored false ends the
    // loop just as true does.
    while (!*answer && !closed.IsCompleted()) {
        co_await Wait::NextFrame();
    }
}

}  // namespace

// Returns a reference, so that the tutorial can put its own test in place. The hook lives in the
// AppState.
Callback<bool()>& UIUtils::IsGuideRunning() { return AppState<GuideHook>().isRunning; }

Task<Handle<MsgWindow>> UIUtils::MsgWindowConfirm(std::string msg, Action<> confirmCallback) {
    const Handle<MsgWindow> window = co_await OpenMsgWindow();
    // For a dropped notice the caller gets an empty handle, and the confirm action does not run.
    if (!window) {
        co_return window;
    }
    window->Show(std::move(msg), std::move(confirmCallback));
    // Only a running tutorial calls for the raised order; otherwise the window keeps the order it
    // was opened with.
    if (IsGuideRunning()()) {
        window->canvas->SetSortingOrder(MaxSortingOrder);
    }
    co_return window;
}

Task<Handle<MsgWindow>> UIUtils::MsgWindowAsk(std::string msg, Action<> confirmCallback,
                                              Action<> cancelCallback) {
    const Handle<MsgWindow> window = co_await OpenMsgWindow();
    if (!window) {
        co_return window;
    }
    window->Show(std::move(msg), std::move(confirmCallback))
        .ShowCancelButton(std::move(cancelCallback));
    co_return window;
}

Task<Handle<MsgWindow>> UIUtils::MsgWindowAskWithWindow(std::string msg,
                                                        Action<Handle<MsgWindow>> confirmCallback,
                                                        Action<> cancelCallback) {
    // The window is looked up when the button is pressed, because it does not exist yet when this
    // callback is built.
    const auto confirm = [confirmCallback] {
        confirmCallback(UIManager::Instance().FindWindow<MsgWindow>());
    };
    return MsgWindowAsk(std::move(msg), Unowned(confirm), std::move(cancelCallback));
}

Task<> UIUtils::MsgWindowConfirmAwait(std::string msg, Action<> confirmCallback) {
    // Shared with the button callback instead of being a plain local, because the window may keep
    // that callback after this task has ended.
    const auto answer = New<std::optional<bool>>();
    const auto confirm = [answer, confirmCallback] {
        *answer = true;
        // The answer is set first. If the action puts the next question into the same window, the
        // wait for this one still ends.
        confirmCallback();
    };
    co_await AnsweredOrClosed(answer, co_await MsgWindowConfirm(std::move(msg), Unowned(confirm)));
}

Task<bool> UIUtils::MsgWindowAskAwait(std::string msg, std::optional<std::string> checkTextStr,
                                      Action<bool> onCheckClick) {
    const auto answer = New<std::optional<bool>>();
    const Handle<MsgWindow> window = co_await OpenMsgWindow();
    if (!window) {
        // A dropped question counts as refused.
        co_return false;
    }
    window->Show(std::move(msg), Unowned([answer] { *answer = true; }), checkTextStr, onCheckClick)
        .ShowCancelButton(Unowned([answer] { *answer = false; }));
    co_await AnsweredOrClosed(answer, window);
    // Closing the window without a button leaves the answer empty, which also gives false.
    co_return answer->value_or(false);
}

void UIUtils::ShowMessageBox(std::string title, std::string content) {
    if (const auto window = UIManager::Instance().OpenWindow<MessageBoxWindow>(Unmasked)) {
        window->Show(std::move(title), std::move(content));
    }
}

Task<int> UIUtils::ShowDialog(int dialogId, float autoCloseTime, List<std::string> dynamicArgs) {
    const std::optional<int> answer =
        co_await facts::playDialogue(dialogId, autoCloseTime, std::move(dynamicArgs));
    co_return answer.value_or(-1);
}

void UIUtils::CancelDialog() { facts::cancelDialogue(); }

Task<> UIUtils::ShowFirstDialog(int cityBtnUnlockId) {
    const bool done = facts::isUnlockRecorded(cityBtnUnlockId);
    const Ref<CityBtnUnlockDefine> row =
        TabtoyLoaderExtension::ToCityBtnUnlockDefine(cityBtnUnlockId);
    if (!row || done) {
        co_return;
    }
    if (row->dialog > 0) {
        co_await ShowDialog(row->dialog, 0, {});
    }
    // The guide's id is the second of exactly two parts: "x:12" starts guide 12. Text with any
    // other number of parts starts none.
    if (const List<std::string> go = Split(row->go, ':'); go.Count() == 2) {
        co_await facts::startGuide(ToInt(go[1]));
    }
    // Recorded last, once the dialogue and the guide are over. If the task breaks off earlier, the
    // opening still counts as new next time.
    co_await facts::recordUnlock(cityBtnUnlockId);
}

}  // namespace r47
