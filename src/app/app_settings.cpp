/*
 * Loads the application's settings from a JSON asset, lays overrides on top and applies those that
 * other parts must be told of. Init does this in a fixed order: file, overrides, network settings,
 * platform, then the character container. Overrides are collected beforehand through Override and
 * kept apart from the values, so that loading the file does not lose them. The two container
 * methods switch character caching between city and battle.
 */
#include "app/app_settings.h"

#include "app/setting_overrides.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_characters.h"
#include "catalog/ac_common_res.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json_records.h"
#include "net/game_network_setting.h"

namespace r47 {
namespace {

// Lives in the application's state, so the values, the overrides and the platform event belong to
// one run of the application rather than to the process.
struct Settings {
    Ref<AppSettings> value = New<AppSettings>();
    bool isInited = false;
    SettingOverrides overrides;
    Event<> onPlatformSelected;
};

// Reads AppSettings at each call and keeps no copy, so the network code sees values that change
// after Init has handed this object over.
class NetworkSetting : public IGameNetworkSetting {
public:
    int GetContinueTryCount() const override { return Connect().ContinueTryCount; }
    float GetContinueTryInterval() const override { return Connect().ContinueTryInterval; }
    int GetMaxStartReconnectCount() const override { return Connect().MaxStartReconnectCount; }
    int GetEstimateDurationInSec() const override { return Connect().EstimateDurationInSec; }
    float GetMsgTimeout() const override { return AppSettings::Value().MsgTimeOutConfig; }
    float GetPingInternal() const override { return AppSettings::Value().PingInternal; }

private:
    static const AppSettings::ConnectConfig& Connect() {
        return AppSettings::Value().ConnectParameters;
    }
};

}  // namespace

R47_RECORD(AppSettings::PlatformServerInfo,
           Fields(Descript, AccountServerUrl, LoginServerUrl, CustomerServiceUrl,
                  CustomerServiceHtmlUrl, ClientId, ClientSecret, ZoneName, IMSDKServerUrl,
                  ReportUrl));
R47_RECORD(AppSettings::ConnectConfig, Fields(ContinueTryCount, ContinueTryInterval,
                                              EstimateDurationInSec, MaxStartReconnectCount));
R47_RECORD(AppSettings::QuickReturnWindowFunction, Fields(windowName, functionName, backScene));
// CurrentPlatform is left out because it is not read from the file: SelectPlatform derives it from
// AllPlatforms and an index.
R47_RECORD(AppSettings,
           Fields(InGameVersionCheck, VersionCheckInterval, GameId, AllPlatforms,
                  CurrentPlatformIndex, PlatformAPISpinMode, PlatformAPIRequestTimeout,
                  SubmitSDKData, UploadUserData, ReportUserServer, DeveloperGameServer,
                  ServerDisableTip, ConnectParameters, MsgTimeOutConfig, PingInternal,
                  ShowMsgTimeoutTips, HideServerInfo, MessageAwaitExceptionOverride,
                  MessageLogBlocked, PlayCG, PreloadConfig, DefaultFps, RemoteConsole,
                  EnterGameUseMask, QueryEnterBattle, BuildEventMsgIdRelationship, UI_CacheCountMin,
                  UI_CacheCountMax, City_Cha_CacheCountMin, City_Cha_CacheCountMax,
                  City_Cha_BundleAutoGC, RmbShopLock, LockWindow, LockActivityId, LockMaincityBtnId,
                  QuickReturnBlackWindow, QuickReturnBlackScene, QuickReturnWindowFunctionList));

AppSettings& AppSettings::Value() { return *AppState<Settings>().value; }

bool AppSettings::IsInited() { return AppState<Settings>().isInited; }

void AppSettings::Init() {
    Settings& settings = AppState<Settings>();
    const auto file = AC_CommonRes::GetAsset<TextAsset>(AC_CommonRes::Items::AppSettings);
    // Assigns into the existing object, so references obtained from Value earlier stay valid and
    // see the loaded values.
    Value() = FromJson<AppSettings>(Json::Parse(file->bytes));
    // Must come after the file, which would overwrite the overrides, and before SelectPlatform,
    // since an override may change the index or a platform's own entry, as the path
    // AllPlatforms.0.LoginServerUrl does.
    ApplyOverrides(*settings.value.GetObject(), settings.overrides);
    GameNetworkSetting::SetSetting(New<NetworkSetting>());
    // Set before the platform is selected, so listeners to that event already find IsInited true.
    settings.isInited = true;
    SelectPlatform(Value().CurrentPlatformIndex);
    CityContainerSetting();
}

void AppSettings::Override(std::string path, std::string value) {
    // Tried now, so that a mistake is told before the client starts.
    ApplyOverrides(*New<AppSettings>().GetObject(), {{path, value}});
    // Only stored here: the values in use stay as they are until Init applies the overrides, so a
    // call after Init has no effect on them.
    AppState<Settings>().overrides.Set(path, std::move(value));
}

void AppSettings::SelectPlatform(int index) {
    // The index must be a place in AllPlatforms, counted from 0. Listeners are told only after the
    // new platform is in place, so they can read it from Value.
    Value().CurrentPlatform = Value().AllPlatforms[index];
    UpdatePlatformSettings().Invoke();
}

Event<>& AppSettings::UpdatePlatformSettings() { return AppState<Settings>().onPlatformSelected; }

void AppSettings::CityContainerSetting() {
    // Undoes BattleContainerSetting by setting both the automatic collection and the cache limits
    // again, so it is the call to make on the way back from a battle.
    AC_Characters::Container()->SetAutoGC(Value().City_Cha_BundleAutoGC);
    AC_Characters::Container()->Pool()->StartCacheCountControl(Value().City_Cha_CacheCountMin,
                                                               Value().City_Cha_CacheCountMax);
}

void AppSettings::BattleContainerSetting() {
    // Turned off whatever City_Cha_BundleAutoGC says, and the pool's count control stops with it.
    AC_Characters::Container()->SetAutoGC(false);
    AC_Characters::Container()->Pool()->StopCacheCountControl();
}

List<std::pair<std::string, int>> AppSettings::AllPlatformIndex() const {
    int index = 0;
    // The counter moves on with each platform, so two platforms come out paired with 0 and 1. That
    // number is the one SelectPlatform takes, which is why the order of AllPlatforms must be kept.
    return AllPlatforms.Select(
        [&](const PlatformServerInfo& platform) { return std::pair(platform.Descript, index++); });
}

}  // namespace r47
