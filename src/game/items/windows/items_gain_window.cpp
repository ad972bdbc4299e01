/*
 * Shows a popup of gained items, lets a tap close it, and can send the cells off one at a time.
 * ShowItems waits for the container to present the cells, keeps them in itemShowViews and only
 * then lets OnClose work. FlyOnbyOne empties that same list from its end, and the flight of the
 * cell at index 0 finishes the window. isClosed_ ends the text pulse.
 */
#include "game/items/windows/items_gain_window.h"

#include <cmath>
#include <numbers>

#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/items/item_show_view.h"

namespace r47 {

R47_COMPONENT(ItemsGainWindow, WindowBase, Fields(itemContainer, clickText),
              Optional(animationO, curve, normalTitleImg, extraTitleImg), Methods(OnClose));

namespace {

constexpr float FlyGap = 0.1F;
constexpr float FlownAlpha = 0.7F;

}  // namespace

void ItemsGainWindow::TextCurve::GetYbyX(float x) { Y = std::sin(x); }

Task<void> ItemsGainWindow::ShowItems(List<ItemConfigIdAndNumber> configIdAndNumber, bool extra) {
    isClosed_ = false;
    if (normalTitleImg) {
        normalTitleImg->SetActive(!extra);
    }
    if (extraTitleImg) {
        extraTitleImg->SetActive(extra);
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::wupin_tanchu);
    const Handle<ItemsGainWindow> self = this;
    itemContainer->Init();
    const List<Handle<ItemShowView>> cells = co_await itemContainer->Show(configIdAndNumber);
    // The window may have been destroyed during the wait, so the handle is tested before a member
    // is touched.
    if (!self) {
        co_return;
    }
    itemShowViews = cells;
    canCloseWindow_ = true;
    if (node()->ActiveInHierarchy()) {
        TextColor(this);
    }
}

Task<void> ItemsGainWindow::TextColor(Handle<ItemsGainWindow> window) {
    const auto sine = New<TextCurve>();
    // Over 0 to pi the sine runs 0, 1, 0, so the alpha doesn't go negative. The controller writes
    // Y into the shared curve and the loop reads it from there.
    CurveControler pulse({sine}, CurveControler::LoopMods::LoopBack, 0, std::numbers::pi_v<float>);
    while (window && !window->isClosed_) {
        pulse.Update(2 * Time::DeltaTime());
        window->clickText->SetAlpha(sine->Y);
        co_await Wait::NextFrame(window);
    }
}

void ItemsGainWindow::OnClose() {
    if (!isClosed_ && canCloseWindow_) {
        FinishWindow();
    }
}

Task<void> ItemsGainWindow::FlyOnbyOne() {
    for (const Handle<ItemShowView>& cell : itemShowViews) {
        cell->SetActive(false);
    }
    const Handle<ItemsGainWindow> self = this;
    while (self && !itemShowViews.IsEmpty()) {
        co_await Wait::Seconds(FlyGap, self);
        AnimationItemFly();
    }
}

void ItemsGainWindow::AnimationItemFly() {
    // Taken before the removal, so three cells fly with indices 2, 1 and 0.
    const int index = itemShowViews.Count() - 1;
    const Handle<ItemShowView> cell = itemShowViews.RemoveLast();
    cell->SetActive(true);
    cell->node()->SetParent(animationO ? animationO : node());
    cell->node()->SetLocalPosition({});
    // Multiplying keeps the parts' relative transparency: an alpha of 0.5 becomes 0.35, and 1
    // becomes 0.7.
    for (const Handle<Node>& part : cell->node()->Subtree(Search::Active)) {
        for (const Ref<Component>& component : part->Components()) {
            if (const auto graphic = component.As<Graphic>()) {
                graphic->SetAlpha(graphic->Alpha() * FlownAlpha);
            }
        }
    }
    ItemDispearAnimation(this, cell->node(), index);
}

Task<void> ItemsGainWindow::ItemDispearAnimation(Handle<ItemsGainWindow> window, Handle<Node> tran,
                                                 int index) {
    const auto scale = New<ItemGetCurveScala>(window->curve);
    const auto lift = New<ItemGetCurvePosy>();
    CurveControler run({scale, lift}, CurveControler::LoopMods::Once, 0, 1);
    // Read once, after the caller has placed the cell: each frame adds the curve's offset to this
    // fixed point, so offsets don't accumulate.
    const Vector3 start = tran->Position();
    while (window && tran && !run.IsLoopEnd) {
        run.Update(Time::DeltaTime());
        tran->SetLocalScale(scale->GetLastY());
        tran->SetPosition(start + Vector3(lift->GetPos().x, lift->GetPos().y, 0));
        co_await Wait::NextFrame(window);
    }
    // Index 0 is the last cell to leave, so its flight alone closes the window.
    if (window && index == 0) {
        window->FinishWindow();
    }
}

}  // namespace r47
