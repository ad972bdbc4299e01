#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/player/player_manager.h"
#include "game/world/windows/migrate.h"
#include "game/world/windows/monster_detail.h"
#include "game/world/windows/world_map_ui_window.h"
#include "game/world/world_managers.h"
#include "game/world/world_map_control.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The map as the lord enters it, with its heads-up window.
R47_GALLERY_IN(WorldMap, WorldMapUIWindow_OnTheMap) {}

// The heads-up window far from the lord's city, with the arrow home and the buttons unfolded, the
// guilds' cities and an attacker on its navigation strip.
R47_GALLERY_IN(WorldMap, WorldMapUIWindow) {
    WorldMapControl::GotoTarget(146, 162);
    Pilot::Expect("WorldMapUIWindow/position/~\"146,162\"");
    Pilot::Tap("WorldMapUIWindow/foldBtn");
    Pilot::Expect("WorldMapUIWindow/gotoBtn");
    Gallery::Feed(wire::SC_SmallMapInfo{
        .citys = {Share(wire::SmallMapCity{.posX = 256, .posy = 256}),
                  Share(wire::SmallMapCity{.posX = 128, .posy = 300, .gangId = 3})}});
    Gallery::Feed(wire::SC_SmallMapAtt{.oper = 1, .playerId = 9, .posx = 400, .posy = 100});
    Pilot::Wait(1);
}

// Halfway through a gathering of wood by an army of two slots.
R47_GALLERY_IN(WorldMap, GatherDetail) {
    const Ref<wire::SC_CheckGatherInfo> gathering =
        Share(wire::SC_CheckGatherInfo{.modelId = 2,
                                       .store = 38000,
                                       .syTime = 1'800'000,
                                       .speed = 1200,
                                       .tarGather = 9600,
                                       .currGather = 3600,
                                       .x = 118,
                                       .y = 121,
                                       .myArmyId = 1});
    gathering->sold.Add(Share(wire::GroupInfo{.heroId = 1001, .soldId = 101, .soldNum = 1200}));
    gathering->sold.Add(Share(wire::GroupInfo{.heroId = 1002, .soldId = 201, .soldNum = 800}));
    Manager<GatherDetailManager>().OpenGatherDetail(gathering);
    Pilot::Expect("GatherDetail");
}

// A tiger of level 5 that the lord may attack, and a wolf pack beyond his kills.
R47_GALLERY_IN(WorldMap, MonsterDetail) {
    const Handle<MonsterDetail> panel = UIManager::Instance().OpenWindow<MonsterDetail>();
    panel->Init(405, nullptr, 0);
}

R47_GALLERY_IN(WorldMap, MonsterDetail_Locked) {
    Gallery::Feed(
        wire::SC_KillMonsterLv{.xiaohao = {Share(wire::Xiaohao{.itemId = 12001, .itemNum = 2})}});
    const Handle<MonsterDetail> panel = UIManager::Instance().OpenWindow<MonsterDetail>();
    panel->Init(105, nullptr, 52000);
}

// The marker over the lord's own city, whose cells are taken.
R47_GALLERY_IN(WorldMap, Migrate) {
    const Handle<Migrate> marker =
        UIManager::Instance().OpenWindow<Migrate>({.loadMaskLayer = false, .oldTop = OldTop::Keep});
    marker->Init(Migrate::MigrateType::City);
    Pilot::Step(2);
}

}  // namespace
}  // namespace r47
