/*
 * Keeps one event icon above its spot in the city and opens its event on a tap. FastHorseManager
 * hands out the slot through Show or takes it away through Park, and LateUpdate then moves the
 * icon along with the city camera.
 */
#include "game/fast_horse/windows/fast_horse_event_bind.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/tip_ui.h"
#include "game/fast_horse/fast_horse_manager.h"
#include "game/fast_horse/windows/fast_horse_event_window.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

R47_COMPONENT(FastHorseEventBind, Component, Fields(Icon), Methods(OnClick));

void FastHorseEventBind::Awake() { Park(); }

// The city's window may have come before its layer of icons: they show what waits as they come.
void FastHorseEventBind::Start() {
    if (const Handle<FastHorseManager> horses = FindManager<FastHorseManager>()) {
        horses->OnShowEventView();
    }
}

void FastHorseEventBind::Park() {
    // The value 100 lies beyond the seven slots, so the range checks in OnClick, LateUpdate and
    // Place all turn a parked icon away.
    index_ = Parked;
    Icon->SetActive(false);
}

void FastHorseEventBind::Show(int slot, bool withEvent) {
    // Slot and visibility are set before Place, which reads both.
    index_ = slot;
    Icon->SetActive(withEvent);
    if (withEvent) {
        Place();
    }
}

void FastHorseEventBind::OnClick() {
    const Handle<FastHorseManager> horses = FindManager<FastHorseManager>();
    if (!horses || !horses->fastHorseEvent || index_ < 0 ||
        index_ >= horses->inshowEvents.Count()) {
        return;
    }
    FastHorseEventWindow::OpenWindow(static_cast<int>(horses->inshowEvents[index_]));
}

void FastHorseEventBind::LateUpdate() {
    const Handle<FastHorseManager> horses = FindManager<FastHorseManager>();
    if (!horses) {
        return;
    }
    if (index_ < horses->inshowEvents.Count()) {
        Place();
    }
    // Stands outside the slot check so that parked icons ask too. Before the first push all of
    // them are parked, and the request would otherwise never leave from here.
    horses->TryAskData();
}

void FastHorseEventBind::Place() {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!scene || !scene->mCityCamera || !root || !root->UICamera || index_ < 0 ||
        index_ >= scene->fastHorseList.Count() || !scene->fastHorseList[index_]) {
        return;
    }
    const Vector3 screen =
        scene->mCityCamera->WorldToScreenPoint(scene->fastHorseList[index_]->Position());
    // The city camera's point is carried over to the interface camera at depth 1. The node's own z
    // is then put back, so that only its place across the screen changes.
    Vector3 world = root->UICamera->ScreenToWorldPoint({screen.x, screen.y, 1});
    world.z = node()->Position().z;
    node()->SetPosition(world);
    // Hiding goes through the group's alpha and not through Icon, whose active state records that
    // an event waits and is read here each time. An invisible group could still catch taps, so its
    // raycasts are switched off with it.
    const bool under = Icon->ActiveSelf() && UnderCityWindow(Canvases::ScreenRect(node()));
    if (under != underWindow_) {
        underWindow_ = under;
        const Handle<CanvasGroup> group = node()->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(under ? 0 : 1);
        group->blocksRaycasts = !under;
    }
}

}  // namespace r47
