/*
 * Copies the selected deployment's addresses, credentials and request options from AppSettings
 * into the settings that the platform requests read. The copy is made at construction if
 * AppSettings is ready, and again whenever it reports a change. CheckComplete guards the creation
 * of a request until then.
 */
#include "platform/account/platform_api_setting.h"

#include "app/app_settings.h"
#include "engine/host/device.h"

namespace r47 {

// The envelope sends a channel by its name, so renaming an entry changes what the servers receive.
R47_ENUM(ChannelType, Orv, Qihoo, Ali, Xiaomi, Dangle, WeiQq, Google, Facebook, Apple, AppleSign,
         M4399, Vivo, Oppo, Huawei, Myapp, Wechat, Rerazozi);

std::string PlatformAPISetting::NetworkType() {
    const NetworkReachability reachability = Device::Reachability();
    if (reachability == NetworkReachability::NotReachable) {
        return "?";
    }
    return reachability == NetworkReachability::ReachableViaLocalAreaNetwork ? "wifi" : "3G/4G";
}

// Subscribes first, then catches up if AppSettings is already initialized. Otherwise the server
// references stay null until the first update.
PlatformAPISetting::PlatformAPISetting() {
    AppSettings::UpdatePlatformSettings().Add(this, &PlatformAPISetting::FollowAppSettings);
    if (AppSettings::IsInited()) {
        FollowAppSettings();
    }
}

// Reports the first missing setting in the order below. BasePlatformAPI's constructor calls it, so
// an incomplete setup fails before anything is sent.
void PlatformAPISetting::CheckComplete() const {
    const auto require = [](bool present, std::string_view name) {
        if (!present) {
            throw Error(Format("{0} is null, set 'PlatformAPISetting.{0}' first", name));
        }
    };
    require(AccountServerInfo != nullptr, "AccountServerInfo");
    require(LoginServerInfo != nullptr, "LoginServerInfo");
    require(!ClientId.empty(), "ClientId");
    require(!ClientSecret.empty(), "ClientSecret");
}

// Makes new server objects and leaves the old ones unchanged, so a reference taken earlier keeps
// the former address.
void PlatformAPISetting::FollowAppSettings() {
    const AppSettings& settings = AppSettings::Value();
    const AppSettings::PlatformServerInfo& platform = settings.CurrentPlatform;
    ClientId = platform.ClientId;
    ClientSecret = platform.ClientSecret;
    AccountServerInfo = New<PlatformServerInfo>(platform.AccountServerUrl, AccountSvrVersion);
    LoginServerInfo = New<PlatformServerInfo>(platform.LoginServerUrl, LoginSvrVersion);
    ServiceCenterServerIp =
        New<PlatformServerInfo>(platform.CustomerServiceUrl, ServiceCenterSvrVersion);
    ReportInfo = New<PlatformServerInfo>(platform.ReportUrl, "");
    SpinRequestMode = settings.PlatformAPISpinMode;
    RequestTimeOutInSec = settings.PlatformAPIRequestTimeout;
}

}  // namespace r47
