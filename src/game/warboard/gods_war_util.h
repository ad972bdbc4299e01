// The war board's grid and its vocabulary: cell ids and points, neighbourhoods, the tests that
// tell terrain, units and camps apart, the direction between cells, names and pictures of terrain
// and army types, and the board's constants. It keeps no state.
#pragma once

#include "engine/math/math.h"
#include "game/common/warboard/war_grid.h"
#include "net/wire/warboard.h"

namespace r47 {

class Node;
class Sprite;
struct WarTerrain;

// The side of a cell that a path line leaves by; two of them make a relation.
enum class GodsWarForward { None = 0, Up = 1, Down = 2, Left = 4, Right = 8 };

enum class GodsWarRelation {
    None = 0,
    UpDown = 3,
    LeftUp = 5,
    DownLeft = 6,
    UpRight = 9,
    RightDown = 10,
    LeftRight = 12,
};

enum class WarEffectType { None = 0, Attack = 1, NightAttack = 2, Die = 3, AddHp = 4, Buff = 5 };

namespace GodsWarUtil {

// The operations of CS_GodsWarOper.
inline constexpr int OPER_MOVE = 1;
inline constexpr int OPER_NIGHT_ATTACK = 2;
inline constexpr int OPER_NORMAL_ATTACK = 3;
inline constexpr int OPER_NIGHT_REST = 5;
inline constexpr int OPER_NORMAL_REST = 6;
// The times of day of the board clock.
inline constexpr int WAR_TIME_MORNING = 1;
inline constexpr int WAR_TIME_MIDDLE = 2;
inline constexpr int WAR_TIME_EVENING = 3;
inline constexpr int WAR_TIME_NIGHT = 4;
inline const Color WAR_COLOR_MORNING{1, 185 / 255.0F, 73 / 255.0F, 1};
inline const Color WAR_COLOR_MIDDLE{1, 1, 1, 1};
inline const Color WAR_COLOR_EVENING{1, 187 / 255.0F, 175 / 255.0F, 1};
inline const Color WAR_COLOR_NIGHT{116 / 255.0F, 140 / 255.0F, 152 / 255.0F, 1};
// Points a second that a unit walks.
inline constexpr float SPEED = 1500.0F;
inline constexpr int MAX_ENERGY = 10;
// The values of GodsWarNight.attType.
inline constexpr int BATTLE_INFO_NORMAL_ATTACK = 0;
inline constexpr int BATTLE_INFO_NIGHT_ATTACK = 1;
// GodsWarArea.isDie of a dead area.
inline constexpr int DIED_INDEX = 1;
inline constexpr float DIE_EFFECT_DURATION = 1.0F;
inline constexpr float RECOVER_EFFECT_DURATION = 1.0F;
inline constexpr float ADD_BUFF_EFFECT_DURATION = 1.0F;
inline constexpr float ATTCK_EFFECT_DURATION = 1.0F;
inline constexpr float DAMAGE_NUMBER_EFFECT_DURATION = 2.0F;
// The round banner on the player's own turn.
inline constexpr float ROUNG_CHANGE_TIME = 2.0F;
// The longest that an action plays before the next one starts.
inline constexpr float ACTION_WAIT_TIME = 10.0F;
inline const Vector2 HP_OFFSET_POS{0, 70};
inline const Vector2 EFFECT_OFFSET_POS{0, 30};
inline constexpr int BEST_SCORE = 3;
// The buff type that keeps its holder from acting.
inline constexpr int WAR_BUFF_STUMP_DOWN = 15;
// The army types of the two sides' units.
inline constexpr int ARMY_ENEMY = 5;
inline constexpr int ARMY_SELF = 6;

Vector2 ToVector2(const Ref<WarTerrain>& warTerrain);
Location ToLocation(const Ref<WarTerrain>& warTerrain);
Ref<wire::GodsWarPoint> ToPoint(const Ref<WarTerrain>& warTerrain);
int TerrainToIntId(const Ref<WarTerrain>& terrain);
int GodsWarPointToIntId(const wire::GodsWarPoint& godsWarPoint);

// The diamond of cells within `distance` steps, by rows of x; empty for a negative distance.
List<Location> GetFogRange(Location location, int distance);
// The eight neighbours, off the board or not.
List<Location> GetAround(Location location);

// An open cell: present, and of a terrain type other than 0, 1 and 2.
bool IsValidTerrain(const Ref<WarTerrain>& terrain);
bool CanCross(const Ref<WarTerrain>& terrain);
bool CanMoveTo(const Ref<WarTerrain>& terrain);
// No area, or one of army type 0.
bool CanMoveTo(const Ref<wire::GodsWarArea>& warArea);
// Army types 5 and 6 are units.
bool IsCharator(int armyType);
// Every army type but 0, 5 and 6 is a camp.
bool IsCamp(int armyType);
bool IsDied(const Ref<wire::GodsWarArea>& warArea);
// Whether the army type on the cell may be attacked; not for a type that no row describes.
bool CanAttack(const Ref<WarTerrain>& warTerrain);
bool IsWarInfoEqual(const Ref<wire::SC_GodsWarInfo>& data1, const Ref<wire::SC_GodsWarInfo>& data2);
bool IsNull(const Ref<wire::GodsWarArea>& data);
bool IsNull(const Ref<wire::GodsWarMove>& data);
bool IsNull(const Ref<wire::GodsWarBattleInfo>& data);
bool IsNull(const Ref<wire::GodsWarBattleAll>& data);
bool IsNull(const Ref<wire::GodsWarNight>& data);

// The distances of the unit that stands on a cell; 0 without one.
int GetHeroMoveDistance(const Ref<WarTerrain>& warTerrain);
int GetHeroAttackDistance(const Ref<WarTerrain>& warTerrain);
// The greater of the view and the move distance.
int GetHeroViewDistance(const Ref<WarTerrain>& warTerrain);

GodsWarForward GodsWarForwardByTarget(const Ref<WarTerrain>& from, const Ref<WarTerrain>& to);
// How a path passes through `cur`, coming from `from` and going on to `to`.
GodsWarRelation GodsWarRelationBetweenTwo(const Ref<WarTerrain>& cur, const Ref<WarTerrain>& from,
                                          const Ref<WarTerrain>& to);

Ref<Sprite> SoldIdToSoldTypeIcon(int soldId);
// The name of the effect's template in the UI container.
std::string_view EffectTypeToItemName(WarEffectType type);

}  // namespace GodsWarUtil

}  // namespace r47
