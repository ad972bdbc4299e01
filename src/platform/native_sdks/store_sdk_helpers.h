// The calls of the stores' and the publisher's kits. None waits: the answers go to the receiver
// that was named at the start. Without a native layer each call only writes a line to the log.
#pragma once

#include "base/base.h"

namespace r47 {

namespace M4399SDKHelper {

void initSDK(const std::string& gameKey, int orientationId, int popStyleId, bool isDebug,
             const std::string& callbackObj);
void login();
void logout();
void setServerID(const std::string& serverId);
void bingPhone();
void shouldQuitGame(Action<bool> exitGame);
// The one last given to shouldQuitGame.
Action<bool> ExitGameCallback();
void switchAccount();
void nameAuthentication();

}  // namespace M4399SDKHelper

namespace OppoSDKHelper {

void initSDK(const std::string& gameId, const std::string& callbackObj);
void login();
void GetRealNameInfo();
void reportRoleInfo(const std::string& roleId, const std::string& roleName, int roleLevel,
                    const std::string& realmId, const std::string& realmName,
                    const std::string& chapter);
// The kit shows the user on its forum page.
void GetOppoUserInfo();
void exitSDK();

}  // namespace OppoSDKHelper

namespace VivoSDKHelper {

void initSDK(bool debugMode, const std::string& gameId, const std::string& callbackObj);
void login();
void GetRealNameInfo();
void reportRoleInfo(const std::string& playerId, const std::string& level, const std::string& name,
                    const std::string& serverId, const std::string& serverName);
void jumpToForum();
void exitSDK();

}  // namespace VivoSDKHelper

namespace HuaWeiHMSSDKHelper {

void initSDK(const std::string& callbackObj);
void login();
void LogOut();
void checkUpdate();
void reportRoleInfo(const std::string& area, const std::string& level, const std::string& role,
                    const std::string& sociaty);
void gamePlayExtra();
void GetRealNameInfo();
void GetHuaWeiHMSUserInfo();
void exitSDK();

}  // namespace HuaWeiHMSSDKHelper

namespace TaviSDKHelper {

enum class Language { zh = 0, en = 1, vi = 5 };

void TestIsClean(const std::string& callbackObj);
void InitSDK(const std::string& callbackObj);
void Login();
void Logout();
void SetLanguage(Language language);
void UpdateRole(const std::string& areaId, const std::string& roleId, const std::string& roleName,
                const std::string& roleLevel);
void TutorialEnd();
void ShowDashboard();

}  // namespace TaviSDKHelper
}  // namespace r47
