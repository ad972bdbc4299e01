/*
 * Plays the stars and conditions of a break-through battle's end. ShowStars hides them all, grows
 * the lit stars one after another, then reveals each condition with its verdict. LastLitStar
 * decides both how many stars light up and which conditions count as met.
 */
#include "game/campaign/break/windows/break_game_end_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/campaign/break/break_through_manager.h"
#include "game/common/facts.h"
#include "platform/analytics/game_event_id.h"
#include "texts/campaign_break.h"
#include "texts/common.h"
#include "ui/utils/edition.h"

namespace r47 {

R47_COMPONENT(GameEndStarCondition, Component, Fields(conditonTxt, starImg, isOkTxt));
R47_COMPONENT(BreakGameEndWindow, GameEndWindow, Fields(stars, conditions),
              Optional(oneStarAnimationTime, starScaleCurve, conditionShowDelay,
                       conditionScaleTime));

// The result is an index, not a count. With three stars, 6 gives 0 and lights one, 8 gives 2 and
// lights all, and 9 is held at 2. Below 6 it is negative and lights none.
int BreakGameEndWindow::LastLitStar(int challengeStar, int starCount) {
    return std::min(challengeStar - 6, starCount - 1);
}

Task<> BreakGameEndWindow::ShowStars(GameEndData data) {
    const Handle<BreakGameEndWindow> self = this;
    const Handle<BreakThroughManager> manager = FindManager<BreakThroughManager>();
    if (data.IsWinner && manager && manager->lastStartChallengeStage == 1) {
        UIUtils::GameEvent(GameEventId::stage_01);
    }
    const int lit = LastLitStar(data.Star, stars.Count());
    for (const Handle<GameEndStarCondition>& row : conditions) {
        row->node()->SetLocalScale(0);
    }
    for (const Handle<Node>& star : stars) {
        star->SetLocalScale(0);
    }
    for (int i = 0; i <= lit; ++i) {
        const double start = Time::Now();
        for (float t = 0; t < 1;) {
            // Progress follows the clock and is capped at 1, so the last step sets the curve's end
            // value at any frame rate. A duration of zero jumps straight there.
            t = oneStarAnimationTime > 0
                    ? std::min(static_cast<float>(Time::Now() - start) / oneStarAnimationTime, 1.0F)
                    : 1;
            self->stars[i]->SetLocalScale(self->starScaleCurve.Evaluate(t));
            co_await Wait::NextFrame(self->node());
        }
    }
    for (int i = 0; i < self->conditions.Count(); ++i) {
        co_await Wait::Seconds(self->conditionShowDelay, self->node());
        const GameEndStarCondition& row = *self->conditions[i];
        // Conditions pair with stars by position: if the last lit star is 1, conditions 0 and 1
        // are met.
        const bool met = i <= lit;
        row.starImg->SetActive(met);
        row.isOkTxt->SetText(met ? "<color=green>" + Localized(Texts::ChallengeConditionMet) +
                                       "</color>"
                                 : "<color=red>" + Localized(Texts::NotReached) + "</color>");
        Tweens::Scale(row.node(), 1, self->conditionScaleTime);
    }
}

}  // namespace r47
