// The login scene: its music, and a fresh start of the login over no window of the game left
// behind. Others' steps on entering it come before this one, which starts the login.
#include "app/game_document.h"
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "net/server_connector.h"
#include "platform/login/login_manager.h"
#include "platform/login/login_windows.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Whether a lord's session goes on that no sign-out has ended: the connection is not idle, or the
// managers hold a lord's profile.
bool SessionLeft() {
    const EntryHooks& hooks = EntryHooks::Value();
    return (ServerConnector::IsInited() &&
            ServerConnector::GameSvrConnector().serverState() != ServerState::Idle) ||
           (hooks.HasPlayerData && hooks.HasPlayerData());
}

// A sign-out closes the connection and makes the managers anew before it enters the sign-in. A
// battle or a scene that the developers' console entered from the sign-in comes back to it without
// one, and the connection may have signed a lord in meanwhile: his session ends here as a sign-out
// ends it, so that the next login starts from empty managers. The connection goes first, so that
// no message of the lord who was left reaches the new ones.
R47_SCENE_ENTER(Login, 5) {
    if (!SessionLeft()) {
        co_return;
    }
    Log::Info("The sign-in ends the session that no sign-out ended");
    if (ServerConnector::IsInited()) {
        co_await ServerConnector::GameSvrConnector().Close();
    }
    GameDocument::Init();
}

R47_SCENE_ENTER(Login, 50) {
    AudioManagerExtension::PlayBgm(AC_Audio::Items::login01);
    UIManager::Instance().FinishAllWindow();
    UIManager::Instance().ClearAllCachedWindow();
    // The sign-in's windows come from one bundle: damaged, it would leave nothing to sign in with.
    // At the start its failure ends the start with the one notice that names it.
    co_await AssetBundleManager::CheckAssetBundleAsync(
        AC_UI::Container()->GetBundleName(TypeName(typeid(LoginWindow))));
    Manager<LoginManager>().StartLogin();
    co_return;
}

R47_SCENE_EXIT(Login, 10) {
    UIManager::Instance().FinishAllWindow();
    co_return;
}

}  // namespace
}  // namespace r47
