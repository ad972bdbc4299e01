/*
 * Shows the bowl's panel, counts down to its end and sends the player's fill or collect request. A
 * panel waits in tempMes_ until Update takes it into mes and redraws the page. A click to collect
 * blocks the gold counter and arms onPotGainBack_; the next panel starts the spark, and its
 * landing releases the counter. Leaving the page at any point between the click and the landing
 * must release the counter too.
 */
#include "game/activity/windows/pots_view.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/city/my_city_res_view.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "texts/activity.h"
#include "texts/heroes.h"
#include "texts/ui_utils.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/items.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(PotsView, Component,
              Fields(GoldResVirew, Num1Txt, Num2Txt, CanGainNumTxt, TimeTxt, ButtonName, VipText,
                     PotNumText, CanPotObjs, CanGainObjs, ActiveNotOpenObjs, ActiveOpenObjs,
                     AnimationStartPos, TailEffct, XDis, YDis, AnimatioTime),
              Methods(OnBtnClick));

namespace {

// The item id of gold, used for the counter and for the amount held.
constexpr int Gold = 10;
// The end time of a bowl that does not close.
constexpr std::int64_t NoEnd = -1;

void ShowAll(const List<Handle<Node>>& nodes, bool shown) {
    for (const Handle<Node>& node : nodes) {
        node->SetActive(shown);
    }
}

}  // namespace

Task<bool> PotsView::WaitForShow() {
    // Disarms the spark, so that the panel fetched on opening is not taken for the answer to a
    // collection.
    onPotGainBack_ = nullptr;
    const Ref<wire::SC_GemBoxPanel> reply = co_await Manager<ActivityManager>().AskPots(this);
    if (!reply) {
        Refresh(nullptr);
        co_return false;
    }
    OnPanelMes(reply);
    co_return true;
}

// The spark plays for the panel that answers a collection, and for no later one.
void PotsView::OnPanelMes(const Ref<wire::SC_GemBoxPanel>& panelMes) {
    // Drawn by the next Update; of several panels within one frame only the last is drawn.
    tempMes_ = panelMes;
    TailEffct->SetActive(false);
    // Emptied before the call, so one click starts one spark.
    if (const Action<> spark = std::exchange(onPotGainBack_, nullptr)) {
        spark();
    }
}

void PotsView::OnEnable() {
    Listen(ServerConnector::MsgDispatcher().onSC_GemBoxPanel, &PotsView::OnPanelMes);
    GoldResVirew->Init(Gold);
    TailEffct->SetActive(false);
}

// Left before its spark landed: the counter shows the gold as it is.
void PotsView::OnDisable() {
    // An armed spark counts as well as a flying one, since the counter is blocked from the click
    // on.
    if (tailEffctPlaying_ || onPotGainBack_) {
        tailEffctPlaying_ = false;
        onPotGainBack_ = nullptr;
        GoldResVirew->RemoveBlockAndShow();
    }
}

void PotsView::Update() {
    // The new panel goes first, so the countdown below already uses its end time.
    if (tempMes_) {
        mes = std::exchange(tempMes_, nullptr);
        Refresh(mes);
    }
    UpdateCountDown();
    MoveSpark();
}

void PotsView::UpdateCountDown() {
    if (!mes || !activeTimeCountDown_) {
        return;
    }
    // Milliseconds become whole seconds, so 90,500 left give 90, and a time already past is cut to
    // 0. NoEnd comes out as 0 too, which is why IsOpen and the countdown's callback test for it
    // separately.
    const std::int64_t left =
        (mes->endTime - ServerConnector::GameSvrTime().ClientTimeMillisecond()) / 1000;
    activeTimeCountDown_->SetValue(static_cast<int>(std::max<std::int64_t>(left, 0)));
}

void PotsView::CloseLook() {
    ShowAll(ActiveNotOpenObjs, true);
    ShowAll(ActiveOpenObjs, false);
}

// Open needs a panel, time left or no end, and a state of Fill or Collect.
bool PotsView::IsOpen() const {
    return mes &&
           (mes->endTime == NoEnd || (activeTimeCountDown_ && activeTimeCountDown_->Value() > 0)) &&
           (mes->isGemBox == Fill || mes->isGemBox == Collect);
}

void PotsView::Refresh(const Ref<wire::SC_GemBoxPanel>& panelMes) {
    if (!panelMes) {
        CloseLook();
        return;
    }
    // A new property for each panel, whose callback captures that same panel.
    activeTimeCountDown_ = New<BindableProperty<int>>();
    // UpdateCountDown gives no value below 0, so a panel that is already over still steps from -1
    // to 0.
    activeTimeCountDown_->SetValue(-1);
    activeTimeCountDown_->OnValueChanged.Add(this, [this, panelMes](int old, int now) {
        if (panelMes->endTime == NoEnd) {
            TimeTxt->SetText(Localized(Texts::BowlForever));
            TimeTxt->node()->Parent()->SetActive(false);
            return;
        }
        TimeTxt->SetText(UIUtils::ToTimespanFormatStr(now, false));
        if (old != 0 && now == 0) {
            CloseLook();
        }
    });
    // The order matters: UpdateCountDown reads mes, and IsOpen below reads the countdown.
    mes = panelMes;
    UpdateCountDown();
    // Writes the time text for the current value even if no further change follows.
    activeTimeCountDown_->invokeThisValue();
    const bool open = IsOpen();
    ShowAll(ActiveNotOpenObjs, !open);
    ShowAll(ActiveOpenObjs, open);
    // These two groups follow the state alone, whatever time is left.
    ShowAll(CanPotObjs, panelMes->isGemBox == Fill);
    ShowAll(CanGainObjs, panelMes->isGemBox == Collect);
    Num1Txt->SetText(ToString(panelMes->baseGold));
    Num2Txt->SetText(ToString(panelMes->minGold));
    CanGainNumTxt->SetText(ToString(panelMes->currGold));
    if (panelMes->isGemBox == Fill) {
        ButtonName->SetText(Localized(Texts::BowlFill));
    } else if (panelMes->isGemBox == Collect) {
        ButtonName->SetText(Localized(Texts::BowlCollect));
    } else {
        // Neither Fill nor Collect: with a VIP limit the button still reads as filling, without
        // one it reads as locked.
        ButtonName->SetText(
            Localized(panelMes->limtVip != 0 ? Texts::BowlFill : Texts::WindowLockedInBuild));
    }
    if (const auto effect = ButtonName->node()->Parent()->GetComponent<ButtonEffect>()) {
        effect->SetStatus(!open, !open);
    }
    VipText->SetText(Format(Localized(Texts::BowlVip), panelMes->limtVip));
    VipText->node()->Parent()->SetActive(panelMes->limtVip != 0);
    PotNumText->SetText(Format(Localized(Texts::BowlCount), panelMes->currNum, panelMes->maxNum));
    TimeTxt->node()->Parent()->SetActive(
        panelMes->endTime != NoEnd &&
        (panelMes->isGemBox == Fill || panelMes->isGemBox == Collect));
}

void PotsView::OnBtnClick() {
    if (!IsOpen()) {
        return;
    }
    // Filling needs baseGold in hand: with 500 held and 600 asked, a tip is shown and no request
    // goes out.
    if (mes->isGemBox == Fill && UIUtils::GetItemNumByConfigId(Gold) < mes->baseGold) {
        UIUtils::SimpleTips(Localized(Texts::BowlNoGold));
        return;
    }
    // Holds for filling as well as collecting, so no second request starts while a spark is in the
    // air.
    if (tailEffctPlaying_) {
        UIUtils::SimpleTips(Localized(Texts::HeroStillLevelling));
        return;
    }
    const bool collect = mes->isGemBox == Collect;
    if (collect) {
        // Blocked before the request, so the counter does not show the new gold until the spark
        // lands.
        GoldResVirew->Block();
        onPotGainBack_ = {this, &PotsView::StartSpark};
    } else {
        onPotGainBack_ = nullptr;
    }
    Manager<ActivityManager>().OpenPots(collect);
}

void PotsView::StartSpark() {
    tailEffctPlaying_ = true;
    TailEffct->SetActive(true);
    tailStartTime_ = Time::Now();
}

void PotsView::MoveSpark() {
    if (!tailEffctPlaying_) {
        return;
    }
    // The flown share of the way, at most 1: with 0.8 s, 0.4 s gives 0.5 and 1 s gives 1.
    const float t =
        std::min(static_cast<float>((Time::Now() - tailStartTime_) / AnimatioTime), 1.0F);
    // Both ends are read each frame, so the flight follows them if the layout moves.
    const Vector3 start = AnimationStartPos->Position();
    const Vector3 distance = GoldResVirew->node()->Position() - start;
    TailEffct->SetPosition(Vector3(start.x + distance.x * XDis.Evaluate(t),
                                   start.y + distance.y * YDis.Evaluate(t), 0));
    // Landed: the spark returns to its start, hidden, and the counter is let go.
    if (t >= 1) {
        tailEffctPlaying_ = false;
        TailEffct->SetActive(false);
        TailEffct->SetPosition(start);
        GoldResVirew->RemoveBlockAndShow();
    }
}

}  // namespace r47
