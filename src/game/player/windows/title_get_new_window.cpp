/*
 * Shows queued titles one at a time through Present, which brings a badge in and then lets Blink
 * pulse the hint until a tap. OnClose turns that tap into the next Present call, which flies the
 * old badge off and takes the next id, or finishes the window when the queue is empty. The flag
 * showing_ keeps a second run from starting, and showlabel_ marks the wait for the tap.
 */
#include "game/player/windows/title_get_new_window.h"

#include "engine/animation/tween.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/player/title_module.h"

namespace r47 {

R47_COMPONENT(TitleGetNewWindow, WindowBase, Fields(_clickText, module, effect, headpos),
              Optional(_curve), Methods(OnClose));

// Kept because the flight moves the badge away and it must return here for the next title.
void TitleGetNewWindow::OnAwake() { startpos_ = module->node()->LocalPosition(); }

void TitleGetNewWindow::ShowNewTitle(int titleid) {
    queue_id_.Add(titleid);
    // A run in progress will reach the new id by itself.
    if (showing_) {
        return;
    }
    showing_ = true;
    Present(false);
}

void TitleGetNewWindow::OnClose() {
    if (showlabel_) {
        showlabel_ = false;
        Present(true);
    }
}

Task<> TitleGetNewWindow::Present(bool leaving) {
    const Handle<Node> badge = module->node();
    if (leaving) {
        badge->SetLocalPosition(startpos_);
        badge->SetLocalScale(1);
        effect->SetLocalPosition(startpos_);
        effect->SetActive(true);
        const Vector3 target = headpos->LocalPosition();
        Tweens::LocalMove(effect, target, 0.6F)->SetEase(Ease::OutCubic);
        Tweens::LocalMove(badge, target, 0.6F)->SetEase(Ease::OutCubic);
        Tweens::Scale(badge, 0, 0.6F)->SetEase(Ease::OutBounce);
        // Longer than the 0.6 second tweens, so they are over before the positions and scale are
        // put back.
        co_await Wait::Seconds(0.8F, node());
        badge->SetLocalPosition(startpos_);
        badge->SetLocalScale(1);
        effect->SetLocalPosition(startpos_);
        effect->SetActive(false);
    } else {
        effect->SetActive(false);
    }
    if (queue_id_.IsEmpty()) {
        showing_ = false;
        FinishWindow();
        co_return;
    }
    module->SetTitle(queue_id_.RemoveFirst());
    badge->SetActive(true);
    // Time runs at double speed, so the curve's 0.4 takes about 0.2 seconds. The clamp makes the
    // last step land exactly on the curve's end.
    for (float t = 0;; t += 2 * Time::DeltaTime()) {
        badge->SetLocalScale(_curve.Evaluate(std::min(t, 0.4F)));
        if (t >= 0.4F) {
            break;
        }
        co_await Wait::NextFrame(node());
    }
    Blink();
}

Task<> TitleGetNewWindow::Blink() {
    showlabel_ = true;
    float x = 0;
    float direction = 1;
    while (showlabel_) {
        x += direction * 2 * Time::DeltaTime();
        // Back and forth between 0 and pi.
        if (x > std::numbers::pi_v<float>) {
            // Mirrors the overshoot: 3.2 becomes about 3.08 and x then falls. The sine thus stays
            // between 0 and 1, as an alpha needs.
            x = 2 * std::numbers::pi_v<float> - x;
            direction = -1;
        } else if (x < 0) {
            x = -x;
            direction = 1;
        }
        _clickText->SetAlpha(std::sin(x));
        co_await Wait::NextFrame(node());
    }
    _clickText->SetAlpha(0);
}

}  // namespace r47
