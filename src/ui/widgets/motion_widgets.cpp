/*
 * Moves, turns and reveals nodes as time passes. The ring, the swing and the steady turn advance
 * in Update, while the card flip, the delayed reveal and one way of unfolding the ring are tasks
 * that wait between steps. The ring and the card measure progress from a stored start time, so a
 * slow frame makes them skip ahead, not last longer; the two decorations add up frame times
 * instead.
 */
#include "ui/widgets/motion_widgets.h"

#include "engine/canvas/graphic.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"

namespace r47 {

R47_COMPONENT(RoundUiItems, Component,
              Optional(aniWhenEnable, autoAniTime, autoRadi, Radius, LowPosition, Range, aniCurve),
              Methods(Init, RefreshList, UpdateR));
R47_COMPONENT(RotatableUI, Component, Fields(front, back), Optional(isFront, allTime, rotateCurve),
              Methods(RotateCardItem, RotateQuik));
R47_COMPONENT(RotateView, Component, Optional(Curve, Duration, Angle), Methods(SetAnimationEnable));
R47_COMPONENT(TurningDecoration, Component, Optional(speed));
R47_COMPONENT(ItemApearControler, Component, Optional(ApearTime), Methods(SetApear));

// RoundUiItems

void RoundUiItems::Init() {
    List<Handle<Node>> children;
    for (const Ref<Node>& child : node()->Children()) {
        // Hidden children take no slot, so the arc closes up around the visible ones.
        if (child->ActiveInHierarchy()) {
            children.Add(child);
        }
    }
    ShowList(children);
}

void RoundUiItems::ShowList(const List<Handle<Node>>& list) {
    items_ = list;
    const int n = list.Count();
    if (n == 0) {
        return;
    }
    const Vector3 centre = node()->Position();
    const float first = LowPosition - Range / 2;
    // Three or more items reach both ends of the arc; fewer stand inside it. One item gets a step
    // of half the range and lands on LowPosition, two stand at one and two thirds of the range,
    // and three stand at its start, middle and end.
    const float step =
        n >= 3 ? Range / static_cast<float>(n - 1) : Range / static_cast<float>(n + 1);
    for (int i = 0; i < n; ++i) {
        const float angle = first + step * static_cast<float>(n >= 3 ? i : i + 1);
        list[i]->SetPosition(
            {centre.x + Radius * std::cos(angle), centre.y + Radius * std::sin(angle), centre.z});
    }
}

void RoundUiItems::OutToRadius(float r, float time) {
    time_ = time;
    startTime_ = Time::Now();
    aimR_ = r;
    ani_ = true;
}

void RoundUiItems::UpdateR() {
    if (!ani_) {
        return;
    }
    float t = static_cast<float>((Time::Now() - startTime_) / time_);
    if (t >= 1) {
        ani_ = false;
        t = 1;
    }
    // The curve scales the aim alone, so a run does not start from the radius held before: with
    // the default curve an aim of 100 gives 0, then 50 halfway, then 100.
    Radius = aimR_ * aniCurve.Evaluate(t);
}

void RoundUiItems::Update() {
    UpdateR();
    // Radius may also be set from outside and is picked up here. A change to LowPosition or Range
    // alone is not noticed and needs RefreshList.
    if (Radius != oldRadius_) {
        ShowList(items_);
        oldRadius_ = Radius;
    }
}

void RoundUiItems::OnEnable() {
    if (aniWhenEnable) {
        // Collapsed before Init, so the children are gathered at the centre before the first step
        // outward.
        Radius = 0;
        Init();
        OutToRadius(autoRadi, autoAniTime);
    }
}

Task<> RoundUiItems::ShowListInTime(List<Handle<Node>> list, float time, float fromR, float toR) {
    const double start = Time::Now();
    for (;;) {
        const float p = std::min(1.0F, static_cast<float>((Time::Now() - start) / time));
        // The square root puts most of the movement early: after a quarter of the time the factor
        // is already 0.5.
        Radius = (toR - fromR) * std::sqrt(p);
        ShowList(list);
        co_await Wait::NextFrame(node());
        // Tested after the wait, so the layout at full progress stands for a frame before the task
        // ends.
        if (p >= 1) {
            break;
        }
    }
}

// RotatableUI

void RotatableUI::RotateQuik(bool isToFront) {
    front->SetActive(isToFront);
    back->SetActive(!isToFront);
    front->SetRotation({1, 0, 0, 0});
    back->SetRotation({1, 0, 0, 0});
    isFront = isToFront;
}

Task<> RotatableUI::TogleRotate(bool isToFront, float time) {
    // The snap also sets isFront, so the test below then finds nothing left to turn.
    if (time <= 0) {
        RotateQuik(isToFront);
    }
    if (isToFront != isFront) {
        co_await RotateCard(time);
    }
}

void RotatableUI::Place(float angle, bool startedFront) {
    // At 60 degrees the starting face shows, at 120 the other one does. The swap falls at 90,
    // where the card is edge-on and the change is not seen.
    const bool turned = angle >= 90;
    const Handle<Node>& starting = startedFront ? front : back;
    const Handle<Node>& other = startedFront ? back : front;
    starting->SetActive(!turned);
    other->SetActive(turned);
    // The face seen from behind is mirrored back.
    const Vector3 scale = turned ? Vector3{-1, 1, 1} : Vector3{1};
    front->SetLocalScale(scale);
    back->SetLocalScale(scale);
    node()->SetRotation(AngleAxis(angle, Axis::Up));
}

Task<> RotatableUI::RotateCard(float inTime) {
    inTime_ = inTime;
    // A call during a flip does not turn the card back: it restarts the clock with the new length
    // and returns at once, leaving the first call's loop to finish the same flip.
    if (isAni_) {
        startTime_ = Time::Now();
        co_return;
    }
    node()->SetRotation({1, 0, 0, 0});
    startTime_ = Time::Now();
    isAni_ = true;
    // Fixed for the whole flip, so a change to isFront meanwhile does not alter the side it ends
    // on.
    const bool startedFront = isFront;
    while (isAni_) {
        co_await Wait::NextFrame(node());
        float t = inTime_ > 0 ? static_cast<float>((Time::Now() - startTime_) / inTime_) : 1;
        if (t >= 1) {
            isAni_ = false;
            t = 1;
        }
        Place(rotateCurve.Evaluate(t) * 180, startedFront);
    }
    // A mirrored face turned by 180 degrees looks like a plain face unturned, so turn and
    // mirroring are dropped together without a visible jump.
    node()->SetRotation({1, 0, 0, 0});
    front->SetLocalScale(1);
    back->SetLocalScale(1);
    isFront = !startedFront;
    back->SetActive(startedFront);
    front->SetActive(isFront);
    front->SetRotation({1, 0, 0, 0});
    back->SetRotation({1, 0, 0, 0});
}

// RotateView

void RotateView::OnEnable() {
    // A random start within the first third of the cycle keeps copies enabled together from
    // swinging in step.
    time_ = Random::Range(0.0F, Duration / 3);
    initRotation_ = node()->Rotation();
}

void RotateView::OnDisable() { node()->SetRotation({1, 0, 0, 0}); }

// Stopping returns to the rotation recorded on enabling but keeps time_, so the swing later
// resumes from the same phase.
void RotateView::SetAnimationEnable(bool isEnable) {
    isPlayAnimation_ = isEnable;
    if (!isEnable) {
        node()->SetRotation(initRotation_);
    }
}

void RotateView::Update() {
    if (!isPlayAnimation_ || Duration <= 0) {
        return;
    }
    time_ += Time::DeltaTime();
    // With a duration of 2, a time of 5 gives phase 0.5, which the default curve and angle turn
    // into 180 degrees.
    const float phase = std::fmod(time_, Duration) / Duration;
    node()->SetRotation(FromEuler({0, 0, Curve.Evaluate(phase) * Angle}));
}

// TurningDecoration

void TurningDecoration::Update() {
    node()->SetLocalRotation(node()->LocalRotation() *
                             FromEuler({0, 0, speed * Time::DeltaTime()}));
}

// ItemApearControler

void ItemApearControler::Start() {
    SetApear(false);
    // Not awaited: Start returns with the content hidden, and the task reveals it later.
    Apear();
}

void ItemApearControler::SetApear(bool isApear) {
    // Drawing is switched off, not the node itself, so the node stays active while the wait runs.
    for (const Handle<Renderer>& renderer :
         node()->GetComponentsInChildren<Renderer>(Search::All)) {
        renderer->SetEnabled(isApear);
    }
    for (const Handle<Graphic>& graphic : node()->GetComponentsInChildren<Graphic>(Search::All)) {
        graphic->SetEnabled(isApear);
    }
}

Task<> ItemApearControler::Apear() {
    co_await Wait::Seconds(ApearTime, node());
    SetApear(true);
}

}  // namespace r47
