/*
 * Turns what a player does in the sign-in windows into answers that the login manager holds. The
 * own account and the guest hand over a name and password through SetOrvLoginUserInput, while the
 * regional windows set an approach and then a flag on the manager. The developers' window works
 * differently: it sets the server and the account itself and then starts the connection. The
 * consent panel stands apart and answers through the callback given to Show.
 */
#include "platform/login/login_windows.h"

#include "app/app_settings.h"
#include "app/build_config.h"
#include "app/language_manager.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "engine/scene/wait.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "platform/channels/password_login.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "platform/login/register_windows.h"
#include "texts/login.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(LoginWindow, WindowBase, Fields(loginView));
R47_COMPONENT(LoginView, Component, Fields(accountInput, pwdInput),
              Methods(LoginBtn, FindPwdBtn, RegisterBtn, TouristBtn, WechatBtn));
R47_COMPONENT(FirebaseLoginWindow, WindowBase, Fields(GoogleButton, GameCenterButton),
              Methods(OnClickGoogle, OnClickGameCenter, OnClickFacebook, OnClickGuest));
R47_COMPONENT(KoreanLoginWindow, WindowBase,
              Fields(AppleButton, AndriodView, AppleView, WechatView),
              Methods(OnClick_Google, OnClick_Apple, OnClick_Facebook, OnClick_Wechat,
                      OnClick_Guest));
R47_COMPONENT(CommonLoginWindow, WindowBase, Fields(loginBtn), Methods(OnClick_CommonLogin));
R47_COMPONENT(AdminLoginWindow, WindowBase, Fields(userID, token, ipPort, serverIndex),
              Methods(OnConfirm));
R47_COMPONENT(KoreanProto, Component, Fields(personalToggle, protoToggle));

namespace {

// The desktop passes for an Android phone, so the Apple sign-ins are never offered.
constexpr bool IsIPhone = false;

// Seconds between first seeing both toggles on and looking at them again in Confirm.
constexpr float ConsentDelay = 0.4F;

// Fetched anew at each call, because a logout rebuilds the managers and a kept reference would
// outlive its object. Classes with a Login method of their own must write ::r47::Login to reach
// this one.
LoginManager& Login() { return Manager<LoginManager>(); }

// Waits until the question's window exists, then names its two buttons after the choices they
// stand for. Without a window there is nothing to relabel.
Task<> RelabelGuestQuestion(Task<Handle<MsgWindow>> asked) {
    if (const Handle<MsgWindow> window = co_await asked) {
        window->SetConfirmButtonLabel(Localized(Texts::GuestContinue));
        window->SetCancelButtonLabel(Localized(Texts::GuestNew));
    }
}

}  // namespace

// ---- The own account.

void LoginWindow::ShowLogin() { loginView->SetActive(true); }

// RegisterView serves two purposes: ShowData(true) sets it up for registering, and
// ShowData(false), below, for a new password.
void LoginWindow::ShowRegisterView() {
    if (const auto view = UIManager::Instance().OpenWindow<RegisterView>()) {
        view->ShowData(true);
    }
}

void LoginWindow::ShowRetrieveView() {
    if (const auto view = UIManager::Instance().OpenWindow<RegisterView>()) {
        view->ShowData(false);
    }
}

// The view must sit below a LoginWindow's node, since the two buttons that use this do not check
// the result.
Handle<LoginWindow> LoginView::Window() const {
    return node()->GetComponentInParent<LoginWindow>();
}

// Runs at every enable and replaces whatever was typed, so a pair stored by a registration or a
// guest sign-in appears here.
void LoginView::DefaultInputValue() {
    accountInput->SetText(StoredSettings::GetString(LoginManager::LoginNameKey));
    pwdInput->SetText(StoredPassword::Read(LoginManager::LoginPassKey));
}

void LoginView::LoginBtn() {
    if (accountInput->Text().empty()) {
        UIUtils::SimpleTips(Texts::EnterAccount);
    } else if (pwdInput->Text().empty()) {
        UIUtils::SimpleTips(Texts::EnterPassword);
    } else {
        ::r47::Login().SetOrvLoginUserInput({accountInput->Text(), pwdInput->Text()});
    }
}

void LoginView::FindPwdBtn() { Window()->ShowRetrieveView(); }

void LoginView::RegisterBtn() { Window()->ShowRegisterView(); }

// With no stored guest name a guest is registered at once; otherwise the player chooses between
// the stored guest and a new one. Binding a guest to a phone blanks the stored name, which leads
// back to the first case.
void LoginView::TouristBtn() {
    const std::string account = StoredSettings::GetString(LoginManager::TouristNameKey);
    const std::string password = StoredPassword::Read(LoginManager::TouristPassKey);
    if (IsBlank(account)) {
        TouristRegister();
        return;
    }
    // Confirm signs in with the stored guest and cancel registers another. The callbacks copy the
    // name and password because they run after this method has returned.
    const auto asked =
        UIUtils::MsgWindowAsk(Localized(Texts::UseGuest, account),
                              {this, [this, account, password] { Login(account, password); }},
                              {this, [this] { TouristRegister(); }});
    RelabelGuestQuestion(asked);
}

Task<> LoginView::TouristRegister() {
    const auto answer = co_await PlatformInterface::TouristsRegister(
        BuildConfig::LoadCurrentBuildConfig()->PlatformSource, Device::Name());
    if (!PlatformInterface::IsSuccess(answer)) {
        co_return;
    }
    // The guest is stored before the notice opens, so he can be offered again even if the player
    // never confirms it.
    StoredSettings::SetString(LoginManager::TouristNameKey, answer.passportId);
    StoredPassword::Write(LoginManager::TouristPassKey, answer.password);
    UIUtils::MsgWindowConfirm(
        BindGuestAdvice(), {this, [this, answer] { Login(answer.passportId, answer.password); }});
}

// Writes to the own account's keys, for a guest too, so the next DefaultInputValue fills the
// inputs with this pair.
void LoginView::Login(const std::string& passportId, const std::string& password) {
    StoredSettings::SetString(LoginManager::LoginNameKey, passportId);
    StoredPassword::Write(LoginManager::LoginPassKey, password);
    ::r47::Login().SetOrvLoginUserInput({passportId, password});
}

void LoginView::WechatBtn() { PlatformAPISetting::Value().Channel = ChannelType::Wechat; }

// ---- The regional channels.

void FirebaseLoginWindow::OnAwake() { GameCenterButton->SetActive(IsIPhone); }

namespace {

// The approach starts out as Google, so its value alone cannot show that a choice was made; the
// flag does, and is set once the approach is in place.
void ChooseFirebase(const char* handler, FirebaseLoginApproach approach) {
    Log::Info(handler);
    LoginManager& login = Login();
    login.firebaseLoginApproach = approach;
    login.HasFirebaseLoginInput = true;
}

void ChooseKorean(const char* line, KoreanLoginApproach approach) {
    Log::Info(line);
    LoginManager& login = Login();
    login.koreanLoginApproach = approach;
    login.HasKoreanLoginInput = true;
}

}  // namespace

void FirebaseLoginWindow::OnClickGoogle() {
    ChooseFirebase("OnClickGoogle", FirebaseLoginApproach::Google);
}
// This button stands for the Apple ID approach, whatever its name says.
void FirebaseLoginWindow::OnClickGameCenter() {
    ChooseFirebase("OnClickGameCenter", FirebaseLoginApproach::AppleID);
}
void FirebaseLoginWindow::OnClickFacebook() {
    ChooseFirebase("OnClickFacebook", FirebaseLoginApproach::Facebook);
}
void FirebaseLoginWindow::OnClickGuest() {
    ChooseFirebase("OnClickGuest", FirebaseLoginApproach::OrvGuest);
}

// Exactly one of the two platform views is shown, by IsIPhone. WeChat is hidden on both.
void KoreanLoginWindow::OnAwake() {
    AndriodView->SetActive(!IsIPhone);
    AppleView->SetActive(IsIPhone);
    WechatView->SetActive(false);
}

void KoreanLoginWindow::OnClick_Apple() {
    ChooseKorean("On Click AppleID", KoreanLoginApproach::AppleID);
}
void KoreanLoginWindow::OnClick_Google() {
    ChooseKorean("On Click Google", KoreanLoginApproach::Google);
}
void KoreanLoginWindow::OnClick_Facebook() {
    ChooseKorean("On Click Facebook", KoreanLoginApproach::Facebook);
}
void KoreanLoginWindow::OnClick_Wechat() {
    ChooseKorean("On Click Wechat", KoreanLoginApproach::Wechat);
}
void KoreanLoginWindow::OnClick_Guest() {
    ChooseKorean("On Click Guest", KoreanLoginApproach::OrvGuest);
}

// There is no approach to choose here, so the flag is the whole answer.
void CommonLoginWindow::Login() {
    Log::Info("On Click Common Login");
    ::r47::Login().HasCommonLoginInput = true;
}

// ---- The developers' way.

void AdminLoginWindow::DoEnable() {
    // The server address falls back to the developers' default when none is stored. The token is
    // not restored and has to be typed each time.
    serverIndex->SetText(StoredSettings::GetString(ServerIndexKey));
    ipPort->SetText(
        StoredSettings::GetString(ServerIpKey, AppSettings::Value().DeveloperGameServer));
    userID->SetText(StoredSettings::GetString(UserIdKey));
}

void AdminLoginWindow::OnConfirm() {
    LoginManager& login = ::r47::Login();
    // ConnectServer uses the manager's server and the current account, so both must be set before
    // it is called.
    login.SetServer(Share(LoginManager::ServerInfo{.platform = "unknown",
                                                   .serverIndex = serverIndex->Text(),
                                                   .zoneName = "unkown zone",
                                                   .serverName = "unkown server",
                                                   .serverIpPort = ipPort->Text()}));
    SDKManager::accountInfo() =
        Share(AccountInfo{.Token = token->Text(), .UserId = userID->Text()});
    StoredSettings::SetString(ServerIndexKey, serverIndex->Text());
    StoredSettings::SetString(ServerIpKey, ipPort->Text());
    StoredSettings::SetString(UserIdKey, userID->Text());
    login.ConnectServer();
}

// ---- Consent.

void KoreanProto::Show(Action<bool> callBack) {
    personalToggle->SetOn(false);
    protoToggle->SetOn(false);
    callBack_ = std::move(callBack);
    SetActive(true);
}

void KoreanProto::Update() {
    // Checked at every update; waiting_ keeps a second Confirm from starting while the first still
    // waits.
    if (!waiting_ && personalToggle->IsOn() && protoToggle->IsOn()) {
        Confirm();
    }
}

Task<> KoreanProto::Confirm() {
    waiting_ = true;
    co_await Wait::Seconds(ConsentDelay, node());
    waiting_ = false;
    // Only the state after the delay counts. With both on at 0 seconds and one off at 0.2, nothing
    // happens at 0.4, and Update goes on watching; if it is on again by 0.3, the consent stands.
    if (personalToggle->IsOn() && protoToggle->IsOn()) {
        SetActive(false);
        // The member is emptied before the call, so the callback may call Show again without its
        // new callback being wiped.
        std::exchange(callBack_, nullptr)(true);
    }
}

}  // namespace r47
