#include "devtools/gallery/gallery.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/foreign_score_reward_window.h"
#include "net/wire/debug.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

R47_GALLERY_IN(City, EnemyConsoleWindow) {
    Gallery::Feed(wire::SC_GMmsg{
        .info = "Server maintenance begins at 04:00 and lasts about two hours. Lords in a "
                "counter-attack should finish it before then: an instance that is still open "
                "when the gates close ends without its rewards."});
}

// The defence of the sample raid, with copper and honour earned by the score.
R47_GALLERY_IN(City, ForeignScoreRewardWindow) {
    const Ref<wire::SC_WKMainPanel> panel = Share(
        wire::SC_WKMainPanel{.waidiId = 3,
                             .stage = 2,
                             .defense = 7400,
                             .stageDY = Share(wire::StageDataDY{
                                 .jifen = 1350,
                                 .jifenawards = {Share(wire::WKKeyValue{.id = 12, .num = 30000}),
                                                 Share(wire::WKKeyValue{.id = 23, .num = 40})}})});
    if (const Handle<ForeignScoreRewardWindow> window =
            UIManager::Instance().OpenWindow<ForeignScoreRewardWindow>(PopUp)) {
        window->ShowData(panel);
    }
}

}  // namespace r47
