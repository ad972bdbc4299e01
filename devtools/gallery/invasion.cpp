#include "devtools/gallery/gallery.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/enemy_map_window.h"
#include "game/invasion/windows/foreign_score_reward_window.h"
#include "game/invasion/windows/foreign_window.h"
#include "net/wire/debug.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {

namespace {

Ref<wire::WokouPaper> Report(int id, std::int64_t time, List<std::string> parm) {
    return Share(wire::WokouPaper{.id = id, .time = time, .parm = std::move(parm)});
}

// The sample raid in one of its stages, as the server shows it.
Ref<wire::SC_WKMainPanel> Raid(int stage) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    auto panel =
        Share(wire::SC_WKMainPanel{.waidiId = 3,
                                   .stage = stage,
                                   .defense = 6400,
                                   .stageEndTime = now + 20 * 3600 * 1000 + 754000,
                                   .awards = {Share(wire::WKKeyValue{.id = 27, .num = 1350})},
                                   .canFG = stage == 4 ? 1 : 0});
    panel->stageHP = Share(wire::StageDataHP{.heroNum = 1});
    if (stage == 2) {
        panel->stageDY = Share(
            wire::StageDataDY{.endTime = now + 2400 * 1000,
                              .papers = {Report(223101, now - 1800 * 1000, {"12", "640"}),
                                         Report(223102, now - 900 * 1000, {"Zhao Yun", "320"}),
                                         Report(223101, now - 300 * 1000, {"9", "410"}),
                                         Report(223103, now - 60 * 1000, {})},
                              .monNum = 12,
                              .jifen = 1350});
    } else if (stage == 3) {
        panel->stageRQ = Share(
            wire::StageDataRQ{.loopTime = now + 540 * 1000,
                              .currLoop = 2,
                              .papers = {Report(223104, now - 1200 * 1000, {"1", "Pine Wood"}),
                                         Report(223105, now - 600 * 1000, {"2", "Guan Yu"})}});
    } else if (stage == 4) {
        panel->stageFG = Share(wire::StageDataFG{.action = 4, .actionMax = 10});
    }
    return panel;
}

void OpenRaid(int stage) {
    if (const Handle<ForeignWindow> window = UIManager::Instance().OpenWindow<ForeignWindow>()) {
        window->Show(Raid(stage));
    }
}

}  // namespace

// The donation: the wall at two thirds of its defence, the resources that may be given.
R47_GALLERY_IN(City, ForeignWindow) { OpenRaid(1); }

// The donation on its heroes' tab, one of them on the wall already.
R47_GALLERY_IN(City, ForeignWindow_Heroes) {
    if (const Handle<ForeignWindow> window = UIManager::Instance().OpenWindow<ForeignWindow>()) {
        window->ShowFirstStateWithType(Raid(1), 3);
    }
}

// The defence under way, with its reports and the lord's score.
R47_GALLERY_IN(City, ForeignWindow_Defence) { OpenRaid(2); }

// The raiders' raids, the next one counting down.
R47_GALLERY_IN(City, ForeignWindow_Invasion) { OpenRaid(3); }

// The counter-attack: the items that give action points, and the button that sends a team.
R47_GALLERY_IN(City, ForeignWindow_CounterAttack) { OpenRaid(4); }

// The coast after three marches, from the beach to the chest of the old harbour, the fishing
// village freed and the ambush of the pine wood beaten off: the lands on their roads in sight, the
// rest under the fog, the records of the three at the side, the army at rest.
R47_GALLERY_IN(City, EnemyMapWindow) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    Gallery::Feed(wire::SC_WKRepeat{.insId = 3});
    // By land: its event, and whether the army has been there.
    constexpr std::pair<int, bool> Lands[] = {{0, true},  {3, true},  {2, true},  {1, true},
                                              {2, false}, {3, false}, {2, false}, {1, false},
                                              {2, false}, {4, false}};
    List<Ref<wire::WKLandInfo>> lands;
    for (int land = 1; land <= 10; ++land) {
        const auto [event, visited] = Lands[land - 1];
        lands.Add(Share(wire::WKLandInfo{.state = land <= 6 || land == 8 ? 1 : 0,
                                         .landId = land,
                                         .event = event,
                                         .answer = visited ? 0 : -1}));
    }
    Gallery::Feed(wire::SC_WKFGins{
        .endTime = now + 1500 * 1000, .energy = 7, .currLandId = 3, .lands = lands});
    // Seconds ago, the line and its values.
    for (const auto& [ago, id, parm] : List<std::tuple<int, int, List<std::string>>>{
             {120, 223120, {}},
             {120, 223121, {"Copper ×20000, Grain ×20000"}},
             {60, 223125, {}},
             {60, 223126, {"Fishing Village"}},
             {4, 223122, {}},
             {4, 223123, {"Pine Wood"}}}) {
        Gallery::Feed(wire::SC_WKFGRecord{.id = id, .time = now - ago * 1000LL, .parm = parm});
    }
    Gallery::Feed(wire::SC_WKFGStopTime{.time = now + 6000});
    if (const Handle<ForeignMnager> manager = FindManager<ForeignMnager>()) {
        manager->needReconnect = false;
    }
    UIUtils::BackToEnemyMapWindow(true);
}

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
