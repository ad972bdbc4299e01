// A war chapter that the server still runs opens again once the city stands after a login.
#include "app/scene_director.h"
#include "engine/scene/wait.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/warboard.h"
#include "game/warboard/gods_war_manager.h"

namespace r47 {
namespace {

// The city's scene opens its own window as it starts, over whatever was opened before: the board
// waits for it.
Task<> ReopenRunningBoard() {
    const Handle<GodsWarManager> chapters = FindManager<GodsWarManager>();
    if (!chapters || !chapters->NeedReconnect()) {
        co_return;
    }
    co_await Wait::Until(Unowned([] { return static_cast<bool>(MyCityUIInterface::Instance()); }));
    co_await Wait::NextFrame();
    if (const Handle<GodsWarManager> now = FindManager<GodsWarManager>();
        now && now->NeedReconnect() && SceneDirector::Instance().IsInCityScene()) {
        UIUtils::ReconnectToGodsWarMapWindow(now->ReconnectData->insId);
    }
}

// Started, not awaited: the city's scene comes up meanwhile.
R47_SCENE_ENTER(MyCity, 30) {
    ReopenRunningBoard();
    co_return;
}

}  // namespace
}  // namespace r47
