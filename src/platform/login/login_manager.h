// Carries a player from the login scene into the game: the channel's login, the server list, the
// connection, role creation and the entry. It also logs out, which makes every manager anew.
#pragma once

#include "app/base_manager.h"
#include "app/scene_director.h"
#include "config/table_lists.h"
#include "platform/channels/login_handlers.h"

namespace r47 {

namespace wire {
struct CS_Login;
struct SC_CreateRole;
struct SC_GetRandomName;
enum class CreateRetCodeEnum : int;
}  // namespace wire

class Sprite;

// What entering the game asks of the features above this layer; client/ fills it.
struct EntryHooks {
    static EntryHooks& Value() { return AppState<EntryHooks>(); }

    // Whether the tutorial's progress has come.
    Callback<bool()> IsGuideReady;
    // The first scene by the tutorial's progress; nothing while the tutorial leads on itself.
    Callback<std::optional<SceneDirector::SceneId>()> FirstScene;
    // Whether the lord's profile has come; and reports the role to the channel.
    Callback<bool()> HasPlayerData;
    Action<> SubmitSDKData;
    // Given a damaged bundle that keeps the first scene from being entered, which would leave the
    // player on the login's picture with nothing to tap: it tells him, and ends the game.
    Callback<Task<>(std::exception_ptr)> FirstSceneRefused;
};

class LoginManager : public BaseManager,
                     public IOrvLoginHandler,
                     public IFirebaseLoginHandler,
                     public IKoreanLoginHandler,
                     public ICommonLoginHandler,
                     public ISceneLoadingHandler {
public:
    using ServerInfo = PlatformApi::ServerList::ServerInfo;

    // The servers that the player has entered, kept by the account platform.
    struct PlatformData {
        // The index of the server entered last.
        std::string last;
        // Every index entered, in the order first entered.
        List<std::string> servers;
    };

    // Seconds before another verification code may be asked for.
    static constexpr int VertifyExistTime = 120;
    // The account platform's user-data slot of the server record.
    static constexpr int PlatformIndex = 1;

    // Flags of a server's `recommend`.
    static constexpr int NewestState = 1;
    static constexpr int RecomendState = 2;
    static constexpr int HotState = 4;

    // Values of a server's `serverState`; 6 is a server that is not open.
    static constexpr int SERVER_STATE_REPAIR = 0;
    static constexpr int SERVER_STATE_BUSY = 1;
    static constexpr int SERVER_STATE_CROWED = 2;
    static constexpr int SERVER_STATE_GOOD = 3;
    static constexpr int SERVER_STATE_AUTO = 4;
    static constexpr int ServerNotOpen = 6;

    // The groups of `serverDic`.
    static constexpr int MyServerGroup = 1;
    static constexpr int RecommendedGroup = 2;
    static constexpr int AllServerGroup = 3;

    LoginManager();

    // The developer's switch: the login goes through AdminLoginWindow instead of the channel.
    static bool skipPlateform();
    static void SetSkipPlateform(bool skip);

    // The keys of the own account's stored name and password.
    static constexpr std::string_view LoginNameKey = "r47_login_name";
    static constexpr std::string_view LoginPassKey = "r47_login_pass";
    static constexpr std::string_view TouristNameKey = "r47_touristLogin_name";
    static constexpr std::string_view TouristPassKey = "r47_touristLogin_pass";

    // Begins a login: on entering the login scene, and from the server window's logout button.
    Task<> StartLogin();
    void ShowServerWindowsOnly();
    // Connects to `server` and proves the account there.
    Task<> ConnectServer();
    Task<> EnterGame();
    // Rebuilds every manager, this one too, and goes back to the login scene; in the login scene it
    // quits.
    static Task<> Logout();

    // `success` hears of every answer, before its code is acted on.
    Task<> CreateRole(std::string name, int avator,
                      Action<Ref<wire::SC_CreateRole>> success = nullptr);
    // The avatar name of that look of the PlayerShow table, or "Role01".
    static std::string GetAvator(int index);
    Task<> CreateInfoCallBack(wire::CreateRetCodeEnum code);

    // A name that the server makes.
    Task<> GetRandomName(int sex, Action<Ref<wire::SC_GetRandomName>> success);
    // A first part and a second part drawn from the Name table.
    static std::string GetRandomName(int sex, int language);
    // Empty for an empty list.
    static std::string GetNameStr(bool first, const List<Ref<NameDefine>>& rows);

    Ref<wire::CS_Login> CreateLoginMessage(const std::string& serverIndex) const;

    // Fetches the list and the player's record, groups and selects; false when the list was
    // refused.
    Task<bool> GetServerList();
    void AnalysisServerList(const List<Ref<ServerInfo>>& servers);
    void AddToDic(int index, Ref<ServerInfo> data);
    static Ref<ServerInfo> FindNewGoodServer(const List<Ref<ServerInfo>>& servers);
    static Ref<Sprite> GetSpByState(const std::string& state);
    static std::string RecommendString();
    static std::string NewString();
    static std::string HotString();
    // Records the selected server, and sends the record when it changed.
    void UploadServerInfo();

    static PlatformData ParsePlatformData(const std::string& text);
    static std::string PlatformDataToJson(const PlatformData& data);

    const Ref<ServerInfo>& server() const { return server_; }
    // Raises OnServerChange.
    void SetServer(Ref<ServerInfo> server);

    // The channels' side.
    Task<Ref<OrvLoginUserInput>> StartOrvLogin() override;
    void SetOrvLoginUserInput(OrvLoginUserInput input);
    Task<FirebaseLoginApproach> StartFirebaseLogin() override;
    Task<KoreanLoginApproach> StartKoreanLogin() override;
    // -1 when none is stored.
    static int GetSavedKoreaLoginApproach();
    Task<> StartCommonLogin() override;
    void ShowCommonLoginTip(const PlatformApi::Login::Output& result) override;
    static void ShowFirebaseLoginTip(const std::string& displayInfo);
    static void TipNeedGameCenter();
    Task<> TipBindGuest() override;

    // The entry's scene waits for every manager's first data.
    float HandlePercent() const override { return 0.1F; }
    Task<> StartSceneLoadingHandle(Handle<ILoadingView> loadingView) override;

    // Whether the last login reply opened role creation.
    bool isCreateRole = false;
    PlatformData platformData;
    Dict<int, List<Ref<ServerInfo>>> serverDic;
    Event<> OnServerChange;

    // The answer slots of the login windows.
    Ref<OrvLoginUserInput> orvLoginUserInput;
    bool HasFirebaseLoginInput = false;
    FirebaseLoginApproach firebaseLoginApproach = FirebaseLoginApproach::Google;
    bool HasKoreanLoginInput = false;
    KoreanLoginApproach koreanLoginApproach = KoreanLoginApproach::Google;
    bool HasCommonLoginInput = false;

private:
    void InitData();
    // Given to the connection: it tells the player, and then logs out.
    static Task<> OnReconnectFail();
    Task<> SubmitWhenPlayerArrives();

    Ref<ServerInfo> server_;
    // Whether `platformData` is the account's own, so that sending it back loses nothing.
    bool platformDataRead_ = false;
};

// The advice to bind a guest account to a full one.
std::string BindGuestAdvice();

}  // namespace r47
