// The login scene: its music, and a fresh start of the login over no window of the game left
// behind. Others' steps on entering it come before this one, which starts the login.
#include "app/scene_director.h"
#include "catalog/audio_manager_extension.h"
#include "platform/login/login_manager.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

R47_SCENE_ENTER(Login, 50) {
    AudioManagerExtension::PlayBgm(AC_Audio::Items::login01);
    UIManager::Instance().FinishAllWindow();
    UIManager::Instance().ClearAllCachedWindow();
    Manager<LoginManager>().StartLogin();
    co_return;
}

R47_SCENE_EXIT(Login, 10) {
    UIManager::Instance().FinishAllWindow();
    co_return;
}

}  // namespace
}  // namespace r47
