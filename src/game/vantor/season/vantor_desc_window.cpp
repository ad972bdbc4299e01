/*
 * Shows one page of a list and slides to its neighbour when an arrow is clicked. Opening and both
 * arrows go through UpdatePage, which sets the index, arrows and dots before any motion starts;
 * the moving flag turns clicks away until the slide ends.
 */
#include "game/vantor/season/vantor_desc_window.h"

#include "engine/animation/tween.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(VantorDescWindow, WindowBase, Fields(obj_LeftBtn, obj_RightBtn, pagenodes, pages),
              Methods(OnClick_Left, OnClick_Right, OnClose));

void VantorDescWindow::OpenWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<VantorDescWindow>(PopUp)) {
        window->ShowUI();
    }
}

void VantorDescWindow::ShowUI() { UpdatePage(0, -1); }

void VantorDescWindow::OnClick_Left() {
    if (!moving) {
        UpdatePage(currendIn - 1, currendIn);
    }
}

void VantorDescWindow::OnClick_Right() {
    if (!moving) {
        UpdatePage(currendIn + 1, currendIn);
    }
}

Task<> VantorDescWindow::UpdatePage(int c, int p) {
    if (c < 0 || c >= pages.Count()) {
        co_return;
    }
    currendIn = c;
    obj_LeftBtn->SetActive(c != 0);
    obj_RightBtn->SetActive(c + 1 != pages.Count());
    pagenodes->Refresh(c, pages.Count());
    const Handle<Node>& page = pages[c];
    // Without another page to come from, the page is put in place at once and the others are
    // hidden, including any that an earlier slide left active off to the side.
    if (p < 0 || p >= pages.Count() || p == c) {
        for (const Handle<Node>& other : pages) {
            other->SetActive(other == page);
        }
        page->SetAnchoredPosition({0, 0});
        co_return;
    }
    moving = true;
    const Handle<Node>& old = pages[p];
    // Going back brings the page in from the left and sends the old one off to the right.
    const float side = c < p ? -1.0F : 1.0F;
    page->SetAnchoredPosition({side * page->LocalRect().width, 0});
    page->SetActive(true);
    // This move is not awaited; it lasts as long as the one below. Going forward at width 800, the
    // new page starts at 800 and the old one ends at -800.
    Tweens::AnchoredMove(old, {-side * old->LocalRect().width, 0}, SlideSeconds);
    const Handle<VantorDescWindow> self = this;
    co_await Tweens::AnchoredMove(page, {0, 0}, SlideSeconds);
    if (self) {
        moving = false;
    }
}

}  // namespace r47
