// The windows in which a player says how to sign in. They hand the choice to the login manager,
// which waits for it; none of them talks to the game server.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class InputField;
class Toggle;

// The own account's sign-in: an account and a password, a guest, or WeChat.
class LoginWindow : public WindowBase {
public:
    Handle<Node> loginView;

    void ShowLogin();
    // Over this window, which stays below it, hidden.
    void ShowRegisterView();
    void ShowRetrieveView();
};

class LoginView : public Component {
public:
    Handle<InputField> accountInput;
    Handle<InputField> pwdInput;

    void LoginBtn();
    void FindPwdBtn();
    void RegisterBtn();
    void TouristBtn();
    void WechatBtn();

    void DefaultInputValue();
    Task<> TouristRegister();
    void Login(const std::string& passportId, const std::string& password);

protected:
    void OnEnable() override { DefaultInputValue(); }

private:
    Handle<LoginWindow> Window() const;
};

// Google, Apple ID, Facebook or a guest.
class FirebaseLoginWindow : public WindowBase {
public:
    Handle<Node> GoogleButton;
    Handle<Node> GameCenterButton;

    void OnClickGoogle();
    void OnClickGameCenter();
    void OnClickFacebook();
    void OnClickGuest();

protected:
    void OnAwake() override;
};

class KoreanLoginWindow : public WindowBase {
public:
    Handle<Node> AppleButton;
    Handle<Node> AndriodView;
    Handle<Node> AppleView;
    Handle<Node> WechatView;

    void OnClick_Google();
    void OnClick_Apple();
    void OnClick_Facebook();
    void OnClick_Wechat();
    void OnClick_Guest();

protected:
    void OnAwake() override;
};

// For the stores' and publishers' own sign-in, which their kits show after the press.
class CommonLoginWindow : public WindowBase {
public:
    Handle<Node> loginBtn;

    void OnClick_CommonLogin() { Login(); }
    void Login();
};

// The developers' way in: any server and any account, past the channel.
class AdminLoginWindow : public WindowBase {
public:
    static constexpr std::string_view ServerIndexKey = "AdminServerIndex";
    static constexpr std::string_view ServerIpKey = "AdminServerIp";
    static constexpr std::string_view UserIdKey = "AdminUserId";

    Handle<InputField> userID;
    Handle<InputField> token;
    Handle<InputField> ipPort;
    Handle<InputField> serverIndex;

    void OnConfirm();

protected:
    void DoEnable() override;
};

// Consent to the terms of personal data and of service; it answers once both are given.
class KoreanProto : public Component {
public:
    Handle<Toggle> personalToggle;
    Handle<Toggle> protoToggle;

    void Show(Action<bool> callBack);

protected:
    void Update() override;

private:
    Task<> Confirm();

    Action<bool> callBack_;
    bool waiting_ = false;
};

}  // namespace r47
