/*
 * Feeds view objects, as they come from the server, into MapItemData through SetDynamicData, then
 * checks the kind that MapType derives and the footprint left in staticData. The outcome depends
 * on more than the object: the fixture first puts its own rows into the config tables, bakes them
 * and gives the local player a gang, since ownership is judged against that player's id and gang.
 * Object and City build the input, and TypeOf classifies it in a fresh cell. One last test reuses
 * a single cell instead, to show that each new object, or a clearing, replaces the footprint
 * before it.
 */
#include "game/common/world/map/map_item_data.h"

#include "config/tables/invasion.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/player/player_manager.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

using Kind = MapObjectType;

// Puts a row in place of any with its key.
template <class Row>
void Put(List<Ref<Row>>& table, Row row, int Row::* key) {
    // The member pointer names the key column, so one helper serves both the tables keyed by type
    // and those keyed by id.
    table.RemoveAll([&](const Ref<Row>& old) { return (*old).*key == row.*key; });
    table.Add(Share(std::move(row)));
}

struct MapCell : GameTest {
    MapCell() {
        Enter<PlayerManager>();
        ConfigFacade& tables = TabtoyLoader::Config();
        // Scene type 11 and its subtypes 11003 and 11001 get different sizes (4, 3 and 1), so the
        // footprint test can tell a row found by subtype from one found by scene type.
        Put(tables.MapResDescription, {.type = 10, .size = 2}, &MapResDescriptionDefine::type);
        Put(tables.MapResDescription, {.type = 11, .size = 4}, &MapResDescriptionDefine::type);
        Put(tables.MapResDescription, {.type = 11003, .size = 3}, &MapResDescriptionDefine::type);
        Put(tables.MapResDescription, {.type = 11001, .size = 1}, &MapResDescriptionDefine::type);
        Put(tables.MapResDescription, {.type = 18, .size = 5}, &MapResDescriptionDefine::type);
        // Model 1 sets canmass and model 2 leaves it at its default; that alone separates 野怪_可集结
        // from 野怪 below.
        Put(tables.MonsterModel, {.id = 1, .canmass = 1}, &MonsterModelDefine::id);
        Put(tables.MonsterModel, {.id = 2}, &MonsterModelDefine::id);
        // An npc whose eventId is 5 takes funcType 3 from here and becomes 长城军需官3; eventId 6 leads
        // to funcType 7, which ends as 障碍.
        Put(tables.WokouNpc, {.id = 5, .funcType = 3}, &WokouNpcDefine::id);
        Put(tables.WokouNpc, {.id = 6, .funcType = 7}, &WokouNpcDefine::id);
        // Stays after the last Put, so that what is baked includes the rows above.
        TabtoyLoaderExtension::Bake();
        profile = Manager<PlayerManager>().mPlayerData();
        // The cases count on this number: gang 77 in a player, city or castle part makes it
        // friendly, while 5, 8, 9 and 1 belong to strangers.
        profile->gangId = 77;
    }

    static Ref<wire::SC_ViewMoveOne> Object(int sceneType, int sub = 0) {
        return Share(wire::SC_ViewMoveOne{.sceneType = sceneType, .sceneTypeSub = sub});
    }

    // A new cell for each object keeps the edit state and static data of one case from leaking
    // into the next.
    Kind TypeOf(const Ref<wire::SC_ViewMoveOne>& object) {
        MapItemData cell;
        cell.SetDynamicData(object);
        return cell.MapType();
    }

    // Zero for the holder or the gang means that there is none. An army carries nothing but its
    // owner's id, which is all that the garrison cases need.
    static Ref<wire::ViewCity> City(std::int64_t holder, std::int64_t gang,
                                    List<std::int64_t> armies) {
        const Ref<wire::ViewCity> city =
            Share(wire::ViewCity{.holdId = holder, .holdGangId = gang});
        for (const std::int64_t owner : armies) {
            city->armys.Add(Share(wire::ViewCityArmys{.playerId = owner}));
        }
        return city;
    }

    Ref<wire::PlayerData> profile;
};

TEST_F(MapCell, ClassifiesEmptyAndBlockedCellsByTheirLogicState) {
    // Three unlike non-zero states block the cell equally, with no object in it; an untouched cell
    // shows that the default is open.
    for (const int state : {-1, 100, 2}) {
        MapItemData cell;
        cell.SetEditState(state);
        EXPECT_EQ(cell.MapType(), Kind::障碍) << state;
    }
    MapItemData free;
    EXPECT_EQ(free.MapType(), Kind::空地);
}

TEST_F(MapCell, ClassifiesEachKindOfObject) {
    const std::int64_t me = profile->id;
    // Changes the object in place through its reference and hands the same one back, so a case can
    // fill in just the part it is about within an initialiser.
    auto with = [](Ref<wire::SC_ViewMoveOne> object, auto setter) {
        setter(*object);
        return object;
    };
    // Garrisons are judged differently by subtype. For 11003 held by gang 77, only the player's
    // own army counts: {me + 1} gives 县城_未驻防 and {me} gives 县城_已驻防. For 11004 held by the player,
    // another's army is enough: {me + 1} gives 小城_已驻防. For scene type 13, a gather part with a
    // gang but no player is still a free 资源; an occupier's id is what makes it taken.
    const struct {
        Ref<wire::SC_ViewMoveOne> object;
        Kind kind;
    } cases[] = {
        {Object(15), Kind::空地},
        {Object(0), Kind::遗迹},
        {Object(14, 14004), Kind::遗迹},
        {with(Object(10), [&](auto& o) { o.id = me; }), Kind::自己},
        {with(Object(10), [](auto& o) { o.player = Share(wire::ViewPlayer{.gangId = 77}); }),
         Kind::友军},
        {with(Object(10), [](auto& o) { o.player = Share(wire::ViewPlayer{.gangId = 5}); }),
         Kind::敌人},
        // A player city without its part is a stranger's.
        {Object(10), Kind::敌人},
        {with(Object(11, 11003), [&](auto& o) { o.city = City(0, 77, {me + 1}); }),
         Kind::县城_未驻防},
        {with(Object(11, 11003), [&](auto& o) { o.city = City(0, 77, {me}); }), Kind::县城_已驻防},
        {with(Object(11, 11003), [&](auto& o) { o.city = City(me, 0, {}); }),
         Kind::县城_未驻防_自己},
        {with(Object(11, 11003), [&](auto& o) { o.city = City(0, 9, {}); }), Kind::县城_敌对},
        {Object(11, 11003), Kind::县城_未占领},
        {with(Object(11, 11004), [&](auto& o) { o.city = City(me, 0, {me + 1}); }),
         Kind::小城_已驻防},
        {with(Object(11, 11004), [&](auto& o) { o.city = City(me, 0, {}); }), Kind::小城_未驻防},
        {with(Object(11, 11004), [&](auto& o) { o.city = City(0, 77, {}); }), Kind::小城_友军},
        {with(Object(11, 11004), [&](auto& o) { o.city = City(0, 8, {}); }), Kind::小城_敌人},
        {with(Object(11, 11001), [](auto& o) { o.city = Share(wire::ViewCity{.isAtt = 1}); }),
         Kind::皇城州府_争夺},
        {Object(11, 11002), Kind::皇城州府_免战},
        {with(Object(12), [](auto& o) { o.modelId = 1; }), Kind::野怪_可集结},
        {with(Object(12), [](auto& o) { o.modelId = 2; }), Kind::野怪},
        {with(Object(13), [&](auto& o) { o.gather = Share(wire::ViewGather{.playerId = me}); }),
         Kind::自己占领资源},
        {with(Object(13), [](auto& o) { o.gather = Share(wire::ViewGather{.gangId = 9}); }),
         Kind::资源},
        {with(Object(13),
              [](auto& o) { o.gather = Share(wire::ViewGather{.playerId = 3, .gangId = 77}); }),
         Kind::友军占领资源},
        {with(Object(13), [](auto& o) { o.gather = Share(wire::ViewGather{.playerId = 3}); }),
         Kind::敌人占领资源},
        {with(Object(14, 14001), [](auto& o) { o.npc = Share(wire::ViewNpc{.shopType = 2}); }),
         Kind::商人},
        {with(Object(14, 14003), [](auto& o) { o.npc = Share(wire::ViewNpc{.eventId = 5}); }),
         Kind::长城军需官3},
        {with(Object(14, 14001), [](auto& o) { o.npc = Share(wire::ViewNpc{.eventId = 6}); }),
         Kind::障碍},
        {Object(14, 14002), Kind::外敌堡垒},
        {with(Object(18), [](auto& o) { o.castle = Share(wire::ViewGangCastle{.gangId = 77}); }),
         Kind::势力堡垒_友},
        {with(Object(18), [](auto& o) { o.castle = Share(wire::ViewGangCastle{.gangId = 1}); }),
         Kind::势力堡垒_敌},
        {Object(19), Kind::Boss怪物},
        {Object(99999), Kind::新手引导主城},
    };
    // Some objects here come without the rows or parts that belong to them, so an error logged on
    // the way must not fail the test.
    TestLog::AllowErrors();
    for (const auto& [object, kind] : cases) {
        // Entries have no names, so the two type numbers are printed to tell which one failed.
        EXPECT_EQ(TypeOf(object), kind) << object->sceneType << " " << object->sceneTypeSub;
    }
}

TEST_F(MapCell, TakesItsFootprintFromTheDescriptions) {
    MapItemData cell;
    cell.SetDynamicData(Object(11, 11003));
    // The row of subtype 11003 wins over the size 4 of scene type 11.
    EXPECT_EQ(cell.staticData.size, 3);
    EXPECT_EQ(cell.staticData.iconName, "Map_1003");
    cell.SetDynamicData(Object(11, 11001));
    EXPECT_EQ(cell.staticData.size, 1);
    // A castle is always two cells wide.
    cell.SetDynamicData(Object(18));
    // The row for 18 says 5, so the 2 here can't have come from the table.
    EXPECT_EQ(cell.staticData.size, 2);
    EXPECT_EQ(cell.staticData.type, MapStaticData::Type::GangTower);
    cell.SetDynamicData(Object(10));
    EXPECT_EQ(cell.staticData.size, 2);
    // Clearing takes the size back to a single cell as well as dropping the object; a stale size
    // would leave the cell claiming its neighbours.
    cell.ClearDynamicData();
    EXPECT_EQ(cell.staticData.size, 1);
    EXPECT_EQ(cell.MapType(), Kind::空地);
}

}  // namespace
}  // namespace r47
