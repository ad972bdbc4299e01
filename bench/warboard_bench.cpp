// The board of the first war chapter, entered from the drawn city as a player enters it, through
// the chapters and the drill ground with one general: frames of the board under its window, and the
// resident memory once it is drawn. The lord then leaves the board as a player does, with a defeat,
// and goes back to the city.
#include <benchmark/benchmark.h>

#include "bench/signed_in.h"
#include "devtools/drive/pilot.h"
#include "engine/render/rendering.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

void EnterTheBoard() {
    Pilot::Tap("MainCityWindow/questsBtn");
    Pilot::Tap("QuestsWindow/item61006/go");
    Pilot::Expect("WarChapterWindow/~\"The Yellow Turbans' Camp\"");
    Pilot::Tap("WarChapterWindow/seal");
    Pilot::Expect("WarChapterInfoWindow/title/\"The Yellow Turbans' Camp\"");
    Pilot::Tap("WarChapterInfoWindow/\"Fight\"");
    Pilot::Expect("DrillGroundWindow/title/\"Army for the chapter\"");
    Pilot::Drag("DrillGroundWindow/genList/~\"Guan Yu\"", "DrillGroundWindow/p23");
    Pilot::Expect("DrillGroundWindow/generals/~\"Guan Yu\"");
    Pilot::Tap("DrillGroundWindow/genList/edit");
    Pilot::Tap("GeneralEdit/soldierList/toggle");
    Pilot::Type("GeneralEdit/soldierList/input", "500");
    Pilot::Tap("GeneralEdit/\"Save\"");
    Pilot::Expect("DrillGroundWindow/generals/\"500\"");
    Pilot::Tap("DrillGroundWindow/confirm");
    Pilot::Expect("WarMapWindow");
    // A first entry explains the board in slides.
    Pilot::Wait(1);
    if (UIManager::Instance().FindWindow("PPTTutorialWindow")) {
        Pilot::Tap("PPTTutorialWindow/close");
    }
    Pilot::ExpectGone("WarMapWindow/coverText");
    Pilot::Wait(2);
    Rendering::Capture();
}

void LeaveTheBoard() {
    Pilot::Tap("WarMapWindow/close");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Tap("WarChapterScoreWindow/\"Back to the chapters\"");
    Pilot::ExpectGone("WarChapterScoreWindow");
    Pilot::Back();
    Pilot::ExpectGone("WarChapterWindow");
    Pilot::Back();
    Pilot::ExpectGone("QuestsWindow");
    Pilot::Expect("MainCityWindow/bagBtn");
}

void Board(benchmark::State& state) {
    if (!bench::GoTo(bench::Place::City, state)) {
        return;
    }
    if (!Guard("entering the war board", [] { EnterTheBoard(); })) {
        state.SkipWithError("the war board could not be entered");
        bench::Alone();
        return;
    }
    bench::StepFrames(state);
    if (!Guard("leaving the war board", [] { LeaveTheBoard(); })) {
        // The next benchmark begins with a run of its own.
        bench::Alone();
    }
}

// Once: each entry spends one of the chapter's three attempts of the day.
BENCHMARK(Board)->Name("WarBoard/Board")->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace r47
