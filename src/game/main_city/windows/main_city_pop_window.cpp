/*
 * Shows one opener's group of feature buttons in a panel that scales up beside that opener and
 * scales down again to close. The opener decides the group: Open looks it up in popBtns, switches
 * the buttons, sizes and places the panel, then animates it. OpenByButton goes the other way, from
 * a button to its opener, and ends in Open. The node's own active flag is the open state that
 * these methods test, and currType remembers the opener last asked for.
 */
#include "game/main_city/windows/main_city_pop_window.h"

#include "engine/animation/ease.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/input/event_system.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/city/main_city_btn_unlock.h"
#include "game/main_city/windows/keep_clear.h"
#include "ui/framework/hub_entry.h"
#include "ui/unlock/ui_btn_unlock_utils.h"

namespace r47 {

R47_RECORD(MainCityPopBtnGroup, Fields(OpenBtn, ButtonsIn));
// popBtns and imgback are used without a null test, while keepClearOf may be left empty and
// KeepClear then does nothing.
R47_COMPONENT(MainCityPopWindow, Component, Fields(popBtns, imgback),
              Optional(offset, keepClearOf));

namespace {

constexpr float PopTime = 0.2F;
// Between the panel and a button that it keeps clear of, in the panel's units.
constexpr float ClearGap = 8;

}  // namespace

List<Handle<Node>> MainCityPopBtnGroup::ShowBtn() const {
    return HubEntry::Under(ButtonsIn).Select(
        [](const Handle<HubEntry>& entry) { return entry->node(); });
}

void MainCityPopWindow::Awake() { node()->SetActive(false); }

void MainCityPopWindow::KeepClear() {
    if (!keepClearOf || !keepClearOf->ActiveInHierarchy()) {
        return;
    }
    const Handle<Node> back = imgback->node();
    const Rect panel = Canvases::ScreenRect(back);
    // Screen height over the panel's own height gives the screen size of one panel unit, so the
    // gap scales with the canvas: a panel 122 units high that covers 244 on screen gets a gap of
    // 16.
    KeepLeftOf(back, keepClearOf, panel.height / back->Size().y * ClearGap);
}

Vector2 MainCityPopWindow::PanelSize(int shown) {
    // The size is reckoned for one cell more than the buttons shown. With 3 shown, count is 4,
    // which makes one row of 407 by 122; with 4 shown, count is 5, which makes two rows of 407 by
    // 213.
    const int count = shown + 1;
    const int rows = (count + 3) / 4;
    return {static_cast<float>(std::min(count * 102, 407)),
            static_cast<float>(rows * 80 + (rows + 1) * 11 + 20)};
}

const MainCityPopBtnGroup* MainCityPopWindow::GroupOf(const Handle<Node>& opener) const {
    for (const MainCityPopBtnGroup& group : popBtns) {
        if (group.OpenBtn == opener) {
            return &group;
        }
    }
    // The pointer found above leads into popBtns, so it holds only until that list changes.
    return nullptr;
}

bool MainCityPopWindow::CheckBtnIsEnable(const Handle<Node>& btn) {
    if (const Handle<MainCityBtnState> state = btn->GetComponent<MainCityBtnState>()) {
        const Ref<CityBtnUnlockDefine> row = state->Define();
        // An entry without a table row depends on its own open state alone; a button without a
        // MainCityBtnState counts as enabled.
        return state->IsActiveOpen() && (!row || UIBtnUnlockUtils::IsUnlock(row));
    }
    return true;
}

void MainCityPopWindow::SetBtnActive(const MainCityPopBtnGroup& group) {
    for (const Handle<Node>& btn : group.ShowBtn()) {
        btn->SetActive(CheckBtnIsEnable(btn));
    }
}

void MainCityPopWindow::ShowOpenBtn() {
    for (const MainCityPopBtnGroup& group : popBtns) {
        bool any = false;
        for (const Handle<Node>& btn : group.ShowBtn()) {
            any = any || CheckBtnIsEnable(btn);
        }
        group.OpenBtn->SetActive(any);
    }
}

bool MainCityPopWindow::isOpened(const Handle<Node>& obj) const {
    const MainCityPopBtnGroup* group = GroupOf(currType);
    return group && group->ContainBtn(obj);
}

bool MainCityPopWindow::IsChildOfTrigger(const Handle<Node>& tran) const {
    for (const MainCityPopBtnGroup& group : popBtns) {
        if (tran == group.OpenBtn || tran->IsChildOf(group.OpenBtn)) {
            return true;
        }
    }
    return false;
}

Task<> MainCityPopWindow::Open(Handle<Node> type) {
    // A second press on the same opener closes the panel. Hide leaves currType as it is, so the
    // active flag has to be asked too.
    if (currType == type && node()->ActiveSelf()) {
        co_await Hide();
        co_return;
    }
    currType = type;
    const MainCityPopBtnGroup* found = GroupOf(type);
    if (!found) {
        Log::Error("{0} dose not find in poplist!", type ? type->name : "");
        co_return;
    }
    for (const MainCityPopBtnGroup& group : popBtns) {
        for (const Handle<Node>& btn : group.ShowBtn()) {
            btn->SetActive(&group == found);
        }
    }
    SetBtnActive(*found);
    int shown = 0;
    for (const Handle<Node>& btn : found->ShowBtn()) {
        // The button's own flag is counted because the panel above it may still be inactive here.
        shown += btn->ActiveSelf() ? 1 : 0;
    }
    Log::Info("{0} {1}", type->name, shown + 1);
    if (shown == 0) {
        Log::Error("显示按钮数量为0，请检查数据:{0}", type->name);
        node()->SetActive(false);
        co_return;
    }
    const Handle<Node> back = imgback->node();
    back->SetSizeDelta(PanelSize(shown));
    // KeepClear measures the panel on screen, so it needs full scale, the final size and place,
    // and an active node. Only after that is the scale set to 0 for the opening animation.
    back->SetLocalScale(1);
    back->SetPosition(type->Position() + offset);
    node()->SetActive(true);
    KeepClear();
    back->SetLocalScale(0);
    co_await Tweens::Scale(back, 1, PopTime)->SetEase(Ease::OutBack);
}

Task<> MainCityPopWindow::OpenByButton(Handle<Node> btn) {
    const MainCityPopBtnGroup* group = nullptr;
    for (const MainCityPopBtnGroup& each : popBtns) {
        if (each.ContainBtn(btn)) {
            group = &each;
            break;
        }
    }
    if (!group) {
        Log::Error("can't find btn like {0}", btn ? btn->name : "");
        co_return;
    }
    // The opener is copied out before the waits, so nothing after them relies on the pointer into
    // popBtns.
    const Handle<Node> opener = group->OpenBtn;
    co_await Wait::NextFrame(this);
    opener->SetActive(true);
    if (opener == currType && node()->ActiveSelf()) {
        co_await Wait::NextFrame(this);
        btn->SetActive(true);
        Log::Info("popWindow already opened!");
        co_return;
    }
    co_await Open(opener);
    // Open shows only the enabled buttons of the group, so the requested one is switched on after
    // it.
    btn->SetActive(true);
}

Task<> MainCityPopWindow::Close() {
    if (node()->ActiveSelf()) {
        co_await Hide();
    }
}

Task<> MainCityPopWindow::Hide() {
    if (!node()->ActiveSelf()) {
        co_return;
    }
    co_await Tweens::Scale(imgback->node(), 0, PopTime)->SetEase(Ease::InBack);
    // Switched off only once the shrinking has ended, or the animation would not be seen.
    node()->SetActive(false);
}

void MainCityPopWindow::OnPointerClick(const PointerEvent& eventData) {
    for (const PointerHit& hit : EventSystem::RaycastAll(eventData.position)) {
        if (!hit.node || hit.node == node() || !hit.node->GetComponent<Button>()) {
            continue;
        }
        if (IsChildOfTrigger(hit.node)) {
            // A click on an opener is passed on and the panel is not hidden here: Open then either
            // switches groups or closes it. Other buttons under the pointer are skipped and do not
            // receive the click.
            EventSystem::Send(hit.node, PointerAction::Click, eventData);
            return;
        }
    }
    Hide();
}

}  // namespace r47
