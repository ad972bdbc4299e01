// The war board of the first chapter, entered from the city: the lord's armies to the west under
// a lifting fog, the rebels and their camps to the east; then an army chosen with its ranges and
// a march drawn, a target being chosen, a strike with its numbers, the enemy's turn and the night,
// and a buff explained.
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/warboard/board/war_camp.h"
#include "game/warboard/board/war_charactor.h"
#include "game/warboard/board/war_effects.h"
#include "game/warboard/board/war_loading_manager.h"
#include "game/warboard/board/war_map_window.h"
#include "game/warboard/board/war_pop_window.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/board/war_terrain_item.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/gods_war_util.h"
#include "net/wire/warboard.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

constexpr int Chapter = 10001;

Ref<wire::GodsWarPoint> Point(int x, int y) { return Share(wire::GodsWarPoint{.x = x, .y = y}); }

// How far the lord's armies see.
int sight = 3;

Ref<wire::GodsWarArea> Unit(int id, int side, int x, int y, int heroId, int soldId, int soldiers,
                            int left, List<Ref<wire::GodsWarBuffItem>> buffs = {}) {
    return Share(wire::GodsWarArea{.id = id,
                                   .currPoint = Point(x, y),
                                   .energy = 6,
                                   .armyType = side,
                                   .hero = Share(wire::GodsWarHero{.heroId = heroId,
                                                                   .heroHp = 100,
                                                                   .heroHpMax = 100,
                                                                   .soldId = soldId,
                                                                   .soldNum = left,
                                                                   .soldNumMax = soldiers,
                                                                   .attDis = 1,
                                                                   .moveDis = 3,
                                                                   .viewDis = sight}),
                                   .buffIds = std::move(buffs)});
}

Ref<wire::GodsWarArea> Camp(int id, int type, int x, int y) {
    return Share(wire::GodsWarArea{.id = id, .currPoint = Point(x, y), .armyType = type});
}

// The board as the join leaves it, at the given time of day and side to move.
void Feed(int round, int time, int side) {
    Gallery::Feed(wire::SC_GodsWarAreas{
        .gwas = {Unit(1, 6, 42, 60, 1003, 101, 3000, 3000,
                      {Share(wire::GodsWarBuffItem{.id = 101, .count = 2, .num = 3})}),
                 Unit(2, 6, 41, 61, 1004, 201, 3000, 2100),
                 Unit(3, 6, 42, 62, 1005, 301, 2000, 900), Unit(5, 5, 44, 65, 1009, 201, 1500, 700),
                 Unit(4, 5, 43, 62, 1008, 101, 1500, 1500,
                      {Share(wire::GodsWarBuffItem{.id = 101, .count = 1, .num = 1}),
                       Share(wire::GodsWarBuffItem{.id = 102, .count = 1, .num = 1}),
                       Share(wire::GodsWarBuffItem{.id = 101, .count = 2, .num = 2}),
                       Share(wire::GodsWarBuffItem{.id = 102, .count = 1, .num = 1}),
                       Share(wire::GodsWarBuffItem{.id = 101, .count = 1, .num = 1})}),
                 Unit(6, 5, 48, 64, 1010, 301, 1500, 1500), Camp(7, 1, 43, 58), Camp(8, 3, 45, 66),
                 Camp(9, 8, 50, 68)}});
    Gallery::Feed(wire::SC_GodsWarInfo{.round = round, .timeType = time, .armyType = side});
    Gallery::Feed(wire::SC_GodsWarBuffs{
        .buffs = {Share(wire::GodsWarRefBuff{.currPoint = Point(44, 62), .buffId = 102})}});
}

Handle<WarMapWindow> OpenBoard(int round = 1, int time = 1, int side = 6) {
    Manager<GodsWarManager>().ChapterId = Chapter;
    Feed(round, time, side);
    Pilot::Await(WarMapWindow::OpenChapter(Chapter, true));
    Pilot::Wait(2.5F);
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    board->CameraManager->CenterToSelected(board->CharactorManager->GetCharItem(1)->node(), true,
                                           true);
    Pilot::Wait(0.5F);
    return UIManager::Instance().FindWindow<WarMapWindow>();
}

Handle<WarTerrainItem> Cell(int x, int y) {
    return GodsWarInstance::Instance()->TerrainManager->GetWarTerrainItem(x * 1000 + y);
}

void Choose(int x, int y) {
    const Handle<WarTerrainItem> cell = Cell(x, y);
    GodsWarInstance::Instance()->CameraManager->CenterToSelected(cell->node(), true, true);
    GodsWarInstance::Instance()->SelectManager->Select(cell);
    Pilot::Wait(0.5F);
}

}  // namespace

// The first turn: the lord's armies and what they see, the camps, the rebels in sight.
R47_GALLERY_IN(City, WarMapWindow) { OpenBoard(); }

// An army chosen: where it can march, a march drawn to a cell, and the rebel it could strike.
R47_GALLERY_IN(City, WarMapWindow_March) {
    OpenBoard();
    Choose(42, 60);
    Choose(44, 61);
}

// Choosing whom to strike.
R47_GALLERY_IN(City, WarMapWindow_Target) {
    OpenBoard();
    Choose(42, 62);
    GodsWarInstance::Instance()->SelectManager->AttackClick(false);
    Pilot::Wait(0.3F);
}

// A strike between neighbours: the clash on both armies and their losses rising.
R47_GALLERY_IN(City, WarMapWindow_Strike) {
    OpenBoard();
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    for (const int id : {3, 4}) {
        const Handle<WarCharactorItem> unit = board->CharactorManager->GetCharItem(id);
        board->EffectManager->CreateEffect(WarEffectType::Attack, unit->node()->LocalPosition(), 0);
        const Vector2 lift = GodsWarUtil::EFFECT_OFFSET_POS;
        board->DamageManager->ShowData(-480, unit->node()->LocalPosition() + Vector3(lift, 0),
                                       id == 4, false);
    }
    Choose(42, 62);
    Pilot::Wait(0.4F);
}

// The enemy's turn at night: the darker land and the banner with its dots.
R47_GALLERY_IN(City, WarMapWindow_EnemyNight) {
    OpenBoard(4, 4, 5);
    GodsWarInstance::Instance()->LoadingManager->ShowData(Manager<GodsWarManager>().warInfo, 30,
                                                          nullptr, false);
    Pilot::Wait(1.2F);
}

// The chapter's reports, a line a round.
R47_GALLERY_IN(City, WarMapWindow_Reports) {
    const auto line = [](int id, int round, List<std::string> words) {
        return Share(wire::GodsWarRepot{.id = id, .round = round, .parm = std::move(words)});
    };
    OpenBoard(3, 3, 6);
    Gallery::Feed(wire::SC_GodsWarRepot{
        .repots = {line(24301, 1, {"Guan Yu", "Zhang Jiao", "480"}), line(24303, 1, {"Zhang Fei"}),
                   line(24301, 2, {"Zhang Jiao", "Liu Bei", "220"}), line(24302, 2, {"Zhang Bao"}),
                   line(24301, 3, {"Zhao Yun", "Zhang Liang", "610"})}});
    UIManager::Instance().FindWindow<WarMapWindow>()->ToggleReports();
    Pilot::Wait(0.5F);
}

// Scouts have seen far: the land with its trees and rocks, the camps and the rebels beyond.
R47_GALLERY_IN(City, WarMapWindow_Scouted) {
    sight = 9;
    OpenBoard(2, 2, 6);
    sight = 3;
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    board->CameraManager->CenterToSelected(board->CampManager->GetCampItem(8)->node(), true, true);
    Pilot::Wait(0.5F);
}

// A buff of an army explained.
R47_GALLERY_IN(City, WarPopWindow) {
    OpenBoard();
    UIManager::Instance().OpenWindow<WarPopWindow>(Unmasked)->Show(101, 3, true);
    Pilot::Wait(0.5F);
}

}  // namespace r47
