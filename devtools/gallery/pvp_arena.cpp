// The arena, its log and the worship, the ranking boards and the rank fight, each opened from the
// sample lord's city as he would open it, with the stand-in server's sample data.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/pvp/arena/ranking/ranking_board.h"
#include "game/pvp/arena/windows/pvp_record_window.h"
#include "game/pvp/arena/windows/pvp_window.h"
#include "game/pvp/arena/windows/rank_activity_window.h"
#include "game/pvp/arena/windows/worship_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

void OpenArena() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/arenaBtn");
    Pilot::Expect("PvpWindow/pvpGrid/target[4]/name");
}

void OpenBoard() {
    Pilot::Tap("MainCityWindow/moreBtn");
    Pilot::Tap("MainCityWindow/rankBtn");
    Pilot::Expect("RankingBoard/row/c0");
}

void OpenRankFight() {
    Pilot::Tap("MainCityWindow/moreBtn");
    Pilot::Tap("MainCityWindow/rankFightBtn");
    Pilot::Expect("RankActivitView/place[9]/number");
}

// The worship from the arena's button.
void OpenWorship() {
    OpenArena();
    Pilot::Tap("PvpWindow/\"Worship\"");
    Pilot::Expect("WorshipWindow/row[0]/name");
}

}  // namespace

// Sixth on the ladder, three of five challenges left, the cool-down running, three defenders.
R47_GALLERY_IN(City, PvpWindow) { OpenArena(); }

R47_GALLERY_IN(City, PvpRecordWindow) {
    OpenArena();
    Pilot::Tap("PvpWindow/\"Fight log\"");
    Pilot::Expect("PvpRecordWindow/row/content");
}

R47_GALLERY_IN(City, PvpRecordWindow_Empty) {
    OpenArena();
    if (const auto window = UIManager::Instance().OpenWindow<PvpRecordWindow>(PopUp)) {
        window->ShowData(Share(wire::SC_PvpFightLog{}));
    }
    Pilot::Expect("PvpRecordWindow/noObjTip");
}

// The first five with their badges and the lord below them, his own button grey.
R47_GALLERY_IN(City, WorshipWindow) { OpenWorship(); }

R47_GALLERY_IN(City, WorshipWindow_Mail) {
    OpenWorship();
    Pilot::Tap("WorshipWindow/row[0]/mobaiBtn");
    Pilot::Expect("WorshipWindow/mailWindow/inputContent");
}

// The lords' power, the first of the table, with its group open in the tree.
R47_GALLERY_IN(City, RankingBoard) { OpenBoard(); }

// The arena's ladder, as the arena opens it.
R47_GALLERY_IN(City, RankingBoard_Arena) {
    OpenArena();
    Pilot::Tap("PvpWindow/\"Ranking\"");
    Pilot::Expect("RankingBoard/row/c0");
}

// A board without a row.
R47_GALLERY_IN(City, RankingBoard_Empty) {
    OpenBoard();
    Pilot::Tap("RankingBoard/tree/\"Guilds    \"");
    Pilot::Tap("RankingBoard/tree/\"Guild level\"");
    Pilot::Expect("RankingBoard/EmptyObj/RankEmptyText");
}

// The lords' ranking: three places held, seven vacant, all with their rewards.
R47_GALLERY_IN(City, RankActivityWindow) { OpenRankFight(); }

R47_GALLERY_IN(City, RankActivityWindow_Heroes) {
    OpenRankFight();
    Pilot::Tap("RankActivityWindow/\"Heroes' Power\"");
    Pilot::Expect("RankActivitView/place[11]/heroName");
}

}  // namespace r47
