// The screens of the sign-in, over the title picture.
#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"
#include "tests/support/client/client_test.h"

namespace r47 {
namespace {

struct LoginScreen : ClientTest {};

// The title's lettering stands above the sign-in window, where the window's top cut it off, on a
// wide screen and an old one as on one of 16:9.
TEST_F(LoginScreen, TheTitleStandsClearAboveTheSignInWindow) {
    for (const Vector2Int& size : {Vector2Int(1280, 720), Vector2Int(2340, 1080),
                                   Vector2Int(1024, 768), Vector2Int(960, 540)}) {
        Pilot::Resize(size);
        Pilot::Step(3);
        const Rect title = Canvases::ScreenRect(Pilot::Expect("LoadingScreen/logo"));
        const Rect window = Canvases::ScreenRect(Pilot::Expect("LoginWindow/mainRoot"));
        // Counted from the bottom of the screen.
        EXPECT_GE(title.y, window.y + window.height - 0.5F) << size.x << "x" << size.y;
        EXPECT_LE(title.y + title.height, static_cast<float>(Screen::Size().y) + 0.5F);
    }
}

}  // namespace
}  // namespace r47
