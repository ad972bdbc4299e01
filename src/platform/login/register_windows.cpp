/*
 * Registers phone accounts, sets new passwords, and turns a guest into a full account. The phone
 * windows share their inputs, the request for a code and its countdown through a base class, and
 * differ in what the main button sends. The channel windows get an outside account from the
 * current channel and pass it to one shared binding step. A registration or new password leads
 * back to the sign-in window with the inputs filled, while a binding ends in a logout once the
 * player confirms the notice.
 */
#include "platform/login/register_windows.h"

#include "app/build_config.h"
#include "app/language_manager.h"
#include "base/pattern.h"
#include "core/timer.h"
#include "engine/canvas/label.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "platform/channels/firebase_channel.h"
#include "platform/channels/korean_channel.h"
#include "platform/channels/password_login.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "platform/login/login_windows.h"
#include "platform/native_sdks/sign_in_services.h"
#include "texts/login.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(PhoneAccountWindow, WindowBase,
              Fields(accountInput, vertifyCodeInput, pwdInput, vertifyCodeBtn, pwdToggle,
                     VertifyCountDown),
              Methods(VertifyCodeBtn, PwdToggle, CloseBtn));
R47_COMPONENT(RegisterView, PhoneAccountWindow,
              Fields(registerBtnText, pwdInputTitleText, viewTitleText), Methods(RegisterBtn));
R47_COMPONENT(BindAcountWindow, PhoneAccountWindow, Methods(RegisterBtn));
R47_COMPONENT(ChannelBindWindow, WindowBase, Fields(GoogleButton, GameCenterButton));
R47_COMPONENT(FirebaseBindWindow, ChannelBindWindow,
              Methods(OnClickGameCenter, OnClickGoogle, OnClickFacebook));
R47_COMPONENT(KoreaBindWindow, ChannelBindWindow,
              Methods(OnClickGameCenter, OnClickGoogle, OnClickFacebook));

namespace {

// Keeps the Apple button of FirebaseBindWindow hidden; KoreaBindWindow hides its own without
// asking.
constexpr bool IsIPhone = false;
constexpr char PasswordMask = '*';

// 0 for anything that is no positive number.
int ParseCode(const std::string& text) { return std::max(TryParseInt(Trim(text)).value_or(0), 0); }

// The binding requests send this as the guest's id. It is empty when there is no current account.
std::string CurrentUserId() {
    const Ref<AccountInfo> account = SDKManager::accountInfo();
    return account ? account->UserId : "";
}

// Writes the keys that LoginView reads when enabled, which is how a new account reaches the
// sign-in's inputs.
void StoreOwnAccount(const std::string& phone, const std::string& password) {
    StoredSettings::SetString(LoginManager::LoginNameKey, phone);
    StoredPassword::Write(LoginManager::LoginPassKey, password);
}

// Callers cast the result to the channel they need and treat null as having no such channel.
Ref<BaseChannel> CurrentChannel() { return SDKManager::SDKChannel(); }

}  // namespace

// ---- The phone windows.

void PhoneAccountWindow::DoEnable() {
    // Setting the toggle without notifying reaches no listener, so PwdToggle is called by hand to
    // mask the password again.
    pwdToggle->SetOnWithoutNotify(false);
    PwdToggle(false);
    pwdToggle->onValueChanged.Add(WhileEnabled(), [this](bool show) { PwdToggle(show); });
}

// Leaves nothing for the next opening: the countdown stops, the code button returns, and the
// phone, code and password are emptied.
void PhoneAccountWindow::DoDisable() {
    ResetVertifyBtn();
    for (const Handle<InputField>& input : {accountInput, vertifyCodeInput, pwdInput}) {
        input->SetTextWithoutNotify("");
    }
}

Task<> PhoneAccountWindow::VertifyCodeBtn() {
    const std::string phone = accountInput->Text();
    // Only an empty phone is refused here; its form is not checked. The wording of the tip comes
    // from the derived window.
    if (phone.empty()) {
        UIUtils::SimpleTips(EmptyPhoneTip());
        co_return;
    }
    const auto answer = co_await PlatformInterface::GetVercode(phone, EnumVercodeType::Null);
    if (PlatformInterface::IsSuccess(answer)) {
        // The countdown starts only once the request has succeeded, so after a refusal the button
        // stays and the player can ask again at once.
        StartCountDown();
    } else {
        UIUtils::SimpleTips(answer.RetDesc());
    }
}

void PhoneAccountWindow::StartCountDown() {
    // Two running timers would both lower secondsLeft_, so the old one is ended first.
    TimerExtension::TryKill(countDownTimer_);
    secondsLeft_ = LoginManager::VertifyExistTime;
    vertifyCodeBtn->SetActive(false);
    VertifyCountDown->SetActive(true);
    VertifyCountDown->SetText(ToString(secondsLeft_));
    // The label already shows 120, so the first Tick brings it to 119. When the time is up,
    // ResetVertifyBtn brings the button back.
    countDownTimer_ = Timer::Repeat(static_cast<float>(LoginManager::VertifyExistTime), 1,
                                    {this, &PhoneAccountWindow::Tick},
                                    {this, &PhoneAccountWindow::ResetVertifyBtn});
}

void PhoneAccountWindow::Tick() {
    // Held at zero, so a late tick shows 0 and not -1.
    secondsLeft_ = std::max(secondsLeft_ - 1, 0);
    VertifyCountDown->SetText(ToString(secondsLeft_));
}

// Serves the end of the countdown, the closing of the window and a refused request alike, so it
// must also work when no countdown is running.
void PhoneAccountWindow::ResetVertifyBtn() {
    TimerExtension::TryKill(countDownTimer_);
    secondsLeft_ = 0;
    vertifyCodeBtn->SetActive(true);
    VertifyCountDown->SetActive(false);
}

void PhoneAccountWindow::PwdToggle(bool show) {
    pwdInput->contentType = show ? InputContent::Standard : InputContent::Password;
    // The text is set to itself so that the field shows it by the new content type. Listeners are
    // not told, because the text has not changed.
    pwdInput->SetTextWithoutNotify(pwdInput->Text());
}

// ---- Registering, and a new password.

void RegisterView::ShowData(bool isRegister) {
    if (isRegister) {
        ShowTitles(OperType::Register, Texts::RegisterPwdInputTitle, Texts::RegisterBtnTitle,
                   Texts::RegisterViewTitle);
    } else {
        ShowTitles(OperType::Retrieve, Texts::RetrievePwdInputTitle, Texts::RetrieveBtnTitle,
                   Texts::RetrieveViewTitle);
    }
}

void RegisterView::ShowVertify() {
    ShowTitles(OperType::Vertify, Texts::RegisterPwdInputTitle, Texts::VertifyBtnTitle,
               Texts::VertifyViewTitle);
}

// Sets the type and the three texts together, so that the button's label agrees with what a press
// does.
void RegisterView::ShowTitles(OperType type, int passwordTitle, int buttonTitle, int windowTitle) {
    operType = type;
    pwdInputTitleText->SetText(Localized(passwordTitle));
    registerBtnText->SetText(Localized(buttonTitle));
    viewTitleText->SetText(Localized(windowTitle));
}

Task<> RegisterView::RegisterBtn() {
    // The inputs are copied before any request is awaited, because closing the window empties
    // them.
    const std::string phone = accountInput->Text();
    const int code = ParseCode(vertifyCodeInput->Text());
    const std::string password = pwdInput->Text();
    if (phone.empty()) {
        UIUtils::SimpleTips(Texts::EnterPhone);
    } else if (code == 0) {
        UIUtils::SimpleTips(Texts::EnterCode);
    } else if (password.empty()) {
        UIUtils::SimpleTips(Texts::EnterNewPassword);
    } else if (operType == OperType::Register) {
        if (co_await RegisterToServer(phone, password, code)) {
            OnServerSuccess(phone, password);
            UIUtils::SimpleTips(Texts::Registered);
        }
    } else if (operType == OperType::Retrieve) {
        if (co_await RetrieveToServer(phone, password, code)) {
            OnServerSuccess(phone, password);
            UIUtils::SimpleTips(Texts::PasswordSet);
        }
    }
}

// The strings are taken by value so that they live in the coroutine across the wait.
Task<bool> RegisterView::RegisterToServer(std::string phone, std::string pwd, int vertify) {
    const auto answer = co_await PlatformInterface::Register(
        phone, pwd, vertify, BuildConfig::LoadCurrentBuildConfig()->PlatformSource, Device::Name());
    if (!PlatformInterface::IsSuccess(answer)) {
        UIUtils::SimpleTips(Localized(Texts::RegisterFailed, answer.RetDesc()));
        // Ends the countdown early, so the player can ask for another code without sitting out the
        // rest of the 120 seconds.
        ResetVertifyBtn();
        co_return false;
    }
    co_return true;
}

Task<bool> RegisterView::RetrieveToServer(std::string phone, std::string pwd, int vertify) {
    // This request takes the code as text, unlike Register, so the parsed number is turned back:
    // an input of " 4821 " was read as 4821 and is sent as "4821".
    const auto answer =
        co_await PlatformInterface::RetrievePassword(phone, phone, "", pwd, ToString(vertify));
    if (!PlatformInterface::IsSuccess(answer)) {
        UIUtils::SimpleTips(Localized(Texts::ResetFailed, answer.RetDesc()));
        ResetVertifyBtn();
        co_return false;
    }
    co_return true;
}

// The login window that this opens would stop a tip shown before it.
void RegisterView::OnServerSuccess(const std::string& phone, const std::string& pwd) {
    // Stored before the window opens, because the sign-in view reads these keys when it is
    // enabled.
    StoreOwnAccount(phone, pwd);
    if (const auto login = UIManager::Instance().OpenWindow<LoginWindow>()) {
        login->ShowLogin();
    }
}

// ---- A guest becomes a phone number's account.

bool BindAcountWindow::IsPhoneNumber(std::string_view phone) {
    // Eleven digits: a 1, then one of 3, 4, 5, 7 or 8, then nine more. A number starting with 12
    // fails, and so does one with spaces or a country prefix. The pattern is built once, at the
    // first call.
    static const Pattern rule(R"(^1[34578]\d{9}$)");
    return rule.IsMatch(phone);
}

// Shown by VertifyCodeBtn of the base window when no phone is entered.
std::string RegisterView::EmptyPhoneTip() const { return Localized(Texts::EnterPhoneNumber); }

std::string BindAcountWindow::EmptyPhoneTip() const { return Localized(Texts::EnterPhone); }

// Empties the same inputs as DoDisable, so that a binding starts blank even if the window was not
// disabled before.
void BindAcountWindow::ShowBind() {
    for (const Handle<InputField>& input : {accountInput, vertifyCodeInput, pwdInput}) {
        input->SetTextWithoutNotify("");
    }
}

Task<> BindAcountWindow::RegisterBtn() {
    const std::string phone = accountInput->Text();
    const std::string password = pwdInput->Text();
    // An empty phone fails the pattern too, so it needs no test of its own.
    if (!IsPhoneNumber(phone)) {
        UIUtils::SimpleTips(Texts::EnterPhone);
    } else if (password.empty()) {
        UIUtils::SimpleTips(Texts::EnterNewPassword);
    } else {
        co_await BindToServer(phone, password, vertifyCodeInput->Text());
    }
}

Task<bool> BindAcountWindow::BindToServer(std::string phone, std::string pwd, std::string) {
    const auto answer = co_await PlatformInterface::UpdateUserAccount(phone, pwd, CurrentUserId());
    if (!PlatformInterface::IsSuccess(answer)) {
        UIUtils::SimpleTips(Localized(Texts::BindFailed, answer.RetDesc()));
        ResetVertifyBtn();
        co_return false;
    }
    // Only after the platform has accepted the binding does the phone account become the stored
    // one and the guest's pair get blanked. TouristBtn then registers a new guest and no longer
    // offers the bound one.
    StoreOwnAccount(phone, pwd);
    StoredSettings::SetString(LoginManager::TouristNameKey, "");
    StoredPassword::Write(LoginManager::TouristPassKey, "");
    // The notice shows the password's length but not its text: eight characters become eight
    // asterisks.
    const std::string masked(Length(pwd), PasswordMask);
    // The session goes on as it was until the player confirms; the logout then returns him to the
    // login scene. The true below therefore means that the binding succeeded, not that he has
    // left.
    UIUtils::MsgWindowConfirm(Localized(Texts::AccountBound, phone, masked), &LoginManager::Logout);
    co_return true;
}

// ---- A guest becomes an outside sign-in's account.

Task<> ChannelBindWindow::DoBindAccount(Ref<AccountInfo> accountInfo, ChannelType channelType) {
    // A sign-in that failed comes back with the failure's token, which binds nothing.
    if (!AccountInfo::IsSignedIn(accountInfo)) {
        UIUtils::SimpleTips(Texts::SignInFailed);
        co_return;
    }
    // Joins two accounts: the current user id names the guest, and accountInfo carries the outside
    // account's id and token.
    const auto answer = co_await PlatformInterface::TouristsBindAccount(
        CurrentUserId(), ToString(channelType), PlatformAPISetting::Platform,
        BuildConfig::LoadCurrentBuildConfig()->PlatformSource, accountInfo->UserId,
        accountInfo->Token);
    if (!PlatformInterface::IsSuccess(answer)) {
        UIUtils::SimpleTips(answer.RetDesc());
        co_return;
    }
    // The guest's stored data goes only after the platform has accepted the binding; cleared
    // earlier, a refusal would cost the player his way back to the guest.
    ClearGuest();
    UIUtils::MsgWindowConfirm(Localized(Texts::GuestBound), &LoginManager::Logout);
}

void FirebaseBindWindow::OnAwake() { GameCenterButton->SetActive(IsIPhone); }

// Does nothing when the current channel is not a Firebase one.
void FirebaseBindWindow::ClearGuest() {
    if (const auto channel = CurrentChannel().As<FirebaseChannel>()) {
        channel->ClearOrvGuestInfo();
    }
}

Task<> FirebaseBindWindow::OnClickGameCenter() {
    Log::Info("OnClickGameCenter");
    // Names the channel's sign-in method by pointer, so the three buttons share BindThrough and
    // differ only in method and channel type.
    co_await BindThrough(&FirebaseChannel::DoAppleIDLogin, ChannelType::Apple);
}

Task<> FirebaseBindWindow::OnClickGoogle() {
    Log::Info("OnClickGoogle");
    co_await BindThrough(&FirebaseChannel::DoGoogleLogin, ChannelType::Google);
}

// The social sign-in forgets whoever it had signed in, so that the player may choose anew.
Task<> FirebaseBindWindow::OnClickFacebook() {
    Log::Info("OnClickFacebook");
    try {
        // The kit has to be initialised before it can be told to log out.
        if (!SocialLogin::IsInitialized()) {
            SocialLogin::Init();
        }
        SocialLogin::LogOut();
    } catch (const Error& error) {
        // A failure to forget the earlier user is only logged, and the sign-in below is still
        // tried.
        Log::Warning("Facebook: {0}", error.what());
    }
    co_await BindThrough(&FirebaseChannel::DoFacebookLogin, ChannelType::Facebook);
}

Task<> FirebaseBindWindow::BindThrough(Task<Ref<AccountInfo>> (FirebaseChannel::*signIn)(),
                                       ChannelType channelType) {
    const auto channel = CurrentChannel().As<FirebaseChannel>();
    // Without a Firebase channel no sign-in runs, and null goes to DoBindAccount, where the
    // signed-in check decides.
    co_await DoBindAccount(channel ? co_await ((*channel).*signIn)() : nullptr, channelType);
}

void KoreaBindWindow::OnAwake() { GameCenterButton->SetActive(false); }

void KoreaBindWindow::ClearGuest() {
    if (const auto channel = CurrentChannel().As<KoreanChannel>()) {
        channel->ClearOrvGuestInfo();
    }
}

Task<> KoreaBindWindow::OnClickGameCenter() {
    Log::Info("OnClickGameCenter");
    co_await BindThrough(KoreanLoginApproach::AppleID, ChannelType::Apple);
}

Task<> KoreaBindWindow::OnClickGoogle() {
    Log::Info("OnClickGoogle");
    co_await BindThrough(KoreanLoginApproach::Google, ChannelType::Google);
}

// Here a single channel method serves every sign-in: the approach tells it which to run, while the
// channel type tells the platform what kind of account is being bound.
Task<> KoreaBindWindow::BindThrough(KoreanLoginApproach approach, ChannelType channelType) {
    const auto channel = CurrentChannel().As<KoreanChannel>();
    co_await DoBindAccount(channel ? co_await channel->LoginOneChanel(approach) : nullptr,
                           channelType);
}

}  // namespace r47
