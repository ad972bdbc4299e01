#include "app/sdk_settings.h"

namespace r47 {

R47_ENUM(SdkChannel, Orv, Firebase, Korean, Mi, M4399, Oppo, Vivo, HuaWei, Aligames, Tavi);
R47_RECORD(SdkSettings,
           Fields(Channel, Salt, AntiAddict, MiAppId, MiAppKey, M4399AppKey, OppoAppSecret,
                  VivoAppId, AliGameId, AppsFlyerDevKey, AppsFlyerAppId, KoreanPackageName,
                  NaverCafeId, NaverLoginClientId, NaverLoginClientSecret));

SdkSettings& SdkSettings::Value() { return AppState<SdkSettings>(); }

}  // namespace r47
