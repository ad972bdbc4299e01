/*
 * Shows an invitation card whose two buttons appear once its opening animation is over. ShowData
 * stores the callbacks, fills the card and starts the animation, which WatchOpening then follows
 * frame by frame. Both buttons end in Answer, which runs the matching callback and closes the
 * window, but does nothing while isPlaying is set.
 */
#include "game/harem/windows/harem_invite_window.h"

#include "app/language_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(HaremInviteWindow, WindowBase,
              Fields(contentImg, titleImg, animation, nameTxt, reciveBtn, refuseBtn),
              Methods(Go, CloseWindow));

namespace {

constexpr std::string_view OpeningState = "open";

}  // namespace

void HaremInviteWindow::ShowData(std::string nameStr, Action<> onClick, Action<> onCancle,
                                 bool dance) {
    click = std::move(onClick);
    cancle = std::move(onCancle);
    isDance = dance;
    shown_ = true;
    for (const Handle<Label>& label : nameTxt) {
        // The name is a player's own text, so tags in it are shown as plain characters.
        label->SetRichText(false);
        label->SetText(nameStr);
    }
    SetImg();
    // The animation must be started before it is watched: WatchOpening stops waiting as soon as
    // the animator is in another state.
    animation->Play(OpeningState);
    WatchOpening();
}

void HaremInviteWindow::SetImg() {
    contentImg->SetSprite(UIUtils::GetIconByString(
        LanguageManager::ToLanguageAssetName(isDance ? "uieff_xin_02" : "uieff_xin_01")));
    titleImg->SetSprite(UIUtils::GetIconByString(LanguageManager::ToLanguageAssetName(
        isDance ? "uieff_zhezi_right_02" : "uieff_zhezi_right_01")));
}

// The buttons come once the card has opened. A window hidden meanwhile watches again when it
// comes back, so that its buttons do not stay away for good.
Task<> HaremInviteWindow::WatchOpening() {
    const Handle<HaremInviteWindow> self = this;
    isPlaying = true;
    reciveBtn->SetActive(false);
    refuseBtn->SetActive(false);
    // Each wait can outlive the window, so self is tested first on every pass; the tests after it
    // read the window's members. A normalized time of 1 is the end of the clip.
    while (self && self->IsActiveAndEnabled() && animation &&
           animation->CurrentState() == OpeningState && animation->NormalizedTime() < 1) {
        co_await Wait::NextFrame(Handle<Component>(self));
    }
    if (self && self->IsActiveAndEnabled()) {
        self->isPlaying = false;
        self->reciveBtn->SetActive(true);
        self->refuseBtn->SetActive(true);
    }
}

void HaremInviteWindow::Answer(const Action<>& answer) {
    if (isPlaying) {
        return;
    }
    if (answer) {
        answer();
    }
    FinishWindow();
}

void HaremInviteWindow::Go() { Answer(click); }

void HaremInviteWindow::CloseWindow() { Answer(cancle); }

void HaremInviteWindow::DoEnable() {
    isPlaying = true;
    // Before the first ShowData there is no opening to watch.
    if (shown_) {
        WatchOpening();
    }
}

void HaremInviteWindow::DoDisable() { isPlaying = false; }

}  // namespace r47
