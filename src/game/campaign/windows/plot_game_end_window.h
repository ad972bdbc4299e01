// The end of a scenario over its map: won or lost, the time that it took, the stars won popping in
// one after another, and the rewards; a tap leads back to the city. The break-through's rows of
// conditions stay hidden.
#pragma once

#include "game/campaign/break/windows/break_game_end_window.h"

namespace r47 {

class Label;

class PlotGameEndWindow : public BreakGameEndWindow {
public:
    Handle<Label> TimeText;

    Task<> ShowStars(GameEndData) override { co_return; }
    Task<> HandleUserDate(GameEndData data) override;
};

}  // namespace r47
