/*
 * Holds the SDK settings in application state and registers their types by name. Value hands out a
 * reference to that one copy, so a change made through it is seen by later callers.
 */
#include "app/sdk_settings.h"

#include "app/build_config.h"

namespace r47 {
namespace {

// Making a Loaded is what reads the build configuration, through this initializer.
struct Loaded {
    SdkSettings settings = BuildConfig::LoadCurrentBuildConfig()->Sdk;
};

}  // namespace

R47_ENUM(SdkChannel, Orv, Firebase, Korean, Mi, M4399, Oppo, Vivo, HuaWei, Aligames, Tavi);
R47_RECORD(SdkSettings, Fields(Channel, Salt, AntiAddict, MiAppId, MiAppKey, M4399AppKey,
                               OppoAppSecret, VivoAppId, AliGameId, AppsFlyerDevKey, AppsFlyerAppId,
                               AppsFlyerDebug, AppsFlyerGetConversionData, KoreanPackageName,
                               NaverCafeId, NaverLoginClientId, NaverLoginClientSecret));

SdkSettings& SdkSettings::Value() { return AppState<Loaded>().settings; }

}  // namespace r47
