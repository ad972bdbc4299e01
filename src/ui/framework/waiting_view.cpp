/*
 * Shows or hides the waiting view as the game server's state and its unanswered messages change.
 * The handlers added by WatchConnection turn each event into a Set on the canvas root's view, with
 * one bit for each reason to wait. The view stays active while a bit is set, and its fade and spin
 * both run off the time since it was last enabled.
 */
#include "ui/framework/waiting_view.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "net/message_hub.h"
#include "net/server_connector.h"
#include "texts/ui.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using WaitType = WaitingView::WaitType;

constexpr float FadeInStart = 0.4F;
constexpr float FadeInEnd = 0.7F;
constexpr float SpinDegreesPerSecond = 300;

// The root is looked up at each call, so the handlers may be added before there is one; an event
// that comes without a root is dropped.
void SetOnRoot(WaitType waitType, bool open, std::string info = "") {
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->waitingView->Set(waitType, open, std::move(info));
    }
}

// Three states share the Network bit, so going from Connecting to InVerification only swaps the
// text, and one closing call ends them all.
void OnServerStateChanged(ServerState state) {
    switch (state) {
    case ServerState::Connecting:
        return SetOnRoot(WaitType::Network, true, Localized(Texts::Connecting));
    case ServerState::InVerification:
        return SetOnRoot(WaitType::Network, true, Localized(Texts::Verifying));
    case ServerState::WaitForReconnect:
        return SetOnRoot(WaitType::Network, true, Localized(Texts::Reconnecting));
    case ServerState::Idle:
    case ServerState::Verified:
        return SetOnRoot(WaitType::Network, false);
    }
}

void SetMessageWaitingState(bool isWaiting) { SetOnRoot(WaitType::Message, isWaiting); }

void MessageTimeout(const Ref<MessagePromise>& promise) {
    if (AppSettings::Value().ShowMsgTimeoutTips) {
        UIUtils::SimpleTips(Localized(Texts::ReplyTimedOut,
                                      MessageHub::MsgIdToString(promise->SendMsgId),
                                      MessageHub::MsgIdToString(promise->ExpectedMsgId)));
    }
}

}  // namespace

R47_COMPONENT(WaitingView, Component, Fields(WaitingTxt, looks, spinner));

void WaitingView::WatchConnection() {
    ServerConnector::GameSvrMsgSender().OnWaitingState.Add(SetMessageWaitingState);
    ServerConnector::GameSvrMsgSender().OnMsgTimeout.Add(MessageTimeout);
    ServerConnector::GameSvrConnector().OnServerStateChanged.Add(OnServerStateChanged);
}

// With Message (1) and Network (8) open the mask is 9; closing Message leaves 8, so the view stays
// up. A reason is not counted: opened twice, it is gone after one close.
void WaitingView::Set(WaitType waitType, bool open, std::string info) {
    const int bit = static_cast<int>(waitType);
    WaitingTxt->SetText(std::move(info));
    isWaiting_ = open ? isWaiting_ | bit : isWaiting_ & ~bit;
    SetActive(isWaiting_ != 0);
}

void WaitingView::OnEnable() {
    shownFor_ = 0;
    looks->SetAlpha(0);
}

void WaitingView::Update() {
    // Unscaled, so that the view goes on fading in and turning when the game's time is slowed or
    // stopped. At 0.55 seconds the alpha is 0.5.
    shownFor_ += Time::UnscaledDeltaTime();
    looks->SetAlpha(InverseLerp(FadeInStart, FadeInEnd, shownFor_));
    spinner->SetLocalEulerAngles({0, 0, -shownFor_ * SpinDegreesPerSecond});
}

}  // namespace r47
