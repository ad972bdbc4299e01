// The end of a break-through battle: the battle's end window with three stars, lit by the stars
// won, and the rows of the stars' conditions, each met or not.
#pragma once

#include "game/common/faces/battle/game_end_window.h"

namespace r47 {

class Image;
class Label;

// A row of a star's condition: its wording from the template, its star, and whether it was met.
class GameEndStarCondition : public Component {
public:
    Handle<Label> conditonTxt;
    Handle<Image> starImg;
    Handle<Label> isOkTxt;
};

class BreakGameEndWindow : public GameEndWindow {
public:
    List<Handle<Node>> stars;
    float oneStarAnimationTime = 0.35F;
    Curve starScaleCurve = Ease::OutBack;
    List<Handle<GameEndStarCondition>> conditions;
    float conditionShowDelay = 0.2F;
    float conditionScaleTime = 0.3F;

    // The index of the last star that a challenge's stars light: 6, 7 and 8 light one, two and
    // three, and 5 or less none; more than three are three.
    static int LastLitStar(int challengeStar, int starCount);
    Task<> ShowStars(GameEndData data) override;
};

}  // namespace r47
