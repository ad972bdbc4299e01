// The world map as the server keeps it: the objects that stand on the map, each in its cell, made
// from the same land as the map's data so that none stands on a mountain or in a river; what the
// player sees around the cell he looks at; and the marches that walk there and back.
#include "sandbox/features/world/world.h"

#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "game/common/world/map/world_terrain.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/common/wording.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world_contest.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

using WorldTerrain::Land;

// The land of the packed map: content/world/recipes.txt names the same seed.
constexpr std::uint32_t Seed = 47;
// Cells of a block; each block has at most one thing of the map's own.
constexpr int Block = 3;
// The map's window reaches 15 cells each way from the cell that it looks at, whatever its zoom.
constexpr int ViewReach = 15;

// Whether the map that looks at the centre draws the cell: it keeps an object only on a cell that
// it draws. For the cell's row r = dx - dy and column c = dx + dy, the window has the rows -15 to
// 14, and in each the columns from -14 to 14; in a row of odd r, from -13 to 15 where r is negative
// and from -15 to 13 where it is positive.
bool InWindow(Vector2Int centre, int x, int y) {
    const int r = (x - centre.x) - (y - centre.y);
    const int c = (x - centre.x) + (y - centre.y);
    if (r < -ViewReach || r >= ViewReach) {
        return false;
    }
    const int shift = r % 2 == 0 ? 0 : (r < 0 ? 1 : -1);
    const int k = (c - shift) / 2;
    return k >= -ViewReach / 2 && k <= ViewReach / 2;
}

bool Free(int x, int y, int size) {
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            if (WorldTerrain::Blocks(WorldTerrain::At(x + i, y + j, Seed))) {
                return false;
            }
        }
    }
    return true;
}

// The nearest cell to `near` that passes the test, ring by ring out to `reach`.
std::optional<Vector2Int> Nearest(Vector2Int near, int reach,
                                  const std::function<bool(Vector2Int)>& test) {
    for (int ring = 0; ring < reach; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) == ring &&
                    test({near.x + dx, near.y + dy})) {
                    return Vector2Int(near.x + dx, near.y + dy);
                }
            }
        }
    }
    return std::nullopt;
}

// Names of the other lords, the monsters' kinds and levels, the resources' kinds.
constexpr const char* LordNames[] = {"Cao Ren",   "Sun Ce",   "Ma Chao",   "Lu Su",
                                     "Zhang He",  "Gan Ning", "Pang De",   "Xu Huang",
                                     "Huang Gai", "Deng Ai",  "Jiang Wei", "Zhou Tai"};

// Where the sample's ruins stand: one beside the lord's city, others further off.
const Vector2Int RelicPlaces[] = {{124, 116}, {180, 96}, {300, 310}, {420, 200}};
// And a world boss, a little further off.
const Vector2Int BossPlace{112, 128};

// A new lord's hunting ground: the wolves, the boars, the bandits and the tiger, each this far from
// his city's cell, or at the nearest free cell to that; with ids from here, and their cells.
constexpr int HuntingGroundKinds = 4;
constexpr Vector2Int HuntingGroundPlaces[HuntingGroundKinds] = {{6, 1}, {-4, 5}, {1, -5}, {-5, -4}};
constexpr std::int64_t HuntingGroundIds = 2'000'000;

// A lord's city covers two cells a side from its own; the map's things stand clear of them by two
// more, as they do of a map city, so that no label stands over its roof.
constexpr int CitySide = 2;
constexpr int CityRoom = 2;
// How far from a thing the map's own may stand in its way: a block's city of two cells a side,
// with its room.
constexpr int Clearance = CitySide - 1 + CityRoom;

// Whether a thing stands in the way of one of `size` cells a side at the cell, so that their
// labels would cover each other: within two cells where either is of more than one cell, as for a
// city, else on the cell or beside it. A lord's city and a guild's castle have two cells a side, a
// map city its kind's, anything else one.
bool InTheWay(const wire::SC_ViewMoveOne& thing, Vector2Int cell, int size) {
    const int side = thing.sceneType == 11 ? (thing.sceneTypeSub <= 11002 ? 3 : 2)
                     : thing.sceneType == 10 || thing.sceneType == 18 ? 2
                                                                      : 1;
    const int room = std::max(size, side) > 1 ? CityRoom : 1;
    const auto near = [&](int a, int b) { return a < b + side + room && b < a + size + room; };
    return near(cell.x, thing.x) && near(cell.y, thing.y);
}

// The objects of the map's own blocks are made from their places alone, so a block's is made only
// once something looks at it, the same as ever: made for all the map's blocks at once, they held
// some 5 MB for a lord who sees a few hundred of them.
struct WorldState {
    static constexpr int Blocks = WorldTerrain::Side / Block;

    explicit WorldState(const Account& /*server*/)
        : opened(static_cast<std::size_t>(Blocks) * Blocks) {
        for (const Ref<MapCityDefine>& row : TabtoyLoader::Config().MapCity) {
            PlaceCity(*row);
        }
        // So do the cities of the lords whom the sample names, where a report's place leads.
        for (const NamedLord* lord : RealmLords()) {
            AddLordCity(*lord);
        }
        for (const Vector2Int& near : RelicPlaces) {
            PlaceNear(near, [](Vector2Int cell) {
                // Unnamed, as the client calls ruins by their kind in the player's language.
                return Share(wire::SC_ViewMoveOne{
                    .sceneType = 0, .id = 900000 + cell.x * 1000 + cell.y, .level = 1});
            });
        }
        PlaceNear(BossPlace, [](Vector2Int cell) {
            return Share(wire::SC_ViewMoveOne{
                .sceneType = 19,
                .sceneTypeSub = 12060,
                .id = 950000 + cell.x * 1000 + cell.y,
                .modelId = 601,
                .level = 10,
                .monster = Share(wire::ViewMonster{.currHp = 3766, .maxHp = 5000})});
        });
    }

    // What the sample adds stands at the nearest empty cell to its place, of those that `allowed`
    // lets it have, out of the way of what was placed before.
    void PlaceNear(Vector2Int near,
                   const std::function<Ref<wire::SC_ViewMoveOne>(Vector2Int)>& make, int size = 1,
                   const std::function<bool(Vector2Int)>& allowed = nullptr) {
        const std::optional<Vector2Int> cell = Nearest(near, 12, [&](Vector2Int at) {
            if (!Free(at.x, at.y, 1) || (allowed && !allowed(at)) ||
                placed.Exists([&](const auto& other) { return InTheWay(*other, at, size); })) {
                return false;
            }
            Open(at.x, at.y, at.x, at.y);
            return !objects.ContainsKey(at);
        });
        if (cell) {
            const Ref<wire::SC_ViewMoveOne> object = make(*cell);
            object->x = cell->x;
            object->y = cell->y;
            MakeRoom(*cell, size);
            AddPlaced(object);
        }
    }

    // The map's own things in the way of a thing of `size` cells a side make room, so that its
    // label stands clear of theirs: those on it or beside it, within two cells for a thing of more
    // than one, as for a map city; and a block's city that it stands on or within two cells of.
    void MakeRoom(Vector2Int cell, int size) {
        Open(cell.x - Clearance, cell.y - Clearance, cell.x + size - 1 + Clearance,
             cell.y + size - 1 + Clearance);
        for (int i = -Clearance; i < size + Clearance; ++i) {
            for (int j = -Clearance; j < size + Clearance; ++j) {
                const Vector2Int beside(cell.x + i, cell.y + j);
                const Ref<wire::SC_ViewMoveOne>* there = objects.Find(beside);
                if (there && !placed.Contains(*there) && InTheWay(**there, cell, size)) {
                    objects.Remove(beside);
                }
            }
        }
    }

    // The city of a lord whom the sample names stands where his record says, as he is there.
    void AddLordCity(const NamedLord& lord) {
        MakeRoom({lord.city.x, lord.city.y}, CitySide);
        AddPlaced(Share(wire::SC_ViewMoveOne{
            .sceneType = 10,
            .id = lord.id,
            .x = lord.city.x,
            .y = lord.city.y,
            .level = lord.cityLevel,
            .name = lord.name,
            .power = lord.power,
            .player = Share(wire::ViewPlayer{.gangName = lord.guild, .jifeizhi = 1000})}));
    }

    // A map city stands where its row says, or at the nearest place with room for it.
    void PlaceCity(const MapCityDefine& row) {
        if (!row.position || row.type < 11001 || row.type > 11004) {
            return;
        }
        const int size = row.type <= 11002 ? 3 : 2;
        if (const std::optional<Vector2Int> cell =
                Nearest({row.position->x, row.position->y}, 12,
                        [&](Vector2Int at) { return Free(at.x, at.y, size); })) {
            AddCity(row, cell->x, cell->y, size);
        }
    }

    void AddCity(const MapCityDefine& row, int x, int y, int size) {
        MakeRoom({x, y}, size);
        // Its name in English, which each lord sees in his own language; its garrison is as strong
        // as 42,000 for each of its levels.
        const std::string name = Wording(EnglishTexts, row.nameId);
        const auto city = Share(wire::SC_ViewMoveOne{
            .sceneType = 11,
            .sceneTypeSub = row.type,
            .id = row.id,
            .modelId = row.id,
            .x = x,
            .y = y,
            .level = row.level,
            .name = name.empty() ? "City" : name,
            .power = 42'000 * row.level,
            .city = Share(wire::ViewCity{.armyMax = 20000, .armyCurr = 12000})});
        AddPlaced(city);
        cities.Add(city);
    }

    // A monster of one of the four kinds, from 0, at its level, full of health.
    static Ref<wire::SC_ViewMoveOne> Monster(int kind, int level, std::int64_t id,
                                             Vector2Int cell) {
        auto monster = Share(wire::SC_ViewMoveOne{
            .sceneType = 12,
            .sceneTypeSub = 12001 + kind,
            .id = id,
            .modelId = 100 * (kind + 1) + level,
            .x = cell.x,
            .y = cell.y,
            .level = level,
            .monster = Share(wire::ViewMonster{.currHp = 1000 * level, .maxHp = 1000 * level})});
        // The power that the map and the reports show of a monster is its row's.
        if (const Ref<MonsterModelDefine> row =
                TabtoyLoaderExtension::ToMonsterDefine.Find(monster->modelId)) {
            monster->power = row->needCP;
        }
        return monster;
    }

    // A new lord's city has its hunting ground round it, as a server gives its beginners: one
    // monster of each kind at the first level, a few cells off, clear of the ground that the city
    // keeps. Made once for each lord, where his city first stands.
    // `clear` tells the cells that a lord's city keeps.
    void HuntingGround(std::int64_t lordId, Vector2Int city,
                       const std::function<bool(Vector2Int)>& clear) {
        if (!grounds.Add(lordId)) {
            return;
        }
        for (int kind = 0; kind < HuntingGroundKinds; ++kind) {
            const Vector2Int near(city.x + HuntingGroundPlaces[kind].x,
                                  city.y + HuntingGroundPlaces[kind].y);
            PlaceNear(
                near,
                [&](Vector2Int cell) {
                    return Monster(kind, 1, HuntingGroundIds + cell.x * 1000 + cell.y, cell);
                },
                1, [&](Vector2Int cell) { return !clear(cell); });
        }
    }

    // A block's own thing takes its id from its block, after a base of its kind: one id a block,
    // so that no two share one.
    static constexpr std::int64_t CityIds = 50000, MonsterIds = 700000, SpotIds = 800000;
    static std::int64_t BlockId(std::int64_t base, int bx, int by) {
        return base + std::int64_t{bx} * Blocks + by;
    }

    // The block's own thing, if it has one. It gives way to a neighbouring block's thing in its
    // way: a thing that is no city to any city, and one of a kind to one of a block before it.
    static Ref<wire::SC_ViewMoveOne> Make(int bx, int by) {
        const Ref<wire::SC_ViewMoveOne> made = Roll(bx, by);
        const bool city = made && made->sceneType == 10;
        for (int n = 0; made && n < 9; ++n) {
            const int x = bx + n / 3 - 1, y = by + n % 3 - 1;
            const auto other = n != 4 && std::max(x, y) < Blocks ? Roll(x, y) : nullptr;
            if (other && ((other->sceneType == 10) != city ? !city : n < 4) &&
                InTheWay(*other, {made->x, made->y}, city ? 2 : 1)) {
                return nullptr;
            }
        }
        return made;
    }

    // A block's thing as its roll gives it: a lord's city, a monster or a resource spot.
    static Ref<wire::SC_ViewMoveOne> Roll(int bx, int by) {
        const float roll = WorldTerrain::Random(bx, by, Seed + 1000);
        const int x =
            bx * Block + static_cast<int>(WorldTerrain::Hash(bx, by, Seed + 1001) % Block);
        const int y =
            by * Block + static_cast<int>(WorldTerrain::Hash(bx, by, Seed + 1002) % Block);
        const std::uint32_t pick = WorldTerrain::Hash(bx, by, Seed + 1003);
        if (roll < 0.05F && Free(bx * Block, by * Block, 2)) {
            return Share(wire::SC_ViewMoveOne{
                .sceneType = 10,
                .id = BlockId(CityIds, bx, by),
                .x = bx * Block,
                .y = by * Block,
                .level = 5 + static_cast<int>(pick % 20),
                .name = LordNames[pick % std::size(LordNames)],
                .proState = pick % 5 == 0 ? 1 : 0,
                .power = 40000 + static_cast<std::int64_t>(pick % 200000),
                .player = Share(wire::ViewPlayer{.jifeizhi = pick % 7 == 0 ? 10 : 1000,
                                                 .skin = static_cast<int>(pick % 4)})});
        }
        if (roll < 0.45F && Free(x, y, 1)) {
            return Monster(static_cast<int>(pick % 4), 1 + static_cast<int>(pick / 4 % 5),
                           BlockId(MonsterIds, bx, by), {x, y});
        }
        if (roll < 0.7F && Free(x, y, 1)) {
            const int kind = static_cast<int>(pick % 5);
            const int level = 1 + static_cast<int>(pick / 5 % 3);
            return Share(wire::SC_ViewMoveOne{
                .sceneType = 13,
                .sceneTypeSub = 13001 + kind,
                .id = BlockId(SpotIds, bx, by),
                .modelId = kind + 1,
                .x = x,
                .y = y,
                .level = level,
                .gather = Share(wire::ViewGather{.resSurplus = 20000 * level})});
        }
        return nullptr;
    }

    // Makes the things of the blocks that the cells from (x0, y0) to (x1, y1) lie in, those not
    // yet made.
    void Open(int x0, int y0, int x1, int y1) {
        const auto block = [](int cell) { return cell < 0 ? -1 : cell / Block; };
        for (int bx = std::max(block(x0), 0); bx <= std::min(block(x1), Blocks - 1); ++bx) {
            for (int by = std::max(block(y0), 0); by <= std::min(block(y1), Blocks - 1); ++by) {
                if (opened[Slot(bx, by)]) {
                    continue;
                }
                opened[Slot(bx, by)] = true;
                if (const Ref<wire::SC_ViewMoveOne> object = Make(bx, by)) {
                    objects.Set(Vector2Int(object->x, object->y), object);
                }
            }
        }
    }

    static std::size_t Slot(int bx, int by) {
        return static_cast<std::size_t>(bx) * Blocks + static_cast<std::size_t>(by);
    }

    void RemovePlaced(const Ref<wire::SC_ViewMoveOne>& object) {
        if (objects.GetOr(Vector2Int(object->x, object->y)) == object) {
            objects.Remove(Vector2Int(object->x, object->y));
        }
        placed.Remove(object);
    }

    void AddPlaced(const Ref<wire::SC_ViewMoveOne>& object) {
        objects.Set(Vector2Int(object->x, object->y), object);
        placed.Add(object);
    }

    // The objects whose anchor lies near a cell.
    List<Ref<wire::SC_ViewMoveOne>> Around(int cx, int cy) {
        Open(cx - ViewReach, cy - ViewReach, cx + ViewReach, cy + ViewReach);
        List<Ref<wire::SC_ViewMoveOne>> found;
        for (int x = cx - ViewReach; x <= cx + ViewReach; ++x) {
            for (int y = cy - ViewReach; y <= cy + ViewReach; ++y) {
                if (const Ref<wire::SC_ViewMoveOne>* object = objects.Find(Vector2Int(x, y))) {
                    found.Add(*object);
                }
            }
        }
        return found;
    }

    Ref<wire::SC_ViewMoveOne> At(int x, int y) {
        Open(x, y, x, y);
        return objects.GetOr(Vector2Int(x, y));
    }

    // Each object of the world, the blocks' own in the order of their blocks and then those placed
    // in the order they came, as `visit` wants them; a block not yet made gives a copy of its
    // thing, made for the visit alone.
    void Visit(const std::function<void(const Ref<wire::SC_ViewMoveOne>&)>& visit) const {
        for (int bx = 0; bx < Blocks; ++bx) {
            for (int by = 0; by < Blocks; ++by) {
                // A block whose thing a visit has made holds its roll: 1 for none, 2 for one.
                std::uint8_t& holds = holding[Slot(bx, by)];
                const auto made = holds == 0 ? Make(bx, by) : holds == 2 ? Roll(bx, by) : nullptr;
                if ((holds = made ? 2 : 1) == 1) {
                    continue;
                }
                if (!opened[Slot(bx, by)]) {
                    visit(made);
                } else if (const Ref<wire::SC_ViewMoveOne> standing =
                               objects.GetOr(Vector2Int(made->x, made->y));
                           standing && standing->id == made->id) {
                    visit(standing);
                }
            }
        }
        for (const Ref<wire::SC_ViewMoveOne>& object : placed) {
            if (objects.GetOr(Vector2Int(object->x, object->y)) == object) {
                visit(object);
            }
        }
    }

    // The object of an id, made where it is a block's own.
    Ref<wire::SC_ViewMoveOne> Find(std::int64_t id) {
        for (const std::int64_t base : {CityIds, MonsterIds, SpotIds}) {
            const std::int64_t number = id - base;
            if (number >= 0 && number < std::int64_t{Blocks} * Blocks) {
                const auto x = static_cast<int>(number / Blocks) * Block;
                const auto y = static_cast<int>(number % Blocks) * Block;
                Open(x, y, x, y);
            }
        }
        for (const auto& [cell, object] : objects) {
            if (object->id == id) {
                return object;
            }
        }
        return nullptr;
    }

    Dict<Vector2Int, Ref<wire::SC_ViewMoveOne>> objects;
    // Whether each block's own has been made, and whether a visit found it to hold one.
    std::vector<bool> opened;
    mutable std::vector<std::uint8_t> holding = std::vector<std::uint8_t>(opened.size());
    // What stands on the map that is no block's own.
    List<Ref<wire::SC_ViewMoveOne>> placed;
    List<Ref<wire::SC_ViewMoveOne>> cities;
    // The lords whose cities have their hunting grounds.
    HashSet<std::int64_t> grounds;
};

WorldState& World(GameServer& server) { return server.Shared<WorldState>(); }

// A lord's city, where his profile says it is.
Ref<wire::SC_ViewMoveOne> CityOf(const Lord& lord) {
    return Share(wire::SC_ViewMoveOne{.sceneType = 10,
                                      .id = lord.profile.id,
                                      .x = lord.profile.x,
                                      .y = lord.profile.y,
                                      .level = lord.profile.playerLevel,
                                      .name = lord.profile.name,
                                      .power = lord.profile.power,
                                      .player = Share(wire::ViewPlayer{.jifeizhi = 1000})});
}

Ref<wire::SC_ViewMoveOne> OwnCity(Session& session) { return CityOf(session.State<Lord>()); }

// The monsters that the lord has slain; the world's one map stands for each lord as he left it.
struct SlainMonsters {
    HashSet<std::int64_t> ids;
};

// What the map has of its own on a lord's city or within two cells of it makes room for the city:
// no lord sees it, finds it or meets it there.
bool ByACity(const List<Ref<wire::SC_ViewMoveOne>>& cities, Vector2Int cell) {
    const auto near = [](int at, int from) {
        return at >= from - CityRoom && at < from + CitySide + CityRoom;
    };
    return cities.Exists([&](const Ref<wire::SC_ViewMoveOne>& city) {
        return near(cell.x, city->x) && near(cell.y, city->y);
    });
}

bool BeneathACity(const List<Ref<wire::SC_ViewMoveOne>>& cities,
                  const wire::SC_ViewMoveOne& object) {
    return ByACity(cities, {object.x, object.y});
}

// The cities of the lords of this server, his own among them, a new lord's with its hunting ground.
List<Ref<wire::SC_ViewMoveOne>> LordsCities(Session& session) {
    List<Ref<wire::SC_ViewMoveOne>> cities;
    List<Ref<Account>> newcomers;
    for (const Ref<Account>& account : session.server->Accounts()) {
        if (account->hasRole || account == session.account) {
            cities.Add(CityOf(account->State<Lord>()));
            if (!account->IsDemo()) {
                newcomers.Add(account);
            }
        }
    }
    for (const Ref<Account>& account : newcomers) {
        const wire::PlayerData& lord = account->State<Lord>().profile;
        World(*session.server).HuntingGround(lord.id, {lord.x, lord.y}, [&](Vector2Int cell) {
            return ByACity(cities, cell);
        });
    }
    return cities;
}

void PushView(Session& session, int x, int y) {
    wire::SC_ViewMove view{.oper = wire::ViewMoveOper::OperMove, .posx = x, .posy = y};
    const HashSet<std::int64_t>& slain = session.State<SlainMonsters>().ids;
    const List<Ref<wire::SC_ViewMoveOne>> cities = LordsCities(session);
    view.infos = World(*session.server)
                     .Around(x, y)
                     .Where([&](const Ref<wire::SC_ViewMoveOne>& object) {
                         return InWindow({x, y}, object->x, object->y) &&
                                !slain.Contains(object->id) && !BeneathACity(cities, *object);
                     })
                     .Select([&](const Ref<wire::SC_ViewMoveOne>& object) {
                         return AsSeenBy(session, object);
                     });
    // The lords of this server stand in their cities.
    for (const Ref<wire::SC_ViewMoveOne>& city : cities) {
        if (InWindow({x, y}, city->x, city->y)) {
            view.infos.Add(city);
        }
    }
    session.Push(view);
}

// Where the lord's map looks, as his last view request set it: nowhere once he has left the map,
// and nowhere at a new sign-in until his map asks again.
struct Watch {
    std::optional<Vector2Int> centre;
};

// The highest level killed of each kind, by the lord.
struct KillLevels {
    Dict<int, int> byKind;
};

}  // namespace

int HighestSlain(Session& session, int kind) {
    return session.State<KillLevels>().byKind.GetOr(kind);
}

const Lord* LordWithCity(Session& session, std::int64_t id) {
    for (const Ref<Account>& account : session.server->Accounts()) {
        if ((account->hasRole || account == session.account) &&
            account->State<Lord>().profile.id == id) {
            return &account->State<Lord>();
        }
    }
    return nullptr;
}

IntPair CityPlace(int number) {
    // Eight places on each ring, a ring every seven cells out; each at the nearest land with room.
    constexpr int Ring = 7;
    const int ring = 1 + number / 8;
    const int side = number % 8;
    constexpr int Dx[] = {1, 0, -1, 0, 1, -1, 1, -1};
    constexpr int Dy[] = {0, 1, 0, -1, 1, 1, -1, -1};
    const int nearX = 120 + Dx[side] * Ring * ring;
    const int nearY = 120 + Dy[side] * Ring * ring;
    const std::optional<Vector2Int> cell = Nearest({nearX, nearY}, Ring / 2, [](Vector2Int at) {
        return Free(at.x, at.y, 2) && !RealmLords().Exists([&](const NamedLord* lord) {
            return InTheWay({.sceneType = 10, .x = lord->city.x, .y = lord->city.y}, at, CitySide);
        });
    });
    return cell ? IntPair{cell->x, cell->y} : IntPair{nearX, nearY};
}

namespace WorldObjects {

Ref<wire::SC_ViewMoveOne> At(GameServer& server, int x, int y) { return World(server).At(x, y); }

Ref<wire::SC_ViewMoveOne> City(GameServer& server, int cityId) {
    return World(server).cities.Find(
        [&](const Ref<wire::SC_ViewMoveOne>& city) { return city->id == cityId; });
}

Ref<wire::SC_ViewMoveOne> Find(GameServer& server, std::int64_t id) {
    return World(server).Find(id);
}

bool Slain(Session& session, const wire::SC_ViewMoveOne& monster) {
    return session.State<SlainMonsters>().ids.Contains(monster.id);
}

void Slay(Session& session, const wire::SC_ViewMoveOne& monster) {
    session.State<SlainMonsters>().ids.Add(monster.id);
}

Ref<wire::SC_ViewMoveOne> PlaceNear(GameServer& server, IntPair near,
                                    Ref<wire::SC_ViewMoveOne> object) {
    World(server).PlaceNear({near.x, near.y}, [&](Vector2Int) { return object; });
    return object;
}

void Killed(Session& session, const wire::SC_ViewMoveOne& monster) {
    // The monsters slain that the lord's card tells.
    ++session.State<Lord>().profile.killNum;
    Dict<int, int>& levels = session.State<KillLevels>().byKind;
    const int kind = monster.sceneTypeSub;
    levels.Set(kind, std::max(levels.GetOr(kind), monster.level));
    wire::SC_KillMonsterLv push;
    for (const auto& [type, level] : levels) {
        push.xiaohao.Add(Share(wire::Xiaohao{.itemId = type, .itemNum = level}));
    }
    session.Push(push);
}

void Place(GameServer& server, const Ref<wire::SC_ViewMoveOne>& object, int size) {
    World(server).PlaceNear({object->x, object->y}, [&](Vector2Int) { return object; }, size);
}

void Remove(GameServer& server, const Ref<wire::SC_ViewMoveOne>& object) {
    World(server).RemovePlaced(object);
}

void PushRemoval(Session& session, const wire::SC_ViewMoveDel& removal) {
    const std::optional<Vector2Int>& centre = session.State<Watch>().centre;
    if (centre && InWindow(*centre, removal.x, removal.y)) {
        session.Push(removal);
    }
}

}  // namespace WorldObjects

namespace {

// Of the world's objects that pass a test, the nearest to a cell, the first visited among ties.
Ref<wire::SC_ViewMoveOne> Nearest(GameServer& server, int x, int y,
                                  const std::function<bool(const wire::SC_ViewMoveOne&)>& test) {
    Ref<wire::SC_ViewMoveOne> nearest;
    const auto away = [&](const auto& at) { return std::hypot(at->x - x, at->y - y); };
    World(server).Visit([&](const Ref<wire::SC_ViewMoveOne>& object) {
        if (test(*object) && (!nearest || away(object) < away(nearest))) {
            nearest = object;
        }
    });
    return nearest;
}

wire::WorldInfo InfoOf(const wire::SC_ViewMoveOne& city) {
    return {.cityId = static_cast<int>(city.id),
            .cityType = city.sceneTypeSub,
            .x = city.x,
            .y = city.y,
            .gangName = city.city ? city.city->gangName : std::string(),
            .power = city.power};
}

}  // namespace

// The nearest monster of a kind and level, or resource spot of a kind, to the lord's city, of those
// that his view shows.
R47_SANDBOX_ANSWER(CS_Search) {
    const Lord& lord = session.State<Lord>();
    const int type = request.sceneType;
    const List<Ref<wire::SC_ViewMoveOne>> cities = LordsCities(session);
    const auto sought = [&](const wire::SC_ViewMoveOne& object) {
        if (type >= 12000 && type < 13000) {
            return object.sceneType == 12 && object.sceneTypeSub == type &&
                   !WorldObjects::Slain(session, object) && object.level == request.level;
        }
        if (type > 13000 && type < 14000) {
            return object.sceneType == 13 && object.modelId == type - 13000 &&
                   (request.level == 0 || object.level == request.level);
        }
        return object.sceneType == type || object.sceneTypeSub == type;
    };
    const Ref<wire::SC_ViewMoveOne> found = Nearest(
        *session.server, lord.profile.x, lord.profile.y, [&](const wire::SC_ViewMoveOne& object) {
            return sought(object) && !BeneathACity(cities, object);
        });
    session.Push(found ? wire::SC_Search{.x = found->x, .y = found->y}
                       : wire::SC_Search{.x = -1, .y = -1});
}

R47_SANDBOX_ANSWER(CS_Seach_City) {
    wire::SC_Seach_City answer;
    for (const Ref<wire::SC_ViewMoveOne>& city : World(*session.server).cities) {
        if (city->sceneTypeSub == request.sceneType) {
            answer.citys.Add(Share(InfoOf(*city)));
        }
    }
    session.Push(answer);
}

R47_SANDBOX_ANSWER(CS_WorldInfo) {
    wire::SC_WorldInfo answer;
    for (const Ref<wire::SC_ViewMoveOne>& city : World(*session.server).cities) {
        answer.infos.Add(Share(InfoOf(*city)));
    }
    session.Push(answer);
}

// The sample lord has no guild, so no members.
R47_SANDBOX_ANSWER(CS_WorldGangInfo) { session.Push(wire::SC_WorldGangInfo{}); }

// The city moves where there is room, for the relocation item.
R47_SANDBOX_ANSWER(CS_Migrate) {
    Lord& lord = session.State<Lord>();
    const int item = TabtoyLoader::GlobalConfig()->migratedCityId;
    const bool room = Free(request.posx, request.posy, 2) &&
                      World(*session.server)
                          .Around(request.posx, request.posy)
                          .All([&](const Ref<wire::SC_ViewMoveOne>& object) {
                              return std::abs(object->x - request.posx) >= 2 ||
                                     std::abs(object->y - request.posy) >= 2;
                          });
    if (!room || !Spend(session, {{item, 1}})) {
        session.Push(wire::SC_Migrate{.res = 0});
        return;
    }
    WorldObjects::PushRemoval(
        session,
        {.sceneType = 10, .id = lord.profile.id, .x = lord.profile.x, .y = lord.profile.y});
    lord.profile.x = request.posx;
    lord.profile.y = request.posy;
    PushLord(session);
    session.Push(*OwnCity(session));
    session.Push(wire::SC_Migrate{.res = 1, .posx = request.posx, .posy = request.posy});
}

R47_SANDBOX_ANSWER(CS_ViewMove) {
    // The client names its messages the other way round: "enter" is sent as it leaves the map.
    std::optional<Vector2Int>& centre = session.State<Watch>().centre;
    if (request.oper == wire::ViewMoveOper::OperEnter) {
        centre.reset();
        return;
    }
    centre = Vector2Int(request.posx, request.posy);
    if (request.oper == wire::ViewMoveOper::OperLeave) {
        PushMarches(session);
        wire::SC_SmallMapInfo marks;
        for (const Ref<wire::SC_ViewMoveOne>& city : World(*session.server).cities) {
            marks.citys.Add(Share(wire::SmallMapCity{.cityId = city->id,
                                                     .cityType = city->sceneTypeSub,
                                                     .posX = city->x,
                                                     .posy = city->y,
                                                     .gangId = city->city->holdGangId}));
        }
        session.Push(marks);
    }
    PushView(session, request.posx, request.posy);
}

// A new sign-in's map has shown nothing yet.
R47_SANDBOX_ON_ENTER(31) { session.State<Watch>().centre.reset(); }

}  // namespace r47::sandbox
