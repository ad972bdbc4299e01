/*
 * Fills the end window of a scenario from the server's end message: the time first, then the
 * stars, hidden by a scale of zero and grown one by one. Each star finishes before the next
 * begins.
 */
#include "game/campaign/windows/plot_game_end_window.h"

#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "net/wire/scenario.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(PlotGameEndWindow, BreakGameEndWindow, Fields(TimeText));

Task<> PlotGameEndWindow::HandleUserDate(GameEndData data) {
    const Handle<PlotGameEndWindow> self = this;
    const Ref<wire::SC_PlotFightEnd> end = data.userData.AsOr<Ref<wire::SC_PlotFightEnd>>();
    // A time below zero reads as none, rather than as a clock run backwards.
    TimeText->SetText(
        UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(end ? end->time : 0), true));
    for (const Handle<Node>& star : stars) {
        star->SetLocalScale(0);
    }
    // Capped by the star nodes there are: 5 stars won with 3 nodes animates 3.
    const int shown = std::min(data.Star, stars.Count());
    for (int i = 0; i < shown; ++i) {
        const double start = Time::Now();
        for (float progress = 0; progress < 1;) {
            // Progress follows elapsed time, not frames: with an animation time of 0.5, 0.25
            // seconds in gives 0.5. A time of zero or less gives 1 at once, which avoids the
            // division and ends the loop.
            progress =
                self->oneStarAnimationTime > 0
                    ? std::min(static_cast<float>(Time::Now() - start) / self->oneStarAnimationTime,
                               1.0F)
                    : 1;
            self->stars[i]->SetLocalScale(self->starScaleCurve.Evaluate(progress));
            co_await Wait::NextFrame(self->node());
        }
    }
}

}  // namespace r47
