/*
 * Carries a window through opening, hiding, dimming and destruction, with winStatus and dimmed_
 * recording where it stands. Hiding switches off the node, while dimming disables only the
 * component and leaves the window drawn. Either way OnEnable and OnDisable do the common work and
 * call the subclass's hooks. They also end whileShown_, the owner of what keeps the window
 * current, except when it is only being dimmed.
 */
#include "ui/framework/window_base.h"

#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/input/event_system.h"
#include "engine/scene/wait.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_touch_effect.h"
#include "ui/utils/motion.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_ENUM(WindowStatus, Start, Active, End, Hide, Destroyed);
R47_ENUM(UICacheType, LRU, Fixed, NoCache);
R47_ENUM(GUIAnimType, None, PunchScale, OutBounce, alphainout, alphain, linedownback, scaleoutback,
         LeftInRightOut, RightInLeftOut, LeftIn, RightIn, LeftInLeftOut, RightInRightOut);

R47_COMPONENT(WindowBase, Component, Fields(windowAnimType, CacheType),
              Optional(mainRoot, maskLayer), Methods(WinName, FinishWindow));
R47_COMPONENT(MaskWindow, WindowBase);

std::string WindowBase::WinName() const { return TypeName(typeid(*this)); }

void WindowBase::FinishWindow() {
    winStatus = WindowStatus::End;
    UIManager::Instance().OnBackPressed();
}

bool WindowBase::TakesEveryPressOf(int fingerId) {
    const Handle<Node> under = EventSystem::UIUnderPointer(fingerId);
    const Handle<WindowBase> window = under ? under->GetComponentInParent<WindowBase>() : nullptr;
    return window && window->TakesEveryPress();
}

// A dimmed window already has the status Hide, so the exchange alone would skip it and leave it
// drawn; its node is switched off instead.
void WindowBase::HideWindow() {
    if (dimmed_) {
        LeaveSight();
    } else if (std::exchange(winStatus, WindowStatus::Hide) != WindowStatus::Hide) {
        SetActive(false);
    }
}

void WindowBase::LeaveSight() {
    if (node()->ActiveSelf()) {
        SetActive(false);
        DoDimmedSight(false);
    }
}

void WindowBase::ComeIntoSight() {
    if (!node()->ActiveSelf()) {
        SetActive(true);
        DoDimmedSight(true);
    }
}

void WindowBase::DimWindow() {
    if (std::exchange(winStatus, WindowStatus::Hide) != WindowStatus::Hide) {
        // Set before the component is disabled, because OnDisable reads it to keep whileShown_
        // alive.
        dimmed_ = true;
        SetEnabled(false);
    }
}

void WindowBase::RestoreWindow() {
    if (std::exchange(dimmed_, false)) {
        // Seen all along under the box, it is only enabled again, and does not open again with a
        // bounce: its parts stayed in sight with it, and what it draws is drawn as it was.
        seenAllAlong_ = node()->ActiveSelf();
        // If its node was switched off meanwhile, the component is enabled first, and the
        // SetActive below then brings the window back like an ordinary opening, bounce included.
        if (!seenAllAlong_) {
            SetEnabled(true);
        }
    }
    if (seenAllAlong_) {
        SetEnabled(true);
    } else {
        SetActive(true);
    }
    seenAllAlong_ = false;
}

Handle<Object> WindowBase::WhileShown() {
    if (!whileShown_) {
        whileShown_ = New<Object>();
        // Asked for after destruction, the owner comes back already ended, so that nothing tied to
        // it lives on.
        if (winStatus == WindowStatus::Destroyed) {
            whileShown_->MarkDestroyed();
        }
    }
    return whileShown_;
}

void WindowBase::EndWhileShown() {
    if (const Ref<Object> ended = std::exchange(whileShown_, nullptr)) {
        ended->MarkDestroyed();
    }
}

// Waits at least one frame before it looks, so it may be called from DoEnable, when isOnStack_ is
// not yet set. A changed closings_ ends the wait even if the window is back on the stack by the
// next check.
Task<> WindowBase::Closed() {
    const int closings = closings_;
    do {
        co_await Wait::NextFrame();
    } while (isOnStack_ && closings == closings_);
}

void WindowBase::CloseTipsItem() {
    UIUtils::StopTips();
    UIUtils::StopItemTips();
}

void WindowBase::CloseTouchEffect() {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (root && root->TouchEffect) {
        root->TouchEffect->HideEffect();
    }
}

void WindowBase::Awake() {
    if (!mainRoot) {
        mainRoot = node()->FindDescendant("mainRoot", Search::Active);
    }
    if (!maskLayer) {
        maskLayer = node()->FindDescendant("maskLayer", Search::Active);
    }
    canvas = node()->GetOrAddComponent<Canvas>();
    // Comes last, so that a subclass finds mainRoot, maskLayer and canvas already looked up.
    OnAwake();
}

void WindowBase::OnEnable() {
    CloseTipsItem();
    winStatus = WindowStatus::Active;
    // Done before DoEnable, so that what it subscribes gets a new owner and not the one left from
    // the last showing.
    EndWhileShown();
    DoEnable();
    if (windowAnimType != GUIAnimType::None && mainRoot && !seenAllAlong_) {
        Tweens::Kill(mainRoot);
        UIUtils::OutBounce(mainRoot);
    }
}

void WindowBase::OnDisable() {
    DoDisable();
    // Dimmed, it is still drawn and keeps what it shows current.
    if (!dimmed_) {
        EndWhileShown();
    }
}

void WindowBase::OnDestroy() {
    winStatus = WindowStatus::Destroyed;
    isOnStack_ = false;
    EndWhileShown();
}

void MaskWindow::Open() {
    if (const Handle<MaskWindow>& instance = AppState<Handle<MaskWindow>>()) {
        instance->SetActive(true);
    }
}

void MaskWindow::Hide() {
    if (const Handle<MaskWindow>& instance = AppState<Handle<MaskWindow>>()) {
        instance->SetActive(false);
    }
}

void MaskWindow::OnAwake() { AppState<Handle<MaskWindow>>() = this; }

}  // namespace r47
