// The windows that make and change accounts at the account platform: a phone number's account with
// a code sent to it, and the binding of a guest to a full account.
#pragma once

#include "platform/channels/account_info.h"
#include "platform/channels/login_handlers.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class FirebaseChannel;
class InputField;
class Label;
class Timer;
class Toggle;

// What the two phone windows share: the inputs and the countdown of the code.
class PhoneAccountWindow : public WindowBase {
public:
    Handle<InputField> accountInput;
    Handle<InputField> vertifyCodeInput;
    Handle<InputField> pwdInput;
    Handle<Node> vertifyCodeBtn;
    Handle<Toggle> pwdToggle;
    Handle<Label> VertifyCountDown;

    Task<> VertifyCodeBtn();
    void StartCountDown();
    void ResetVertifyBtn();
    void PwdToggle(bool show);
    void CloseBtn() { FinishWindow(); }

    // The seconds left; 0 when no countdown runs.
    int SecondsLeft() const { return secondsLeft_; }

protected:
    void DoEnable() override;
    void DoDisable() override;
    // The tip for an empty phone input.
    virtual std::string EmptyPhoneTip() const = 0;

private:
    void Tick();

    Handle<Timer> countDownTimer_;
    int secondsLeft_ = 0;
};

class RegisterView : public PhoneAccountWindow {
public:
    enum class OperType { Register, Retrieve, Vertify };

    Handle<Label> registerBtnText;
    Handle<Label> pwdInputTitleText;
    Handle<Label> viewTitleText;
    OperType operType = OperType::Register;

    void ShowData(bool isRegister);
    void ShowVertify();
    Task<> RegisterBtn();
    Task<bool> RegisterToServer(std::string phone, std::string pwd, int vertify);
    Task<bool> RetrieveToServer(std::string phone, std::string pwd, int vertify);
    void OnServerSuccess(const std::string& phone, const std::string& pwd);

protected:
    std::string EmptyPhoneTip() const override;

private:
    void ShowTitles(OperType type, int passwordTitle, int buttonTitle, int windowTitle);
};

class BindAcountWindow : public PhoneAccountWindow {
public:
    // Eleven digits, of a mainland mobile number.
    static bool IsPhoneNumber(std::string_view phone);

    void ShowBind();
    Task<> RegisterBtn();
    Task<bool> BindToServer(std::string phone, std::string pwd, std::string vertify);

protected:
    std::string EmptyPhoneTip() const override;
};

// Binds a guest to the account that another sign-in gives.
class ChannelBindWindow : public WindowBase {
public:
    Handle<Node> GoogleButton;
    Handle<Node> GameCenterButton;

    Task<> DoBindAccount(Ref<AccountInfo> accountInfo, ChannelType channelType);

protected:
    // Empties what the channel keeps of its guest.
    virtual void ClearGuest() = 0;
};

class FirebaseBindWindow : public ChannelBindWindow {
public:
    Task<> OnClickGameCenter();
    Task<> OnClickGoogle();
    Task<> OnClickFacebook();

protected:
    void OnAwake() override;
    void ClearGuest() override;

private:
    Task<> BindThrough(Task<Ref<AccountInfo>> (FirebaseChannel::*signIn)(),
                       ChannelType channelType);
};

class KoreaBindWindow : public ChannelBindWindow {
public:
    Task<> OnClickGameCenter();
    Task<> OnClickGoogle();
    // It binds nothing: Facebook is not offered for binding in this edition.
    void OnClickFacebook() {}

protected:
    void OnAwake() override;
    void ClearGuest() override;

private:
    Task<> BindThrough(KoreanLoginApproach approach, ChannelType channelType);
};

}  // namespace r47
