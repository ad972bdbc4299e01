/*
 * Answers small questions about cells, armies and messages for the board, mostly as pure functions
 * of their arguments. The cell tests rest on IsOpenType, and the distance queries go through
 * AreaOn, which asks GodsWarManager for the living unit on a cell; the manager in turn uses the
 * tests here to filter and compare what the server pushes. Path drawing data comes from
 * GodsWarForwardByTarget, whose bit values GodsWarRelationBetweenTwo combines into one shape.
 */
#include "game/warboard/gods_war_util.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/war_map_data.h"

namespace r47::GodsWarUtil {

namespace {

using namespace TabtoyLoaderExtension;

// Closed types are listed rather than open ones, so a terrain type added to the map data counts as
// open unless it is named here.
bool IsOpenType(int terrainType) {
    return terrainType != 0 && terrainType != 1 && terrainType != 2;
}

Ref<wire::GodsWarArea> AreaOn(const Ref<WarTerrain>& terrain) {
    if (!terrain) {
        return nullptr;
    }
    // Without a manager, or with no living unit on the cell, the result is null and the distances
    // built on it become 0.
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    return manager ? manager->GetWarAreaByTerrain(terrain) : nullptr;
}

}  // namespace

Vector2 ToVector2(const Ref<WarTerrain>& warTerrain) { return ToVector2(ToLocation(warTerrain)); }

// Reads the cell without a null test, as do ToVector2, ToPoint and TerrainToIntId; callers must
// pass a real one.
Location ToLocation(const Ref<WarTerrain>& warTerrain) { return {warTerrain->x, warTerrain->y}; }

Ref<wire::GodsWarPoint> ToPoint(const Ref<WarTerrain>& warTerrain) {
    return New<wire::GodsWarPoint>(wire::GodsWarPoint{.x = warTerrain->x, .y = warTerrain->y});
}

int TerrainToIntId(const Ref<WarTerrain>& terrain) {
    return LocationToIntId({terrain->x, terrain->y});
}

int GodsWarPointToIntId(const wire::GodsWarPoint& godsWarPoint) {
    return LocationToIntId({godsWarPoint.x, godsWarPoint.y});
}

List<Location> GetFogRange(Location location, int distance) {
    List<Location> range;
    for (int dx = -distance; dx <= distance; ++dx) {
        // What is left of the distance after dx steps sideways. For distance 2 the columns hold 1,
        // 3, 5, 3 and 1 cells, 13 in all, the centre included. Cells off the board are not
        // filtered out.
        const int rest = distance - std::abs(dx);
        for (int dy = -rest; dy <= rest; ++dy) {
            range.Add({location.x + dx, location.y + dy});
        }
    }
    return range;
}

List<Location> GetAround(Location location) {
    const int x = location.x;
    const int y = location.y;
    // The four cells that share a side come first, then the four diagonal ones.
    return {{x, y + 1},     {x, y - 1},     {x + 1, y},     {x - 1, y},
            {x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y + 1}, {x - 1, y - 1}};
}

bool IsValidTerrain(const Ref<WarTerrain>& terrain) {
    return terrain && IsOpenType(terrain->TerrainType);
}

bool CanCross(const Ref<WarTerrain>& terrain) { return IsValidTerrain(terrain); }

// Judges the ground alone; whether somebody stands there is for the overload that takes an area.
bool CanMoveTo(const Ref<WarTerrain>& terrain) { return IsValidTerrain(terrain); }

bool CanMoveTo(const Ref<wire::GodsWarArea>& warArea) { return !warArea || warArea->armyType == 0; }

bool IsCharator(int armyType) { return armyType == ARMY_ENEMY || armyType == ARMY_SELF; }

bool IsCamp(int armyType) { return armyType != 0 && !IsCharator(armyType); }

bool IsDied(const Ref<wire::GodsWarArea>& warArea) {
    // A missing area counts as dead, so callers need no null test of their own first.
    return !warArea || warArea->isDie == DIED_INDEX;
}

bool CanAttack(const Ref<WarTerrain>& warTerrain) {
    if (!warTerrain) {
        return false;
    }
    // Goes by the army type stored in the map cell, not by the unit that the manager currently
    // places there.
    const Ref<GodsWarArmyIconDefine> row = ToGodsWarArmyIconDefine.Find(warTerrain->ArmyType);
    return row && row->canAttack == 1;
}

bool IsWarInfoEqual(const Ref<wire::SC_GodsWarInfo>& data1,
                    const Ref<wire::SC_GodsWarInfo>& data2) {
    // Two missing clocks are not equal either, so a first push is seen as a change. Only these
    // three fields count; a difference elsewhere in the message goes unnoticed.
    return data1 && data2 && data1->round == data2->round && data1->timeType == data2->timeType &&
           data1->armyType == data2->armyType;
}

// An id below 1 marks an empty record, so a message filled with defaults is treated like a missing
// one.
bool IsNull(const Ref<wire::GodsWarArea>& data) { return !data || data->id < 1; }

bool IsNull(const Ref<wire::GodsWarMove>& data) { return !data || data->movePath.IsEmpty(); }

bool IsNull(const Ref<wire::GodsWarBattleInfo>& data) { return !data || data->id < 1; }

bool IsNull(const Ref<wire::GodsWarBattleAll>& data) {
    // One side present is enough for a battle to count.
    return !data || (IsNull(data->att) && IsNull(data->def));
}

bool IsNull(const Ref<wire::GodsWarNight>& data) {
    // Here one missing side is enough to make the record empty, unlike the battle pair above.
    return !data || data->attNight <= 0 || data->defNight < 1;
}

int GetHeroMoveDistance(const Ref<WarTerrain>& warTerrain) {
    const Ref<wire::GodsWarArea> area = AreaOn(warTerrain);
    return area && area->hero ? area->hero->moveDis : 0;
}

int GetHeroAttackDistance(const Ref<WarTerrain>& warTerrain) {
    const Ref<wire::GodsWarArea> area = AreaOn(warTerrain);
    return area && area->hero ? area->hero->attDis : 0;
}

int GetHeroViewDistance(const Ref<WarTerrain>& warTerrain) {
    if (!warTerrain) {
        return 0;
    }
    const Ref<wire::GodsWarArea> area = AreaOn(warTerrain);
    const int view = area && area->hero ? area->hero->viewDis : 0;
    // A unit sees at least as far as it can walk: view 2 with move 3 gives 3.
    return std::max(view, GetHeroMoveDistance(warTerrain));
}

GodsWarForward GodsWarForwardByTarget(const Ref<WarTerrain>& from, const Ref<WarTerrain>& to) {
    if (!from || !to) {
        return GodsWarForward::None;
    }
    // Gives the side of `to` on which `from` lies: from (1,2) to (2,2) is Left. The cells need not
    // be neighbours, only in one line.
    if (from->y == to->y) {
        if (from->x < to->x) {
            return GodsWarForward::Left;
        }
        if (from->x > to->x) {
            return GodsWarForward::Right;
        }
    }
    // Both coordinates differ, so no single side fits. Equal cells pass this test and reach the
    // None at the end.
    if (from->x != to->x) {
        return GodsWarForward::None;
    }
    if (to->y < from->y) {
        return GodsWarForward::Up;
    }
    if (from->y < to->y) {
        return GodsWarForward::Down;
    }
    return GodsWarForward::None;
}

GodsWarRelation GodsWarRelationBetweenTwo(const Ref<WarTerrain>& cur, const Ref<WarTerrain>& from,
                                          const Ref<WarTerrain>& to) {
    // Both calls end at `cur`, so each names a side of that cell and the order of the two ends
    // does not matter.
    const GodsWarForward a = GodsWarForwardByTarget(from, cur);
    const GodsWarForward b = GodsWarForwardByTarget(to, cur);
    if (a == GodsWarForward::None || b == GodsWarForward::None) {
        return GodsWarRelation::None;
    }
    // The sides are single bits, so their union is the relation's value. From (1,2) through (2,2)
    // to (2,3) gives Left 4 and Up 1, hence 5, LeftUp. The ends must lie on different sides: one
    // side twice gives a single bit, which no relation names.
    return static_cast<GodsWarRelation>(static_cast<int>(a) | static_cast<int>(b));
}

Ref<Sprite> SoldIdToSoldTypeIcon(int soldId) {
    const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(soldId);
    // An unknown soldier becomes type 0 and gets the default icon, as does any type other than 2,
    // 3 and 4.
    switch (soldier ? soldier->type : 0) {
    case 2:
        return AC_UI::GetAsset<Sprite>(AC_UI::Items::TB0056_IconQiang04);
    case 3:
        return AC_UI::GetAsset<Sprite>(AC_UI::Items::TB0056_Icongong03);
    case 4:
        return AC_UI::GetAsset<Sprite>(AC_UI::Items::TB0056_IconMa02);
    default:
        return AC_UI::GetAsset<Sprite>(AC_UI::Items::TB0056_IconDao05);
    }
}

std::string_view EffectTypeToItemName(WarEffectType type) {
    switch (type) {
    case WarEffectType::NightAttack:
        return "ty_yexi";
    case WarEffectType::Die:
        return "ty_siwang";
    case WarEffectType::AddHp:
        return "ty_jiaxue";
    case WarEffectType::Buff:
        return "ty_buff";
    // Attack shares this name with None and with any value not listed.
    default:
        return "ty_zhandou";
    }
}

}  // namespace r47::GodsWarUtil
