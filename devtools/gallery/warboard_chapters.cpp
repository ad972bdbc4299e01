// The war chapters from the city: their list, a chapter's details before and after it has been won
// with three stars, and the result of a chapter, won and lost.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/warboard/chapters/war_chapter_score_window.h"
#include "net/wire/warboard.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

void OpenList() {
    UIManager::Instance().OpenWindowByStrAndParam("WarChapterWindow");
    Pilot::Expect("WarChapterWindow/~\"The Yellow Turbans' Camp\"");
}

void OpenFirstChapter() {
    OpenList();
    Pilot::Tap("WarChapterWindow/seal");
    Pilot::Expect("WarChapterInfoWindow/rewards");
}

// The sample result: two generals, a victory's stars or none, and what was won.
void ShowResult(bool victory) {
    const Handle<WarChapterScoreWindow> window =
        UIManager::Instance().OpenWindow<WarChapterScoreWindow>();
    window->ShowData(Share(wire::SC_GodsWarEnd{
        .insId = 10001,
        .round = 6,
        .score = victory ? 3 : 0,
        .isSucc = victory ? 1 : 0,
        .heros = {1003, 1004},
        .items = victory
                     ? List<Ref<wire::GodsWarKV>>{Share(wire::GodsWarKV{.key = 10, .val = 200}),
                                                  Share(wire::GodsWarKV{.key = 5001003, .val = 3})}
                     : List<Ref<wire::GodsWarKV>>{}}));
    Pilot::Wait(1);
}

}  // namespace

// The first group opened out on its first chapter, the others locked behind it.
R47_GALLERY_IN(City, WarChapterWindow) { OpenList(); }

// A chapter never played: its attempts in full, its first win's rewards, no sweep.
R47_GALLERY_IN(City, WarChapterInfoWindow) {
    OpenFirstChapter();
    Pilot::Wait(0.5F);
}

// A chapter won with three stars, its attempts of the day spent but for one: the sure and the
// possible rewards, and the sweep.
R47_GALLERY_IN(City, WarChapterInfoWindow_ThreeStars) {
    OpenFirstChapter();
    Gallery::Feed(wire::SC_GodsWarJindu{
        .data = {Share(wire::GodsWarJindu{
            .insId = 10001, .surplusNum = 1, .bestScore = 3, .buyNumMax = 2, .buyNum = 0})}});
    Pilot::Expect("WarChapterInfoWindow/sweep");
    Pilot::Wait(0.5F);
}

R47_GALLERY_IN(City, WarChapterScoreWindow) { ShowResult(true); }

R47_GALLERY_IN(City, WarChapterScoreWindow_Defeat) { ShowResult(false); }

}  // namespace r47
