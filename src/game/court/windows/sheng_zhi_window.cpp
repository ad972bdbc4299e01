/*
 * Shows the edict and closes the window by itself after ShowSeconds, unless the player has already
 * left it through OnOk, which opens the palace court.
 */
#include "game/court/windows/sheng_zhi_window.h"

#include "app/scene_director.h"
#include "engine/scene/wait.h"
#include "game/court/windows/official_rows.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_COMPONENT(ShengZhiWindow, WindowBase, Fields(obj), Methods(OnOk));

void ShengZhiWindow::ShowShengzhi() {
    obj->ShowShengzhi();
    CloseLater();
}

Task<> ShengZhiWindow::CloseLater() {
    const Handle<ShengZhiWindow> self = this;
    co_await Wait::Seconds(ShowSeconds, self->node());
    if (self && self->IsOnStack()) {
        self->FinishWindow();
    }
}

void ShengZhiWindow::OnOk() {
    OpenPalaceCourtByName();
    FinishWindow();
}

Task<> OpenPalaceCourtByName() {
    SceneDirector& director = SceneDirector::Instance();
    if (!SceneDirector::IsCityScene(director.CurrentScene())) {
        // Awaited so that the court window opens in the city and not in the scene being left.
        co_await director.EnterScene(SceneDirector::SceneId::MyCity, true);
    }
    UIManager::Instance().OpenWindowByStrAndParam("OfficialPartyWindow");
}

}  // namespace r47
