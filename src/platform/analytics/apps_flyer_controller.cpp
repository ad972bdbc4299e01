/*
 * Calls the attribution SDK and Google's advertising id client through the native bridge, with
 * classes and methods named as text, so a misspelt name shows only at run time.
 */
#include "platform/analytics/apps_flyer_controller.h"

#include "app/sdk_settings.h"
#include "engine/host/native_bridge.h"

namespace r47 {
namespace {

// Its callers test NativeBridge::IsAvailable first, since it asks for the layer without a test.
Ref<NativeObject> Attribution() {
    return NativeBridge::Layer().FindClass("com.orv.sdk.Attribution");
}

std::string AskAdvertisingId() {
    NativeLayer& layer = NativeBridge::Layer();
    const auto info = layer.FindClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
                          ->Call("getAdvertisingIdInfo", {layer.CurrentActivity()})
                          .As<Ref<NativeObject>>();
    // No info at all gives an empty id, while info without an id gives "none", so the two stay
    // apart.
    if (!info) {
        return "";
    }
    const std::string id = info->Call("getId").AsOr<std::string>();
    return id.empty() ? "none" : id;
}

}  // namespace

void AppsFlyerController::StartAppsFlyer() {
    if (!NativeBridge::IsAvailable()) {
        return;
    }
    const SdkSettings& settings = SdkSettings::Value();
    const Ref<NativeObject> sdk = Attribution();
    // The debug flag and the keys go in before startSDK.
    sdk->Call("setIsDebug", {settings.AppsFlyerDebug});
    sdk->Call("initSDK", {settings.AppsFlyerDevKey, settings.AppsFlyerAppId,
                          settings.AppsFlyerGetConversionData});
    sdk->Call("startSDK");
}

std::string AppsFlyerController::GetAppsFlyerID() {
    return NativeBridge::IsAvailable() ? Attribution()->Call("getAppsFlyerId").AsOr<std::string>()
                                       : "";
}

std::string AppsFlyerController::GetAdvertisingID(bool isAndroid) {
    try {
        return isAndroid ? AskAdvertisingId() : "";
    } catch (const Error&) {
        return "";
    }
}

}  // namespace r47
