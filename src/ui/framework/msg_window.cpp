/*
 * Shows a question with one or two buttons and runs the callback of the one pressed. A fresh
 * opening resets texts, buttons and callbacks, then Show and the chained setters fill them in.
 * Answer closes the window after the callback, unless that callback asked a new question in it.
 */
#include "ui/framework/msg_window.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/toggle.h"
#include "texts/common.h"

namespace r47 {

R47_COMPONENT(MsgWindow, WindowBase,
              Fields(MsgTxt, TitleTxt, ConfirmBtn, CancelBtn, ConfirmBtnLabel, CancelBtnLabel,
                     checkBox, checkTxt),
              Methods(ConfirmBtnClick, CancelCallbackBtnClick, OnCheckClick));

MsgWindow& MsgWindow::Show(std::string msg, Action<> confirmCallback,
                           const std::optional<std::string>& checkTextStr,
                           Action<bool> onCheckClick) {
    // True only while a button's action runs. Clearing it here tells Answer to leave the window
    // open, and Reset removes the old question's labels and cancel button. The chained setters
    // must therefore follow Show.
    if (std::exchange(answering_, false)) {
        Reset();
    }
    MsgTxt->SetText(std::move(msg));
    confirmCallback_ = std::move(confirmCallback);
    checkBox->SetActive(checkTextStr.has_value());
    checkTxt->SetText(checkTextStr.value_or(""));
    onCheckClick_ = std::move(onCheckClick);
    return *this;
}

MsgWindow& MsgWindow::ShowCancelButton(Action<> cancelCallback) {
    cancelCallback_ = std::move(cancelCallback);
    CancelBtn->SetActive(true);
    return *this;
}

MsgWindow& MsgWindow::SetConfirmButtonLabel(std::string text) {
    ConfirmBtnLabel->SetText(std::move(text));
    return *this;
}

MsgWindow& MsgWindow::SetCancelButtonLabel(std::string text) {
    CancelBtnLabel->SetText(std::move(text));
    return *this;
}

Task<> MsgWindow::SetTimeOff(float time) {
    co_await Wait::Seconds(time, node());
    FinishWindow();
}

void MsgWindow::DoEnable() {
    // One that comes back from under another window keeps its question.
    if (!IsOnStack()) {
        Reset();
    }
}

void MsgWindow::Reset() {
    MsgTxt->SetText("");
    TitleTxt->SetText(Localized(Texts::Notice));
    SetConfirmButtonLabel(Localized(Texts::Confirm));
    SetCancelButtonLabel(Localized(Texts::Cancel));
    ConfirmBtn->SetActive(true);
    CancelBtn->SetActive(false);
    checkBox->SetOnWithoutNotify(false);
    confirmCallback_ = nullptr;
    cancelCallback_ = nullptr;
}

// Takes the action by value, because a Show inside it replaces the stored callback while it runs.
void MsgWindow::Answer(Action<> action) {
    answering_ = true;
    Guard("answer to a message", action);
    // The action may have closed the window itself, hence the look at the stack.
    if (std::exchange(answering_, false) && IsOnStack()) {
        FinishWindow();
    }
}

}  // namespace r47
