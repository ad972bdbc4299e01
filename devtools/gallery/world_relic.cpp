/*
 * Sets up two gallery scenes of the relic window from hand-made wire messages. Both open the
 * window through UIManager and pass Init a state from one shared helper; the second also feeds an
 * army message beforehand.
 */
#include "devtools/gallery/gallery.h"
#include "game/world/relic/windows/relic_window.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// With a needTime of zero or less the selected target, army and time stay unset, which is how a
// state without an exploration looks.
Ref<wire::SC_YiJiInfo> RelicState(std::int64_t needTime) {
    auto state = New<wire::SC_YiJiInfo>();
    for (const auto& [site, star] : List<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}, {4, 2}}) {
        state->info.Add(Share(wire::YiJiTargetInfo{.targetId = site, .star = star}));
    }
    if (needTime > 0) {
        // Site 2 has three stars in the list above as well; keep the two alike.
        state->selectTarget = Share(wire::YiJiTargetInfo{.targetId = 2, .star = 3});
        state->armyId = 1;
        state->needTime = needTime;
    }
    return state;
}

// The sites of the ruins with the second one's stars, before any exploration.
R47_GALLERY_IN(WorldMap, RelicWindow) {
    if (const Handle<RelicWindow> window = UIManager::Instance().OpenWindow<RelicWindow>()) {
        window->Init(RelicState(0), nullptr);
        window->OnClick_SelectTarget(2);
    }
}

// The army panel while the lord's first army, of three heroes, explores the armoury.
R47_GALLERY_IN(WorldMap, RelicWindow_Exploring) {
    // Fed before the window opens, with the teamId that RelicState gives as its armyId.
    Gallery::Feed(wire::SC_ArmyInfoOne{
        .armyInfoOne = Share(wire::ArmyInfoOne{
            .teamId = 1,
            .armyInfo = {
                Share(wire::GroupInfo{.pos = 1, .heroId = 1003, .soldId = 101, .soldNum = 800}),
                Share(wire::GroupInfo{.pos = 3, .heroId = 1004, .soldId = 102, .soldNum = 1200}),
                Share(
                    wire::GroupInfo{.pos = 5, .heroId = 1006, .soldId = 201, .soldNum = 900})}})});
    if (const Handle<RelicWindow> window = UIManager::Instance().OpenWindow<RelicWindow>()) {
        // The sum is 505000, which is 8 minutes and 25 seconds in milliseconds.
        window->Init(RelicState(8 * 60 * 1000 + 25 * 1000), nullptr);
    }
}

}  // namespace
}  // namespace r47
