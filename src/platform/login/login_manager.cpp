/*
 * Takes a player from the channel's login to the first scene, and back to the login scene on
 * logout. StartLogin obtains the account, GetServerList uses it to fill serverDic and choose
 * server_, and ConnectServer logs in there; EnterGame follows directly, or after CreateRole for a
 * player without a role. The stages share server_ and platformData: the history in platformData
 * decides which server is offered, and EnterGame records the choice in it. The manager also serves
 * the channels as login handler, with coroutines that clear an input or a flag, open a window and
 * wait for the field to be set.
 */
#include "platform/login/login_manager.h"

#include "app/app_settings.h"
#include "app/application_utils.h"
#include "app/build_config.h"
#include "app/game_controller.h"
#include "app/game_document.h"
#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/login.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/ip_string_parser.h"
#include "core/random_utils.h"
#include "engine/host/device.h"
#include "engine/host/json_records.h"
#include "engine/host/settings.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "net/protobuf_local_doc.h"
#include "net/server_connector.h"
#include "net/wire/login.h"
#include "net/wire/shop.h"
#include "platform/analytics/apps_flyer_controller.h"
#include "platform/analytics/game_event_id.h"
#include "platform/channels/firebase_channel.h"
#include "platform/channels/korean_channel.h"
#include "platform/channels/password_login.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/create_role_window.h"
#include "platform/login/login_windows.h"
#include "platform/login/register_windows.h"
#include "platform/login/server_window.h"
#include "platform/store/store.h"
#include "texts/login.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/edition.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(LoginManager);

// The platform keeps this record as JSON between runs, so after a change to the fields it must
// still be possible to read what earlier runs uploaded.
R47_RECORD(LoginManager::PlatformData, Fields(last, servers));

namespace {

constexpr std::string_view SkipPlatformKey = "CombineVersionWindow";
constexpr std::string_view KoreaLoginApproachKey = "KoreaLoginApproach";
constexpr int BindGuestTipId = 22009;
constexpr float GuideCheckInterval = 0.1F;
constexpr float ManagersCheckInterval = 1;

// Throws instead of giving null, so code that runs after the channel's login can use the account
// unchecked.
const AccountInfo& Account() {
    const Ref<AccountInfo>& account = SDKManager::accountInfo();
    if (!account) {
        throw Error("there is no account: the channel's login has not ended");
    }
    return *account;
}

// The text holds a number whose bits are flags: "5" has flags 4 and 1, but not 2.
bool HasFlag(const std::string& recommend, int flag) { return (UIUtils::ToInt(recommend) & flag); }

std::string DefaultAvatar() { return "Role01"; }

// The condition is tested before the first wait, so one that already holds costs no delay. There
// is no time limit. The callback is taken by value, which keeps it alive in the coroutine while
// the caller goes on.
Task<> WaitEvery(float seconds, Callback<bool()> condition) {
    while (!condition()) {
        co_await Wait::Seconds(seconds);
    }
}

}  // namespace

// The channels reach the manager through this table: StoreChannel::Login, for one, calls
// CommonLoginHandler. The manager therefore has to exist before a channel's login starts.
LoginManager::LoginManager() {
    LoginHandlers& handlers = LoginHandlers::Value();
    handlers.OrvLoginHandler = this;
    handlers.FirebaseLoginHandler = this;
    handlers.KoreanLoginHandler = this;
    handlers.CommonLoginHandler = this;
    handlers.OnDoOrvGuestAccountBind = {
        this, [] {
            if (const auto window = UIManager::Instance().OpenWindow<BindAcountWindow>()) {
                window->ShowBind();
            }
        }};
    handlers.OnDoFirebaseGuestAccountBind = {
        this, [] { UIManager::Instance().OpenWindow<FirebaseBindWindow>(); }};
    handlers.OnDoKoreanGuestAccountBind = {
        this, [] { UIManager::Instance().OpenWindow<KoreaBindWindow>(); }};
    InitData();
}

// Clears the history and platformDataRead_ together. Were the flag left true, UploadServerInfo
// could send the emptied record over the account's real one.
void LoginManager::InitData() {
    serverDic.Clear();
    for (const int group : {MyServerGroup, RecommendedGroup, AllServerGroup}) {
        serverDic.Add(group, {});
    }
    platformData = {};
    platformDataRead_ = false;
}

bool LoginManager::skipPlateform() { return StoredSettings::GetInt(SkipPlatformKey) == 1; }

void LoginManager::SetSkipPlateform(bool skip) {
    StoredSettings::SetInt(SkipPlatformKey, skip ? 1 : 0);
}

// ---- The login's stages.

Task<> LoginManager::StartLogin() {
    // This path opens the admin window and returns without asking the channel, so no account comes
    // from here.
    if (skipPlateform()) {
        UIManager::Instance().OpenWindow<AdminLoginWindow>();
        co_return;
    }
    if (co_await SDKManager::Login()) {
        ShowServerWindowsOnly();
    } else {
        UIUtils::SimpleTips(Texts::ChannelLoginFailed);
    }
}

void LoginManager::ShowServerWindowsOnly() {
    // The old windows go first, because closing all of them afterwards would take the server
    // window along.
    UIManager::Instance().FinishAllWindow();
    UIManager::Instance().OpenWindow<ServerWindow>(
        {.loadMaskLayer = false, .oldTop = OldTop::Keep});
}

Task<> LoginManager::ConnectServer() {
    if (!server_) {
        Log::Warning("_server == null, return!");
        co_return;
    }
    IPEndPoint endPoint;
    try {
        endPoint = IPStringParser::Parse(server_->serverIpPort);
    } catch (const Error& error) {
        // The list comes from outside: a bad address is the server's fault, and the player may
        // pick another.
        Log::Warning("ConnectServer: {0}", error.what());
        UIUtils::MsgWindowConfirm(Localized(Texts::ConnectFailed, error.what()));
        co_return;
    }
    GameSvrConnectProcessor& connector = ServerConnector::GameSvrConnector();
    // The connector is given the address, the finished login message and the handler for a failed
    // reconnect before it starts. The message is built here, so it carries the account's token as
    // it is at this moment.
    connector.SetConnectInfo(endPoint.Address, endPoint.Port,
                             CreateLoginMessage(server_->serverIndex),
                             &LoginManager::OnReconnectFail);
    const ConnectResult result = co_await connector.StartConnect();
    if (!result.IsSuccess()) {
        UIUtils::MsgWindowConfirm(Localized(Texts::ConnectFailed, result.Info));
        co_return;
    }
    // Lowered on each successful connection, so that an earlier attempt that ended at the role
    // window leaves no mark on this one.
    isCreateRole = false;
    // IsSuccess above speaks for the connection alone; whether the server lets the account in is
    // told by this code.
    switch (const wire::LoginRetcodeEnum code = result.Result->retCode) {
    case wire::LoginRetcodeEnum::ScreSuccess:
        UIUtils::GameEvent(GameEventId::app_login);
        co_await EnterGame();
        break;
    // The connection stays open while the role window is shown. CreateRole goes on to EnterGame
    // later, and the window's BackBtn closes the connection.
    case wire::LoginRetcodeEnum::ScreNoRole:
        UIManager::Instance().OpenWindow<CreateRoleWindow>();
        isCreateRole = true;
        break;
    default:
        UIUtils::MsgWindowConfirm(Localized(Texts::LoginRefused, ToString(code)));
        break;
    }
}

Ref<wire::CS_Login> LoginManager::CreateLoginMessage(const std::string& serverIndex) const {
    const AccountInfo& account = Account();
    const PlatformAPISetting& setting = PlatformAPISetting::Value();
    return Share(wire::CS_Login{
        .loginType = 2,
        .macAddr = Device::UniqueIdentifier(),
        .userId = account.UserId,
        .token = account.Token,
        .channel = ToString(setting.Channel),
        .cid = setting.ClientId,
        .platform = std::string(ApplicationUtils::PlatformName),
        .serverIndex = serverIndex,
        .deviceType = Device::Model(),
        .networkType = PlatformAPISetting::NetworkType(),
        .clientSecret = AppSettings::Value().CurrentPlatform.ClientSecret,
        .language = static_cast<int>(LanguageManager::CurLanguageType()),
        .sourceId = BuildConfig::LoadCurrentBuildConfig()->PlatformSource,
        .fcmtoken = account.GoogleFCMToken,
        .fcmPackageName = account.PackageName,
    });
}

Task<> LoginManager::EnterGame() {
    // Null when the setting is off, so both uses of the mask below check it.
    const Handle<TweenMask> mask =
        AppSettings::Value().EnterGameUseMask ? TweenMask::instace() : nullptr;
    if (mask) {
        // Waited for, so that the mask already covers the screen when the windows close. Hiding it
        // further down is not waited for, and the entry goes on meanwhile.
        co_await mask->Show(true);
    }
    UploadServerInfo();
    UIManager::Instance().FinishAllWindow();
    if (mask) {
        mask->Show(false);
    }
    if (const Handle<GameController> controller = GameController::Instance()) {
        co_await controller->PlayCG();
    }
    // Without a network the entry ends here: no shop request, no guide and no scene follow.
    if (!co_await ServerConnector::EnsureNetworkState()) {
        co_return;
    }
    const EntryHooks& hooks = EntryHooks::Value();
    // The guide is polled every 0.1 s and, once it is ready, the managers every 1 s. Managers that
    // finish 2.3 s into their wait are noticed at about 3 s.
    co_await WaitEvery(GuideCheckInterval, hooks.IsGuideReady);
    co_await WaitEvery(ManagersCheckInterval, GameDocument::AllManagerInitCompleted);
    ServerConnector::SendToGameSvr(wire::CS_GetRmbShopInfo{});
    Store::LoadProducts();
    if (const Handle<GameController> controller = GameController::Instance()) {
        controller->Guide();
    }
    PlatformInterface::ReportLogin(Account().UserId);
    // The hook may name no scene, and then the entry is complete without a switch.
    if (const std::optional<SceneDirector::SceneId> scene = hooks.FirstScene()) {
        // C++ allows no co_await inside a catch block, so the error is carried out of it and dealt
        // with below.
        std::exception_ptr refused;
        try {
            co_await SceneDirector::Instance().EnterScene(*scene, true, this);
        } catch (const DamagedBundleError&) {
            // The switch refuses a damaged bundle before the login scene is left, whose windows
            // have all closed.
            refused = std::current_exception();
        }
        // The hook, where one is set, takes over the refusal. Otherwise the error goes on to the
        // caller, as if it had not been caught.
        if (refused && hooks.FirstSceneRefused) {
            co_await hooks.FirstSceneRefused(refused);
        } else if (refused) {
            std::rethrow_exception(refused);
        }
    }
}

Task<> LoginManager::StartSceneLoadingHandle(Handle<ILoadingView>) {
    // Holds the loading back until the managers are ready. Coming from EnterGame the same check
    // has passed before, and a condition that still holds ends the wait at once.
    co_await WaitEvery(ManagersCheckInterval, GameDocument::AllManagerInitCompleted);
}

// It runs on after this manager has been replaced, so it is no member.
Task<> LoginManager::Logout() {
    // Set first, so that a slowed or stopped game clock is not carried into the steps below and
    // the login scene.
    Time::SetTimeScale(1);
    GameDocument::Init();
    co_await ServerConnector::GameSvrConnector().Close();
    SceneDirector& director = SceneDirector::Instance();
    // Already in the login scene, there is no scene to go back to, so a logout there ends the
    // application.
    if (director.IsInLoginScene()) {
        Log::Info("Logout in the login scene: the application quits");
        co_await ApplicationUtils::Quit();
        co_return;
    }
    Log::Info("Logout -> EnterScene Login");
    co_await director.EnterScene(SceneDirector::SceneId::Login, true);
}

Task<> LoginManager::OnReconnectFail() {
    // The logout waits until the message is done with, so the player learns why the game is left.
    // Without a controller the logout follows at once.
    if (const Handle<GameController> controller = GameController::Instance()) {
        co_await controller->ShowCriticalTips(Localized(Texts::ReconnectFailed));
    }
    co_await Logout();
}

// ---- Roles and names.

Task<> LoginManager::CreateRole(std::string name, int avator,
                                Action<Ref<wire::SC_CreateRole>> success) {
    // The name is a parameter by value because StartBtn passes a reference to the input field's
    // text and does not wait for the task. For the same reason errors are caught and logged here,
    // those of EnterGame included: no caller would receive them.
    try {
        const auto reply = co_await Request<wire::SC_CreateRole>(
            wire::CS_CreateRole{.name = name, .avatar = GetAvator(avator)}, OnFailure::GiveNull);
        if (!reply) {
            Log::Warning("CreateRole: no answer");
            co_return;
        }
        // Called for refusals as well as for success, so the callback has to check the code
        // itself, as the one in StartBtn does.
        success(reply);
        co_await CreateInfoCallBack(reply->info);
    } catch (const Error& error) {
        Log::Error("CreateRole: {0}", error.what());
    }
}

// An index of -1 or one past the last row gives "Role01", so the request carries an avatar in any
// case.
std::string LoginManager::GetAvator(int index) {
    const List<Ref<PlayerShowDefine>>& looks = TabtoyLoader::Config().PlayerShow;
    const Ref<PlayerShowDefine> look = index >= 0 ? looks.GetOr(index) : nullptr;
    return look ? look->avatarName : DefaultAvatar();
}

Task<> LoginManager::CreateInfoCallBack(wire::CreateRetCodeEnum code) {
    using enum wire::CreateRetCodeEnum;
    switch (code) {
    case CtrSuccess:
        // EnterGame comes first, and the submission then waits for the player's data, which a
        // newly made role may not have yet.
        co_await EnterGame();
        co_await SubmitWhenPlayerArrives();
        break;
    case CtrOtherError:
        UIUtils::SimpleTips(Texts::RoleOtherError);
        break;
    case CtrNameUsed:
        UIUtils::SimpleTips(Texts::RoleNameUsed);
        break;
    case CtrNamenull:
        UIUtils::SimpleTips(Texts::RoleNameEmpty);
        break;
    case CtrLong:
        UIUtils::SimpleTips(Texts::RoleNameTooLong);
        break;
    case CtrBadword:
        UIUtils::SimpleTips(Texts::RoleNameBadWord);
        break;
    }
}

Task<> LoginManager::SubmitWhenPlayerArrives() {
    // Submitting earlier would report a player whose data is not there; the wait has no time
    // limit.
    co_await Wait::Until(EntryHooks::Value().HasPlayerData);
    EntryHooks::Value().SubmitSDKData();
}

// This overload asks the server, while the one below draws from the local table and is the one the
// role window uses. Without an answer the callback is not called.
Task<> LoginManager::GetRandomName(int sex, Action<Ref<wire::SC_GetRandomName>> success) {
    const auto reply = co_await Request<wire::SC_GetRandomName>(wire::CS_GetRandomName{.sex = sex},
                                                                OnFailure::GiveNull);
    if (!reply) {
        Log::Warning("GetRandomName: no answer");
        co_return;
    }
    success(reply);
}

// Joins two parts drawn independently. The first comes from rows of the language whatever their
// sex, the second from those of them that match the sex. With first parts "A" and "B" and a second
// part "x" for sex 1, sex 1 gives "Ax" or "Bx".
std::string LoginManager::GetRandomName(int sex, int language) {
    const List<Ref<NameDefine>> firsts =
        TabtoyLoader::Config().Name.Where([&](const Ref<NameDefine>& row) {
            return row->language == language && !IsBlank(row->one);
        });
    const List<Ref<NameDefine>> seconds = firsts.Where(
        [&](const Ref<NameDefine>& row) { return row->sex == sex && !IsBlank(row->two); });
    return GetNameStr(true, firsts) + GetNameStr(false, seconds);
}

std::string LoginManager::GetNameStr(bool first, const List<Ref<NameDefine>>& rows) {
    const Ref<NameDefine> row = RandomUtils::RandomItem(rows);
    // No row to draw from gives an empty part, so a language without rows gives an empty name and
    // not an error.
    return !row ? "" : first ? row->one : row->two;
}

// ---- The server list.

Task<bool> LoginManager::GetServerList() {
    const AppSettings& settings = AppSettings::Value();
    const Ref<BuildConfig> build = BuildConfig::LoadCurrentBuildConfig();
    const auto answer = co_await PlatformInterface::Serverlist(
        settings.GameId, settings.CurrentPlatform.ZoneName, Account().UserId, Account().Token,
        Device::Model(), build->PlatformSource, build->VersionFlowConfig, build->BundleVersion);
    if (!PlatformInterface::IsSuccess(answer)) {
        UIUtils::SimpleTips(answer.RetDesc());
        co_return false;
    }
    // The answer may renew the account, so the user id and token for the calls below are read only
    // after this step.
    SDKManager::accountInfo()->RefreshByAPIOutput(answer);
    const std::string userId = Account().UserId;
    ProtobufLocalDoc::SetDocID(userId);
    const auto record =
        co_await PlatformInterface::GetUserInfo(userId, Account().Token, PlatformIndex);
    // A failed read does not fail the server list. The history stays as it was, and while
    // platformDataRead_ is false UploadServerInfo does not write over the stored one.
    if (PlatformInterface::IsSuccess(record)) {
        platformData = ParsePlatformData(record.dataContent);
        platformDataRead_ = true;
    }
    // Has to follow the read of the history, which decides the player's own servers and the one
    // chosen last.
    AnalysisServerList(answer.serverlist);
    const std::string appsFlyerId = AppsFlyerController::GetAppsFlyerID();
    const bool onAndroid = ApplicationUtils::PlatformName == "Android";
    // Exactly one of the two calls is given true: on Android the one for advertisingId, elsewhere
    // the one for idfa.
    const std::string idfa = AppsFlyerController::GetAdvertisingID(!onAndroid);
    const std::string advertisingId = AppsFlyerController::GetAdvertisingID(onAndroid);
    // A new user is reported as registered first; the update below is sent for new and old users
    // alike.
    if (answer.newUser == 1) {
        PlatformInterface::ReportRegister(userId, appsFlyerId, idfa, advertisingId,
                                          ToString(PlatformAPISetting::Value().Channel));
    }
    PlatformInterface::ReportUpdate(userId, appsFlyerId, idfa, advertisingId);
    co_return true;
}

// Rebuilds the groups and the choice from a fresh list. A server may stand in several groups, and
// a group that receives none has no key afterwards, so readers have to allow for a missing one.
void LoginManager::AnalysisServerList(const List<Ref<ServerInfo>>& servers) {
    serverDic.Clear();
    server_ = nullptr;
    // Sorted in descending order of serverIndex before the groups are filled, which gives each
    // group the same order and decides which server is first for the fallback.
    List<Ref<ServerInfo>> sorted = servers;
    sorted.Sort([](const Ref<ServerInfo>& a, const Ref<ServerInfo>& b) {
        return a->serverIndex > b->serverIndex;
    });
    for (const Ref<ServerInfo>& each : sorted) {
        if (HasFlag(each->recommend, RecomendState)) {
            AddToDic(RecommendedGroup, each);
        }
        if (platformData.servers.Contains(each->serverIndex)) {
            AddToDic(MyServerGroup, each);
        }
        AddToDic(AllServerGroup, each);
        if (each->serverIndex == platformData.last) {
            server_ = each;
        }
    }
    // Reached when the player has no last server or it has left the list.
    if (!server_) {
        server_ = FindNewGoodServer(sorted);
    }
}

void LoginManager::AddToDic(int index, Ref<ServerInfo> data) {
    // AnalysisServerList empties the dictionary, so a group is made when its first server arrives.
    if (!serverDic.ContainsKey(index)) {
        serverDic.Add(index, {});
    }
    serverDic[index].Add(std::move(data));
}

// Prefers a random server that is both newest and in good state, then the first newest, then the
// first of all. Of 9, 8 and 7, with 9 and 8 newest and only 8 good, it gives 8; with none good it
// gives 9. An empty list gives null, on which ConnectServer returns early.
Ref<LoginManager::ServerInfo> LoginManager::FindNewGoodServer(
    const List<Ref<ServerInfo>>& servers) {
    const List<Ref<ServerInfo>> newest = servers.Where(
        [](const Ref<ServerInfo>& each) { return HasFlag(each->recommend, NewestState); });
    const List<Ref<ServerInfo>> good = newest.Where([](const Ref<ServerInfo>& each) {
        return UIUtils::ToInt(each->serverState) == SERVER_STATE_GOOD;
    });
    if (!good.IsEmpty()) {
        return RandomUtils::RandomItem(good);
    }
    return (newest.IsEmpty() ? servers : newest).GetOr(0);
}

Ref<Sprite> LoginManager::GetSpByState(const std::string& state) {
    using Item = AC_UI::Items;
    // A state that is no number compares equal to none of the values below and keeps the green
    // point.
    const std::optional<int> value = TryParseInt(state);
    Item item = Item::TY176_GreenPoint04;
    if (value == SERVER_STATE_REPAIR || value == 5 || value == ServerNotOpen) {
        item = Item::TY176_GrayPoint05;
    } else if (value == SERVER_STATE_BUSY) {
        item = Item::TY176_RedPoint02;
    } else if (value == SERVER_STATE_CROWED) {
        item = Item::TY176_OrangePoint03;
    }
    return AC_UI::GetAsset<Sprite>(item);
}

std::string LoginManager::RecommendString() { return Localized(Texts::RecommendLabel); }
std::string LoginManager::NewString() { return Localized(Texts::NewLabel); }
std::string LoginManager::HotString() { return Localized(Texts::HotLabel); }

void LoginManager::SetServer(Ref<ServerInfo> server) {
    server_ = std::move(server);
    // Raised after the change, so that listeners already find the new server.
    OnServerChange.Invoke();
}

void LoginManager::UploadServerInfo() {
    if (!server_) {
        return;
    }
    // With last "3" and servers "3", entering "7" makes last "7" and servers "3" and "7", and that
    // is sent. Entering "7" again changes nothing and sends nothing.
    bool changed = false;
    if (platformData.last != server_->serverIndex) {
        platformData.last = server_->serverIndex;
        changed = true;
    }
    if (!platformData.servers.Contains(server_->serverIndex)) {
        platformData.servers.Add(server_->serverIndex);
        changed = true;
    }
    // The record in memory is already up to date here; a skipped platform only leaves out the
    // sending.
    if (!changed || skipPlateform()) {
        return;
    }
    const AccountInfo& account = Account();
    // A record that could not be read is the account's history all the same: writing over it
    // would lose it.
    if (AppSettings::Value().UploadUserData && platformDataRead_) {
        PlatformInterface::UploadUserInfo(account.UserId, account.Token, PlatformIndex,
                                          PlatformDataToJson(platformData));
    }
    // Not tied to platformDataRead_, since it sends just the id of this server and replaces no
    // history.
    if (AppSettings::Value().ReportUserServer) {
        PlatformInterface::ReportUserServer(account.UserId, server_->serverIndex);
    }
}

LoginManager::PlatformData LoginManager::ParsePlatformData(const std::string& text) {
    // Blank text counts as an empty history and brings no warning, unlike text that cannot be
    // read.
    if (IsBlank(text)) {
        return {};
    }
    const std::optional<PlatformData> data = TryFromJson<PlatformData>(text);
    if (!data) {
        Log::Warning("The server record is no JSON record, and is read as empty: ({0} bytes)",
                     text.size());
    }
    return data.value_or(PlatformData());
}

std::string LoginManager::PlatformDataToJson(const PlatformData& data) {
    return ToJson(data).ToString();
}

// ---- What the channels ask.

Task<Ref<OrvLoginUserInput>> LoginManager::StartOrvLogin() {
    // Cleared before the wait, which would otherwise end at once with the input of an earlier
    // login.
    orvLoginUserInput = nullptr;
    if (const auto window = UIManager::Instance().OpenWindow<LoginWindow>()) {
        window->ShowLogin();
    }
    // A reference and not a copy, so the condition sees the setting change. A switch to another
    // channel ends the wait, and the result may then be null.
    const ChannelType& channel = PlatformAPISetting::Value().Channel;
    co_await Wait::Until(
        {this, [this, &channel] { return orvLoginUserInput || channel != ChannelType::Orv; }});
    if (channel == ChannelType::Orv && orvLoginUserInput) {
        StoredSettings::SetString(LoginNameKey, orvLoginUserInput->Account);
        StoredPassword::Write(LoginPassKey, orvLoginUserInput->Pass);
    }
    co_return orvLoginUserInput;
}

void LoginManager::SetOrvLoginUserInput(OrvLoginUserInput input) {
    orvLoginUserInput = Share(std::move(input));
}

Task<FirebaseLoginApproach> LoginManager::StartFirebaseLogin() {
    // Lowered before the window opens, as a flag left from an earlier login would end the wait at
    // once.
    HasFirebaseLoginInput = false;
    UIManager::Instance().OpenWindow<FirebaseLoginWindow>();
    co_await Wait::Until({this, [this] { return HasFirebaseLoginInput; }});
    co_return firebaseLoginApproach;
}

Task<KoreanLoginApproach> LoginManager::StartKoreanLogin() {
    const int saved = GetSavedKoreaLoginApproach();
    Log::Info("<color=red>savedApproach:{0}</color>", saved);
    // A saved approach answers for the player and no window opens. The flag is raised all the
    // same, which leaves the fields as they are after a choice in the window.
    if (saved >= 0) {
        koreanLoginApproach = static_cast<KoreanLoginApproach>(saved);
        HasKoreanLoginInput = true;
        co_return koreanLoginApproach;
    }
    HasKoreanLoginInput = false;
    UIManager::Instance().OpenWindow<KoreanLoginWindow>();
    co_await Wait::Until({this, [this] { return HasKoreanLoginInput; }});
    co_return koreanLoginApproach;
}

int LoginManager::GetSavedKoreaLoginApproach() {
    const std::optional<int> saved =
        TryParseInt(Trim(StoredSettings::GetString(KoreaLoginApproachKey)));
    // Only 0 up to OrvGuest is accepted, so the cast in StartKoreanLogin stays in range: " 0 "
    // gives 0, while "abc" and "-2" give -1. An approach numbered above OrvGuest would count as
    // not saved until this bound is moved.
    return saved && *saved >= 0 && *saved <= static_cast<int>(KoreanLoginApproach::OrvGuest)
               ? *saved
               : -1;
}

Task<> LoginManager::StartCommonLogin() {
    // StoreChannel::Login waits for this before it asks the kit. The end of the wait is the whole
    // answer, as no value is returned.
    HasCommonLoginInput = false;
    if (UIManager::Instance().OpenWindow<CommonLoginWindow>({.loadMaskLayer = false})) {
        Log::Info("<color=#ff9999>CommonLoginWindow: OpenWindow </color>");
    }
    co_await Wait::Until({this, [this] { return HasCommonLoginInput; }});
}

void LoginManager::ShowCommonLoginTip(const PlatformApi::Login::Output& result) {
    if (PlatformInterface::IsSuccess(result)) {
        UIUtils::SimpleTips(Texts::LoginSucceeded);
    } else if (PlatformInterface::HasNetworkIssue(result)) {
        UIUtils::SimpleTips(Texts::LoginNetworkIssue);
    } else {
        UIUtils::SimpleTips(result.RetDesc());
    }
}

void LoginManager::ShowFirebaseLoginTip(const std::string& displayInfo) {
    UIUtils::SimpleTips(displayInfo);
}

void LoginManager::TipNeedGameCenter() { UIUtils::SimpleTips(Texts::NeedGameCenter); }

Task<> LoginManager::TipBindGuest() { co_await UIUtils::MsgWindowConfirmAwait(BindGuestAdvice()); }

std::string BindGuestAdvice() {
    const Ref<TipMsgDefine> tip = TabtoyLoaderExtension::ToTipDefine.Find(BindGuestTipId);
    // The tip table's text is preferred, in the current language; the built-in text stands in when
    // the table has no such row.
    return tip ? LanguageManager::ToLanguage(tip->contentId) : Localized(Texts::BindGuestAdvice);
}

}  // namespace r47
