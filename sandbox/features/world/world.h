// What the world map's answers share: the objects that stand on the map.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/city.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/party.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {

class GameServer;

// Each server has a map of its own, made when something first looks at it: what one server's
// lords place on it, a called boss or a guild's castle, stands on no other's.
namespace WorldObjects {

// The object whose anchor is the cell, or null.
Ref<wire::SC_ViewMoveOne> At(GameServer& server, int x, int y);
// The map city of a MapCity id, or null.
Ref<wire::SC_ViewMoveOne> City(GameServer& server, int cityId);
// The object of that id, or null.
Ref<wire::SC_ViewMoveOne> Find(GameServer& server, std::int64_t id);
// Whether the lord has slain that monster: it is gone for him, and stands for every other lord.
bool Slain(Session& session, const wire::SC_ViewMoveOne& monster);
void Slay(Session& session, const wire::SC_ViewMoveOne& monster);
// Stands a thing of a feature's, such as a guild's called boss, at the free cell nearest to `near`,
// where every lord sees it; gives it with its cell.
Ref<wire::SC_ViewMoveOne> PlaceNear(GameServer& server, IntPair near,
                                    Ref<wire::SC_ViewMoveOne> object);
// Records a monster's death for the lord: his highest level of its kind.
void Killed(Session& session, const wire::SC_ViewMoveOne& monster);
// Sets another feature's object on the map for every lord, at the nearest empty cell of land to
// the one that its x and y name, which it then holds; one of `size` cells a side.
void Place(GameServer& server, const Ref<wire::SC_ViewMoveOne>& object, int size = 1);
// Takes a thing that Place set off the map.
void Remove(GameServer& server, const Ref<wire::SC_ViewMoveOne>& object);
// Tells the lord that the object at the removal's cell has gone, if his map draws that cell from
// where his last view request looked: the view's answer showed him only what the map draws there,
// and a map holds nothing elsewhere.
void PushRemoval(Session& session, const wire::SC_ViewMoveDel& removal);

}  // namespace WorldObjects

// The lord of this server whose city has that id, the session's own among them, or null.
const Lord* LordWithCity(Session& session, std::int64_t id);

// Where the city of a lord who is not the sample lord stands, by his account's number: each on land
// of his own around the sample lord's city at (120,120), the first ones nearest.
IntPair CityPlace(int number);
// How long a march takes between two cells: a second a cell, and three at the least.
int MarchMilliseconds(int fromX, int fromY, int toX, int toY);
// A monster as the reports name it, by its kind and level: "Tiger Lv.5".
std::string MonsterName(const wire::SC_ViewMoveOne& monster);
// Sends one of the lord's armies from his city to a cell, for a purpose of the server's troop
// types; it fights a monster there and walks home as every march does. Nothing for an army out.
// Given `milliseconds`, it is a journey of that time that meets nothing at its end.
void StartMarch(Session& session, int armyId, int x, int y, int troopType, int milliseconds = 0);
// A fight of one of the lord's armies, with his `party` beside it, against the monster, boss or
// city at the cell, as a march's: its report, a rally's if it is one, and replay mailed to him, a
// kill's reward his and the monster gone for him. Whether they won.
bool FightAt(Session& session, int armyId, int x, int y, const Party& party = {});
// The same against a thing that stands on no cell of the map's own, such as a convoy on its road,
// held by a guard as strong as its `power`: if it falls, its `spoils` are the lord's and the
// report's.
bool FightWith(Session& session, int armyId, const wire::SC_ViewMoveOne& target,
               const List<IntPair>& spoils);
// A party of lords, a team's or a rally's, each of its `units` with his `playerId`, `power` and
// `armyInfo`, walks from a cell to another in a march's time. There the lord's army, if he is among
// them, fights with the others beside it, and `then` hears whether they won. A rally's party gives
// its leader's name and portrait, and its report counts all of them as the rally's armies.
template <class Unit>
void PartyMarch(Session& session, List<Ref<Unit>> units, int fromX, int fromY, int x, int y,
                Action<Session&, bool> then, std::optional<RallyHead> rally = {}) {
    session.After(
        MarchMilliseconds(fromX, fromY, x, y) / 1000.0, Unowned([=](Session& later) {
            Party party{.armies = units.Count(), .rally = rally};
            int armyId = 0;
            for (const Ref<Unit>& unit : units) {
                if (unit->playerId == later.State<Lord>().profile.id) {
                    armyId = unit->armyInfo->teamId;
                } else {
                    party.allies.Add({.playerId = unit->playerId,
                                      .name = unit->name,
                                      .head = unit->head,
                                      .power = unit->power,
                                      .groups = unit->armyInfo ? unit->armyInfo->armyInfo
                                                               : List<Ref<wire::GroupInfo>>()});
                }
            }
            then(later, armyId && FightAt(later, armyId, x, y, party));
        }));
}
// Keeps one of the lord's armies at home for his rally until `end`, server milliseconds, as the
// city's queues show it; its march or its release ends that.
void GatherForRally(Session& session, int armyId, std::int64_t massId, std::int64_t end,
                    int seconds);
void ReleaseArmy(Session& session, int armyId);
// The lord's marches, as a full list.
void PushMarches(Session& session);
// The army slots of the city's queues that the lord's marches hold.
List<Ref<wire::Queue>> ArmyQueues(Session& session);
// The army that explores the ruins, or null.
Ref<wire::SC_PushArmyOne> RelicMarch(Session& session);

}  // namespace r47::sandbox
