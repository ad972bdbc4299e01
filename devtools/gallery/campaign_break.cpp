// The break-through from the sample lord's city: the stages of the normal difficulty on the fifth,
// a stage's page with its record holders, the sweep of the first stage, a hero of the enemy's
// army, a hero that the lord lacks, and the end of a challenge won with two stars.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/campaign/break/windows/break_game_end_window.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

void OpenStages() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/breakThroughBtn");
    Pilot::Expect("BreakThroughWindow/page/points[4]/inChalengeObj");
}

void OpenStage(int point) {
    OpenStages();
    Pilot::Tap(Format("BreakThroughWindow/page/points[{0}]", point));
    Pilot::Expect("BreakThroughWindow/StagePage/indexTxt");
}

// Four stages passed, the fifth to challenge, the boxes of ten stars ready.
R47_GALLERY_IN(City, BreakThroughWindow) { OpenStages(); }

// The fifth stage: the armies, its first rewards and its record holders.
R47_GALLERY_IN(City, BreakThroughWindow_Stage) { OpenStage(4); }

// The first stage, cleared with three stars, after one sweep.
R47_GALLERY_IN(City, ChanlelengeWindow) {
    OpenStage(0);
    Pilot::Tap("BreakThroughWindow/FightBtn1");
    Pilot::Tap("ChanlelengeWindow/\"Sweep once\"");
    Pilot::Expect("ChanlelengeWindow/sweep/indexText");
}

// The leading hero of the fifth stage's enemy.
R47_GALLERY_IN(City, ChallengeHeroDetail) {
    OpenStage(4);
    Pilot::Tap("BreakThroughWindow/enamyArmy/hero");
    Pilot::Expect("ChallengeHeroDetail/lv");
}

// A hero as his table row gives him, as the hero window opens one that the lord lacks.
R47_GALLERY_IN(City, ChallengeHeroDetail_BaseHero) {
    Jumps::Open("ChallengeHeroDetail", {.texts = {"1013"}});
    Pilot::Expect("ChallengeHeroDetail/lv");
}

// A first stage won with two stars, its first reward, once its stars and rows have shown.
R47_GALLERY_IN(Battle, BreakGameEndWindow) {
    const Handle<BreakGameEndWindow> window =
        UIManager::Instance().OpenWindow<BreakGameEndWindow>();
    GameEndData data{.IsWinner = true, .AddExp = 120, .NowExp = 40, .NowLevel = 22, .Star = 7};
    for (const auto& [item, count] : {std::pair(12, 8000), {10, 10}, {3011, 1}}) {
        data.Items.Add(Share(wire::ItemSturct{.itemid = item, .itemNum = count}));
    }
    window->ShowGameEnd(data);
    Pilot::Wait(6);
}

}  // namespace
}  // namespace r47
