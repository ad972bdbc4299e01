/*
 * Each frame the time gone by becomes a fraction, the curve makes an angle of it, and the angle
 * decides which face shows and whether it is mirrored. The loop draws the fraction 1 before it
 * ends, and the card and faces are then laid flat.
 */
#include "ui/effects/card_turn.h"

#include "engine/scene/time.h"
#include "engine/scene/wait.h"

namespace r47 {

float UIUtils::ProgressSince(double start, float seconds) {
    if (seconds <= 0) {
        return 1;
    }
    return std::min(1.0F, static_cast<float>(Time::Now() - start) / seconds);
}

Task<bool> UIUtils::TurnCard(Handle<Node> card, Handle<Node> front, Handle<Node> back, Curve curve,
                             float seconds, bool frontUp) {
    co_await Wait::NextFrame(card);
    card->SetLocalEulerAngles({});
    const double start = Time::Now();
    while (true) {
        const float t = ProgressSince(start, seconds);
        const float d = curve.Evaluate(t) * 180.0F;
        const bool past = d >= 90;
        // Starting with the front up, 60 degrees gives true != false, so the front shows; 120
        // gives true != true, so the back does.
        const bool showFront = frontUp != past;
        front->SetActive(showFront);
        back->SetActive(!showFront);
        // The face that is up after the half turn is not shown mirrored.
        const Vector3 scale = past ? Vector3{-1, 1, 1} : Vector3{1, 1, 1};
        front->SetLocalScale(scale);
        back->SetLocalScale(scale);
        card->SetLocalEulerAngles({0, d, 0});
        if (t >= 1) {
            break;
        }
        co_await Wait::NextFrame(card);
    }
    card->SetLocalEulerAngles({});
    front->SetLocalScale(1);
    back->SetLocalScale(1);
    co_return !frontUp;
}

}  // namespace r47
