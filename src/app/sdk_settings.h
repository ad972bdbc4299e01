// Which channel a build signs in through, and what its outside services know it by. These are
// needed before the update, so no patch changes them.
#pragma once

#include "base/base.h"

namespace r47 {

// Each names a class of platform/channels/.
enum class SdkChannel { Orv, Firebase, Korean, Mi, M4399, Oppo, Vivo, HuaWei, Aligames, Tavi };

struct SdkSettings {
    // The member Sdk of BuildConfig, read on first use.
    static SdkSettings& Value();

    SdkChannel Channel = SdkChannel::Orv;
    // Ten lower-case letters, agreed with the account platform's operator.
    std::string Salt;
    // Whether minors and guests are told of their limits, and identities are asked for.
    bool AntiAddict = false;

    std::string MiAppId;
    std::string MiAppKey;
    std::string M4399AppKey;
    std::string OppoAppSecret;
    std::string VivoAppId;
    int AliGameId = 0;

    std::string AppsFlyerDevKey;
    std::string AppsFlyerAppId;
    bool AppsFlyerDebug = false;
    bool AppsFlyerGetConversionData = true;

    std::string KoreanPackageName;
    int NaverCafeId = 0;
    std::string NaverLoginClientId;
    std::string NaverLoginClientSecret;
};

}  // namespace r47
