// The window that tells or asks something. Features open it through ui/utils/messages.h.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class Toggle;

class MsgWindow : public WindowBase {
public:
    Handle<Label> MsgTxt;
    Handle<Label> TitleTxt;
    Handle<Node> ConfirmBtn;
    Handle<Node> CancelBtn;
    Handle<Label> ConfirmBtnLabel;
    Handle<Label> CancelBtnLabel;
    Handle<Toggle> checkBox;
    Handle<Label> checkTxt;

    // These give the window, so that they chain. The check box appears when it has a text.
    MsgWindow& Show(std::string msg, Action<> confirmCallback,
                    const std::optional<std::string>& checkTextStr = std::nullopt,
                    Action<bool> onCheckClick = nullptr);
    MsgWindow& ShowCancelButton(Action<> cancelCallback);
    MsgWindow& SetConfirmButtonLabel(std::string text);
    MsgWindow& SetCancelButtonLabel(std::string text);

    // Closes it after that many seconds, unless it has closed before.
    Task<> SetTimeOff(float time);

    void ConfirmBtnClick() { Answer(confirmCallback_); }
    void CancelCallbackBtnClick() { Answer(cancelCallback_); }
    void OnCheckClick(bool isOn) { onCheckClick_(isOn); }

protected:
    void DoEnable() override;

private:
    void Reset();
    void Answer(Action<> action);

    Action<> confirmCallback_;
    Action<> cancelCallback_;
    Action<bool> onCheckClick_;
    // Cleared when a button's action asks the next question.
    bool answering_ = false;
};

}  // namespace r47
