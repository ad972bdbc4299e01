// Where the account platform's servers are, and who the client is to them.
#pragma once

#include "base/base.h"

namespace r47 {

// The kind of account that a login uses. The servers know each by its name.
enum class ChannelType {
    // The game's own account platform.
    Orv,
    Qihoo,
    Ali,
    Xiaomi,
    Dangle,
    WeiQq,
    Google,
    Facebook,
    Apple,
    AppleSign,
    M4399,
    Vivo,
    Oppo,
    Huawei,
    Myapp,
    Wechat,
    Rerazozi,
};

struct PlatformServerInfo {
    std::string ToString() const { return Url + " " + Version; }

    // Without a trailing slash.
    std::string Url;
    std::string Version;
};

// It follows the deployment that AppSettings has selected.
class PlatformAPISetting : public Object {
public:
    static constexpr int NetworkIssueRetCode = -1;
    static constexpr int SuccessRetCode = 0;
    static constexpr const char* AccountSvrVersion = "1.0.1";
    static constexpr const char* LoginSvrVersion = "2.0.2";
    static constexpr const char* ServiceCenterSvrVersion = "1.0.2";
    // The servers know no desktop edition.
    static constexpr const char* Platform = "Android";

    static PlatformAPISetting& Value() { return AppState<PlatformAPISetting>(); }
    // "wifi", "3G/4G", or "?" without a network.
    static std::string NetworkType();

    PlatformAPISetting();

    // Throws when no request could be made with these settings.
    void CheckComplete() const;

    std::string ClientId;
    std::string ClientSecret;
    Ref<PlatformServerInfo> AccountServerInfo;
    Ref<PlatformServerInfo> LoginServerInfo;
    Ref<PlatformServerInfo> ServiceCenterServerIp;
    Ref<PlatformServerInfo> ReportInfo;
    // That of the current login.
    ChannelType Channel = ChannelType::Orv;

    float RequestTimeOutInSec = 10;
    // Whether a request that got no answer is sent again until it gets one.
    bool SpinRequestMode = false;
    float SpinRetryInterval = 1;

private:
    void FollowAppSettings();
};

}  // namespace r47
