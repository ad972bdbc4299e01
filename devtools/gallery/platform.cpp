/*
 * Shows the windows for signing in, choosing a server, registering and binding an account. The
 * binding windows are shown from the City state and the others from Started. The server screens
 * are reached by signing in with SignInAsDemo and tapping onwards, as each tap needs the screen
 * that the one before it brings up; most other windows are opened directly through Windows().
 */
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "platform/login/create_role_window.h"
#include "platform/login/login_manager.h"
#include "platform/login/login_windows.h"
#include "platform/login/register_windows.h"
#include "platform/login/server_window.h"
#include "platform/protection/anti_addict_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

UIManager& Windows() { return UIManager::Instance(); }

// Signs in as the sample account, as far as the server screen with its list fetched.
void SignInAsDemo() {
    Manager<LoginManager>().SetOrvLoginUserInput({"demo", "demo"});
    // The server list comes some time after the input is set, so this waits for it. The notice
    // board is then expected, because callers tap its button next.
    Pilot::WaitUntil([] { return Manager<LoginManager>().server() != nullptr; }, "the server list");
    Pilot::Expect("NoticeBoardWindow");
}

}  // namespace

R47_GALLERY_IN(Started, AntiAddictWindow) { Windows().OpenWindow<AntiAddictWindow>(); }

// Opens nothing: the Started state is expected to bring up the login window by itself.
R47_GALLERY_IN(Started, LoginWindow) { Pilot::Expect("LoginWindow/accountInput"); }

R47_GALLERY_IN(Started, ServerWindow) {
    SignInAsDemo();
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
}

R47_GALLERY_IN(Started, ServerWindow_Terms) {
    SignInAsDemo();
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("\"Terms\"");
}

R47_GALLERY_IN(Started, NoticeBoardWindow) { SignInAsDemo(); }

R47_GALLERY_IN(Started, ServerListView) {
    SignInAsDemo();
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("\"Servers\"");
    Pilot::Tap("ServerListView/\"All servers\"");
}

R47_GALLERY_IN(Started, CreateRoleWindow) { Windows().OpenWindow<CreateRoleWindow>(); }

R47_GALLERY_IN(Started, RegisterView) {
    if (const auto view = Windows().OpenWindow<RegisterView>()) {
        // True shows the form for registering, false the one for retrieving an account, as the
        // next entry does.
        view->ShowData(true);
    }
}

R47_GALLERY_IN(Started, RegisterView_Retrieve) {
    if (const auto view = Windows().OpenWindow<RegisterView>()) {
        view->ShowData(false);
        // Started after ShowData, so that the count runs on the form already chosen.
        view->StartCountDown();
    }
}

R47_GALLERY_IN(City, BindAcountWindow) {
    if (const auto window = Windows().OpenWindow<BindAcountWindow>()) {
        window->ShowBind();
    }
}

R47_GALLERY_IN(Started, FirebaseLoginWindow) { Windows().OpenWindow<FirebaseLoginWindow>(); }
R47_GALLERY_IN(Started, KoreanLoginWindow) { Windows().OpenWindow<KoreanLoginWindow>(); }
R47_GALLERY_IN(Started, CommonLoginWindow) {
    Windows().OpenWindow<CommonLoginWindow>({.loadMaskLayer = false});
}
R47_GALLERY_IN(Started, AdminLoginWindow) { Windows().OpenWindow<AdminLoginWindow>(); }
R47_GALLERY_IN(City, FirebaseBindWindow) { Windows().OpenWindow<FirebaseBindWindow>(); }
R47_GALLERY_IN(City, KoreaBindWindow) { Windows().OpenWindow<KoreaBindWindow>(); }

}  // namespace r47
