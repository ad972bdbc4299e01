// All that one build tunes without code. It is the JSON asset "AppSettings" of CommonRes, read
// after the update, so a patch can change it.
#pragma once

#include "base/base.h"

namespace r47 {

struct AppSettings {
    // One deployment of the account platform.
    struct PlatformServerInfo {
        std::string Descript;
        std::string AccountServerUrl;
        std::string LoginServerUrl;
        std::string CustomerServiceUrl;
        std::string CustomerServiceHtmlUrl;
        std::string ClientId;
        std::string ClientSecret;
        std::string ZoneName;
        std::string IMSDKServerUrl;
        std::string ReportUrl;
    };

    struct ConnectConfig {
        int ContinueTryCount = 1;
        float ContinueTryInterval = 0;
        int EstimateDurationInSec = 0;
        int MaxStartReconnectCount = 0;
    };

    // A window that handles the back key with a method of its own.
    struct QuickReturnWindowFunction {
        std::string windowName;
        std::string functionName;
        std::string backScene;
    };

    // Holds only the defaults until Init has run.
    static AppSettings& Value();
    static bool IsInited();

    // Loads the asset, applies the overrides, and hands the settings to the network and containers.
    static void Init();
    // From the command line: a field, or a path such as "AllPlatforms.0.LoginServerUrl".
    static void Override(std::string path, std::string value);

    static void SelectPlatform(int index);
    static void SelectInternalPlatform() { SelectPlatform(0); }
    static void SelectKoreanPlatform() { SelectPlatform(5); }
    // Raised by each selection, for the platform's request settings to follow.
    static Event<>& UpdatePlatformSettings();

    // How the Characters container keeps its bundles and instances, outside and inside a battle.
    static void CityContainerSetting();
    static void BattleContainerSetting();

    // Each deployment's name with its index.
    List<std::pair<std::string, int>> AllPlatformIndex() const;

    bool InGameVersionCheck = false;
    float VersionCheckInterval = 0;
    std::string GameId;
    List<PlatformServerInfo> AllPlatforms;
    int CurrentPlatformIndex = 0;
    PlatformServerInfo CurrentPlatform;
    bool PlatformAPISpinMode = false;
    float PlatformAPIRequestTimeout = 0;
    bool SubmitSDKData = false;
    bool UploadUserData = false;
    bool ReportUserServer = false;
    // "host:port" of the game server that the developers' login offers first.
    std::string DeveloperGameServer;
    // A text id.
    int ServerDisableTip = 0;

    ConnectConfig ConnectParameters;
    float MsgTimeOutConfig = 0;
    float PingInternal = 0;
    bool ShowMsgTimeoutTips = false;
    bool HideServerInfo = false;
    std::string MessageAwaitExceptionOverride;
    List<std::string> MessageLogBlocked;

    bool PlayCG = false;
    // The name of a text asset of CommonRes that lists what to load ahead; may be empty.
    std::string PreloadConfig;
    int DefaultFps = 30;
    std::string RemoteConsole;
    bool EnterGameUseMask = false;
    bool QueryEnterBattle = false;
    bool BuildEventMsgIdRelationship = false;

    // A negative count switches the trimming off.
    int UI_CacheCountMin = -1;
    int UI_CacheCountMax = -1;
    int City_Cha_CacheCountMin = -1;
    int City_Cha_CacheCountMax = -1;
    bool City_Cha_BundleAutoGC = false;

    // What this build keeps locked.
    bool RmbShopLock = false;
    List<std::string> LockWindow;
    List<int> LockActivityId;
    List<int> LockMaincityBtnId;

    // Where the back key does nothing, and where it does something else.
    List<std::string> QuickReturnBlackWindow;
    List<std::string> QuickReturnBlackScene;
    List<QuickReturnWindowFunction> QuickReturnWindowFunctionList;
};

}  // namespace r47
