/*
 * Forwards the calls for several stores to Android objects, by method name and a list of
 * arguments. Each function goes through CallSdkApi, and the helpers differ in the object they aim
 * at: M4399SDKHelper asks for the current activity at each call, HuaWeiHMSSDKHelper and
 * TaviSDKHelper keep the first activity they got, and the Oppo and Vivo helpers use one object
 * created per class. No result comes back from these calls.
 */
#include "platform/native_sdks/store_sdk_helpers.h"

#include "app/language_manager.h"
#include "engine/host/native_bridge.h"
#include "texts/platform.h"

namespace r47 {
namespace {

// State shared by the helpers: the kept activity, the objects created so far, and the callback of
// the last quit request.
struct Kits {
    Ref<NativeObject> activity;
    Dict<std::string, Ref<NativeObject>> objectsByClass;
    Action<bool> exitGame;
};

Ref<NativeObject> FreshActivity() { return NativeBridge::Layer().CurrentActivity(); }

// Once found, the same activity serves later calls, even if another has become current. A null
// result is not kept, so the next call asks again.
Ref<NativeObject> KeptActivity() {
    Ref<NativeObject>& activity = AppState<Kits>().activity;
    if (!activity) {
        activity = FreshActivity();
    }
    return activity;
}

// Created on first use and then reused, so that a login reaches the same object that the SDK was
// initialized on.
Ref<NativeObject> KeptObject(std::string_view className) {
    auto& objects = AppState<Kits>().objectsByClass;
    if (!objects.ContainsKey(className)) {
        objects.Add(className, NativeBridge::Layer().NewObject(className));
    }
    return objects[className];
}

// The two class names differ in spelling, Bind here and Bing below. They are resolved at run time,
// so the compiler would not notice a change.
Ref<NativeObject> Oppo() { return KeptObject("com.orv.oppogame.EngineBindAndroid"); }
Ref<NativeObject> Vivo() { return KeptObject("com.orv.vivogame.EngineBingAndroid"); }

// The target comes as a function, not as an object, so that the native layer is not touched before
// the check that it is available.
void CallSdkApi(Ref<NativeObject> (*target)(), std::string_view apiName,
                const List<Any>& args = {}) {
    // Elsewhere than on Android the call is dropped with a log line, and the caller is not told.
    if (!NativeBridge::IsAvailable()) {
        Log::Info("不是安卓平台，接口不可用");
        return;
    }
    target()->Call(apiName, args);
}

}  // namespace

R47_ENUM(TaviSDKHelper::Language, zh, en, vi);

namespace M4399SDKHelper {

void initSDK(const std::string& gameKey, int orientationId, int popStyleId, bool isDebug,
             const std::string& callbackObj) {
    CallSdkApi(FreshActivity, "initSDK",
               {gameKey, orientationId, popStyleId, isDebug, callbackObj});
}

void login() { CallSdkApi(FreshActivity, "login"); }

void logout() { CallSdkApi(FreshActivity, "logout"); }

void setServerID(const std::string& serverId) {
    CallSdkApi(FreshActivity, "setServerID", {serverId});
}

void bingPhone() { CallSdkApi(FreshActivity, "bingPhone"); }

// The callback is stored before the call, so that it is in place even if the answer arrives during
// it. A second request replaces the first callback.
void shouldQuitGame(Action<bool> exitGame) {
    AppState<Kits>().exitGame = std::move(exitGame);
    CallSdkApi(FreshActivity, "shouldQuitGame");
}

// Hands out a copy and leaves the stored callback in place; before the first request it is empty.
Action<bool> ExitGameCallback() { return AppState<Kits>().exitGame; }

void switchAccount() { CallSdkApi(FreshActivity, "switchAccount"); }

void nameAuthentication() { CallSdkApi(FreshActivity, "nameAuthentication"); }

}  // namespace M4399SDKHelper

namespace OppoSDKHelper {

void initSDK(const std::string& gameId, const std::string& callbackObj) {
    CallSdkApi(Oppo, "InitSdk", {gameId, callbackObj});
}

void login() { CallSdkApi(Oppo, "Login"); }

void GetRealNameInfo() { CallSdkApi(Oppo, "GetVerIfiedInfo"); }

void reportRoleInfo(const std::string& roleId, const std::string& roleName, int roleLevel,
                    const std::string& realmId, const std::string& realmName,
                    const std::string& chapter) {
    CallSdkApi(Oppo, "ReportUserInfo", {roleId, roleName, roleLevel, realmId, realmName, chapter});
}

void GetOppoUserInfo() { CallSdkApi(Oppo, "jumpToForum"); }

void exitSDK() { CallSdkApi(Oppo, "ExitSDK"); }

}  // namespace OppoSDKHelper

namespace VivoSDKHelper {

void initSDK(bool debugMode, const std::string& gameId, const std::string& callbackObj) {
    // The native method takes the game id first, the reverse of this function's own order.
    CallSdkApi(Vivo, "InitSdk", {gameId, debugMode, callbackObj});
}

void login() { CallSdkApi(Vivo, "Login"); }

void GetRealNameInfo() { CallSdkApi(Vivo, "GetRealNameInfo"); }

// Level comes before name here, while OppoSDKHelper takes the name first. These parameters are all
// strings, so a swapped pair would still compile.
void reportRoleInfo(const std::string& playerId, const std::string& level, const std::string& name,
                    const std::string& serverId, const std::string& serverName) {
    CallSdkApi(Vivo, "reportRoleInfo", {playerId, level, name, serverId, serverName});
}

void jumpToForum() { CallSdkApi(Vivo, "jumpToForum"); }

void exitSDK() { CallSdkApi(Vivo, "ExitSDK"); }

}  // namespace VivoSDKHelper

namespace HuaWeiHMSSDKHelper {

void initSDK(const std::string& callbackObj) { CallSdkApi(KeptActivity, "init", {callbackObj}); }

void login() { CallSdkApi(KeptActivity, "Login"); }

void LogOut() { CallSdkApi(KeptActivity, "signOut"); }

void checkUpdate() { CallSdkApi(KeptActivity, "checkUpdate"); }

void reportRoleInfo(const std::string& area, const std::string& level, const std::string& role,
                    const std::string& sociaty) {
    CallSdkApi(KeptActivity, "savePlayerInfo", {area, level, role, sociaty});
}

void gamePlayExtra() { CallSdkApi(KeptActivity, "gamePlayExtra"); }

void GetRealNameInfo() { CallSdkApi(KeptActivity, "GetVerIfiedInfo"); }

void GetHuaWeiHMSUserInfo() { CallSdkApi(KeptActivity, "GetHuaWeiHMSUserInfo"); }

void exitSDK() { CallSdkApi(KeptActivity, "ExitSDK"); }

}  // namespace HuaWeiHMSSDKHelper

namespace TaviSDKHelper {

void TestIsClean(const std::string& callbackObj) {
    CallSdkApi(KeptActivity, "showTestMsg", {callbackObj, Localized(Texts::SdkTestMessage)});
}

// The test message goes out before the initialization, with the same callback object, each time
// this is called.
void InitSDK(const std::string& callbackObj) {
    TestIsClean(callbackObj);
    CallSdkApi(KeptActivity, "initSDK", {callbackObj});
}

void Login() { CallSdkApi(KeptActivity, "onLogin"); }

void Logout() { CallSdkApi(KeptActivity, "onLogout"); }

// The enumerator's name is itself the argument, so en is sent as "en" and renaming it would change
// what the SDK receives.
void SetLanguage(Language language) {
    CallSdkApi(KeptActivity, "onSetLanguage", {ToString(language)});
}

// The level is passed as text here, unlike the number in OppoSDKHelper.
void UpdateRole(const std::string& areaId, const std::string& roleId, const std::string& roleName,
                const std::string& roleLevel) {
    CallSdkApi(KeptActivity, "onRoleUpdate", {areaId, roleId, roleName, roleLevel});
}

void TutorialEnd() { CallSdkApi(KeptActivity, "onTutorialFinish"); }

void ShowDashboard() { CallSdkApi(KeptActivity, "onShowDashboard"); }

}  // namespace TaviSDKHelper
}  // namespace r47
