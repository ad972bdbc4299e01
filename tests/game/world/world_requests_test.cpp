// The map's requests against the stand-in server.
#include "app/language_manager.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/pilot.h"
#include "engine/scene/node.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/common/world/map/world_terrain.h"
#include "game/world/world_map_control.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/worldmap.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/player/player.h"
#include "sandbox/features/world/world.h"
#include "sandbox/features/world/world_contest.h"
#include "sandbox/game_server.h"
#include "tests/game/world_map/map_bytes.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/world_views.h"

namespace r47 {
namespace {

// The seed of the packed map's land, which the stand-in server shares.
constexpr std::uint32_t PackedMapSeed = 47;

struct MapRequests : GameTest {
    MapRequests() { Enter<PlayerManager>(); }
};

// A client that plays in simplified Chinese logs in in it.
struct ChineseClientsMap : GameTest {
    ChineseClientsMap() {
        LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
        Enter<PlayerManager>();
    }
};

TEST_F(MapRequests, ASearchFindsTheNearestOfTheKindAndLevelOrSaysNone) {
    const Ref<wire::SC_Search> found =
        Pilot::Await(WorldMapControl::Instance().SearchTarget(12001, 1, 0, 1));
    ASSERT_TRUE(found);
    const Ref<wire::SC_ViewMoveOne> monster =
        sandbox::WorldObjects::At(Stage::Server(), found->x, found->y);
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->sceneTypeSub, 12001);
    EXPECT_EQ(monster->level, 1);
    const Ref<wire::SC_Search> none =
        Pilot::Await(WorldMapControl::Instance().SearchTarget(12001, 99, 0, 1));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->x, -1);
    const Ref<wire::SC_Search> spot =
        Pilot::Await(WorldMapControl::Instance().SearchTarget(13002, 0, 2, 0));
    ASSERT_TRUE(spot);
    EXPECT_EQ(sandbox::WorldObjects::At(Stage::Server(), spot->x, spot->y)->modelId, 2);
}

// Every kind and level of monster and resource spot that a search finds stands where the answer
// says, as the map shows it there.
TEST_F(MapRequests, EachSearchFindsWhatTheMapShowsAtItsAnswer) {
    for (const auto& [type, level] : List<IntPair>{{12001, 1},
                                                   {12001, 3},
                                                   {12002, 2},
                                                   {12003, 4},
                                                   {12004, 5},
                                                   {13001, 0},
                                                   {13003, 0},
                                                   {13005, 0}}) {
        const Ref<wire::SC_Search> found =
            Pilot::Await(WorldMapControl::Instance().SearchTarget(type, level, 0, 1));
        ASSERT_TRUE(found && found->x >= 0) << type << " " << level;
        const Ref<wire::SC_ViewMoveOne> there =
            sandbox::WorldObjects::At(Stage::Server(), found->x, found->y);
        ASSERT_TRUE(there) << type << " " << level;
        EXPECT_EQ(type < 13000 ? there->sceneTypeSub : there->modelId + 13000, type);
        if (level > 0) {
            EXPECT_EQ(there->level, level) << type;
        }
    }
}

// A map city goes by its row's name in the language that the viewer's client logged in with, where
// it was English in every language; the map's one city keeps its English name for every other.
// Ruins, which the server sent as "Ruins" to every client, come unnamed.
TEST_F(MapRequests, AMapCityGoesByItsNameInTheLanguageOfTheViewersClient) {
    const Ref<wire::SC_ViewMoveOne> ye = sandbox::WorldObjects::City(Stage::Server(), 2001);
    ASSERT_TRUE(ye);
    for (const auto& [language, name] : List<std::pair<LanguageType, std::string>>{
             {LanguageType::Ch, "邺城"}, {LanguageType::Zh, "鄴城"}, {LanguageType::En, "Ye"}}) {
        Session().account->language = static_cast<int>(language);
        EXPECT_EQ(sandbox::AsSeenBy(Session(), ye)->name, name);
    }
    EXPECT_EQ(ye->name, "Ye");

    // The ruins beside the sample lord's city come unnamed, for each client to call them by their
    // kind in its own language.
    int ruins = 0;
    for (int x = 120; x <= 128; ++x) {
        for (int y = 112; y <= 120; ++y) {
            const Ref<wire::SC_ViewMoveOne> there =
                sandbox::WorldObjects::At(Stage::Server(), x, y);
            if (there && there->sceneType == 0) {
                ++ruins;
                EXPECT_EQ(there->name, "") << x << "," << y;
            }
        }
    }
    EXPECT_EQ(ruins, 1);
}

// The server names a map city in the language that the client logged in with: a client in
// simplified Chinese sees Ye as 邺城 when it looks at the map round it, without a word of the
// account's language set on the server's side.
TEST_F(ChineseClientsMap, AClientThatLogsInInChineseSeesTheMapCitiesChineseNames) {
    const Ref<wire::SC_ViewMoveOne> ye = sandbox::WorldObjects::City(Stage::Server(), 2001);
    ASSERT_TRUE(ye);
    const List<Ref<wire::SC_ViewMove>> views = ViewAround(ye->x, ye->y);
    ASSERT_EQ(views.Count(), 1);
    const Ref<wire::SC_ViewMoveOne> seen = views[0]->infos.Find(
        [&](const Ref<wire::SC_ViewMoveOne>& object) { return object->id == ye->id; });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->name, "邺城");
}

// A new lord, whose city stands on a ring round the sample lord's.
struct NewLordsMap : GameTest {
    NewLordsMap() { Enter<PlayerManager>("new lord"); }
};

// The tour's hand leads a new lord to the nearest wolves of the first level, and his chapter
// quests to bandits: each kind of the first level stands a few cells from his city, where the
// nearest could be ten or more away; and nothing of the map's stands on his city's cells or within
// two cells of them, where a wood's label stood over his roof.
TEST_F(NewLordsMap, EachKindOfTheFirstLevelStandsAFewCellsFromHisCityAndNothingWithinTwoOfIt) {
    const wire::PlayerData& lord = Session().State<sandbox::Lord>().profile;
    for (int kind = 12001; kind <= 12004; ++kind) {
        const Ref<wire::SC_Search> found =
            Pilot::Await(WorldMapControl::Instance().SearchTarget(kind, 1, 0, 1));
        ASSERT_TRUE(found);
        const double away = std::hypot(found->x - lord.x, found->y - lord.y);
        EXPECT_TRUE(away >= 4 && away <= 8) << kind << " at " << found->x << "," << found->y;
    }

    const List<Ref<wire::SC_ViewMove>> views = ViewAround(lord.x, lord.y);
    ASSERT_EQ(views.Count(), 1);
    // His city covers two cells a side from its own.
    const auto near = [](int cell, int city) { return cell >= city - 2 && cell <= city + 3; };
    int others = 0;
    for (const Ref<wire::SC_ViewMoveOne>& object : views[0]->infos) {
        if (object->sceneType == 10) {
            continue;
        }
        ++others;
        EXPECT_FALSE(near(object->x, lord.x) && near(object->y, lord.y))
            << object->sceneType << " at " << object->x << "," << object->y;
    }
    EXPECT_GT(others, 20);
}

// Nothing on the map stands in another thing's way, so that no label covers another's: a thing of
// more than one cell has two free cells round it, one of a cell one. Two monsters of the map's own
// stood on neighbouring cells of two blocks by the Dragon boss, "Bandits 1" over "Wild boars 1" on
// the second new lord's tour; and what the stand-in places, as the two new lords' hunting grounds,
// kept clear of the map's own things alone, not of one another.
TEST_F(NewLordsMap, NothingOnTheMapStandsBesideAnotherThing) {
    Enter<PlayerManager>("second new lord");
    ViewAround(120, 127);
    const auto side = [](const wire::SC_ViewMoveOne& object) {
        return object.sceneType == 11 ? (object.sceneTypeSub <= 11002 ? 3 : 2)
               : object.sceneType == 10 || object.sceneType == 18 ? 2
                                                                  : 1;
    };
    List<Ref<wire::SC_ViewMoveOne>> things;
    for (int x = 0; x < WorldTerrain::Side; ++x) {
        for (int y = 0; y < WorldTerrain::Side; ++y) {
            if (const Ref<wire::SC_ViewMoveOne> thing =
                    sandbox::WorldObjects::At(Stage::Server(), x, y)) {
                things.Add(thing);
            }
        }
    }
    EXPECT_GT(things.Count(), 10'000);
    List<std::string> crowded;
    for (const Ref<wire::SC_ViewMoveOne>& one : things) {
        for (int dx = -5; dx <= 5; ++dx) {
            for (int dy = -5; dy <= 5; ++dy) {
                const Ref<wire::SC_ViewMoveOne> other =
                    sandbox::WorldObjects::At(Stage::Server(), one->x + dx, one->y + dy);
                if (!other || other == one || other->x < one->x ||
                    (other->x == one->x && other->y < one->y)) {
                    continue;
                }
                const int room = std::max(side(*one), side(*other)) > 1 ? 2 : 1;
                const auto near = [&](int p, int sp, int q, int sq) {
                    return p < q + sq + room && q < p + sp + room;
                };
                if (near(one->x, side(*one), other->x, side(*other)) &&
                    near(one->y, side(*one), other->y, side(*other))) {
                    crowded.Add(Format("{0} at {1},{2} by {3} at {4},{5}", one->id, one->x, one->y,
                                       other->id, other->x, other->y));
                }
            }
        }
    }
    EXPECT_EQ(crowded.GetRange(0, std::min(crowded.Count(), 20)), List<std::string>{})
        << crowded.Count();
}

// The map's own objects are made as they are first looked for, each once: the one that a search
// finds is the one that its id and its cell give, and it keeps what is done to it; none stands
// where a map city made room, on its cells and within two of them, where a mine's label hid the
// name of Ye.
TEST_F(MapRequests, TheMapsObjectsAreTheSameHoweverTheyAreFirstFoundAndNoneStandsOnAMapCity) {
    const Ref<wire::SC_Search> found =
        Pilot::Await(WorldMapControl::Instance().SearchTarget(12003, 4, 0, 1));
    ASSERT_TRUE(found);
    ASSERT_GE(found->x, 0);
    // A monster's id is 700,000 and its block's: its x times the 170 blocks a side and its y, in
    // blocks of 3 cells.
    const std::int64_t id = 700000 + found->x / 3 * 170 + found->y / 3;
    const Ref<wire::SC_ViewMoveOne> byId = sandbox::WorldObjects::Find(Stage::Server(), id);
    ASSERT_TRUE(byId);
    EXPECT_EQ(std::tuple(byId->x, byId->y, byId->sceneTypeSub, byId->level),
              std::tuple(found->x, found->y, 12003, 4));
    byId->monster->currHp = 1;
    EXPECT_EQ(sandbox::WorldObjects::At(Stage::Server(), found->x, found->y), byId);
    EXPECT_EQ(sandbox::WorldObjects::At(Stage::Server(), found->x, found->y)->monster->currHp, 1);
    EXPECT_FALSE(sandbox::WorldObjects::Find(Stage::Server(), 700000 + 170 * 170));

    int cities = 0;
    for (const Ref<MapCityDefine>& row : TabtoyLoader::Config().MapCity) {
        const Ref<wire::SC_ViewMoveOne> city =
            sandbox::WorldObjects::City(Stage::Server(), row->id);
        if (!city) {
            continue;
        }
        ++cities;
        const int size = row->type <= 11002 ? 3 : 2;
        for (int dx = -2; dx < size + 2; ++dx) {
            for (int dy = -2; dy < size + 2; ++dy) {
                const Ref<wire::SC_ViewMoveOne> there =
                    sandbox::WorldObjects::At(Stage::Server(), city->x + dx, city->y + dy);
                EXPECT_TRUE(!there || there == city)
                    << row->id << " at " << city->x + dx << "," << city->y + dy;
            }
        }
    }
    EXPECT_GT(cities, 5);
}

// A place of the map with nothing within two cells of it and open land under it, near a cell.
WorldMapIndex EmptyPlaceNear(int x, int y) {
    for (int step = 0;; ++step) {
        const int px = x + step;
        bool empty = true;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                empty = empty && !sandbox::WorldObjects::At(Stage::Server(), px + dx, y + dy) &&
                        !WorldTerrain::Blocks(WorldTerrain::At(px + dx, y + dy, PackedMapSeed));
            }
        }
        if (empty) {
            return {px, y};
        }
    }
}

// Each thing of the map has an id of its own, by which it is found, where a block's was its x times
// 100 and its y on a map of 170 blocks a side, so that block (1,100) and block (2,0) shared one and
// a kill of one took the other off the lord's map too.
TEST_F(MapRequests, EachThingOfTheMapHasAnIdOfItsOwnThatFindsIt) {
    Dict<std::int64_t, Vector2Int> cells;
    List<std::int64_t> shared;
    for (int x = 0; x < WorldTerrain::Side; ++x) {
        for (int y = 0; y < WorldTerrain::Side; ++y) {
            if (const Ref<wire::SC_ViewMoveOne> object =
                    sandbox::WorldObjects::At(Stage::Server(), x, y)) {
                if (cells.ContainsKey(object->id)) {
                    shared.Add(object->id);
                } else {
                    cells.Add(object->id, Vector2Int(x, y));
                }
            }
        }
    }
    EXPECT_GT(cells.Count(), 10'000);
    EXPECT_EQ(shared, List<std::int64_t>{});
    int checked = 0;
    for (const auto& [id, cell] : cells) {
        if (++checked % 500 == 0) {
            const Ref<wire::SC_ViewMoveOne> found =
                sandbox::WorldObjects::Find(Stage::Server(), id);
            ASSERT_TRUE(found) << id;
            EXPECT_EQ(std::pair(found->x, found->y), std::pair(cell.x, cell.y)) << id;
        }
    }
}

// The city of each lord whom the sample names stands on the map where his record and his reports
// put it, on land, with nothing else on it or within two cells of it, and the map shows it with
// his name, power and guild; a report's place led to whatever stood there before.
void ExpectEachNamedLordsCityWhereHisRecordSaysWithRoomRoundIt() {
    // The cells a side of what stands at a cell: a lord's city two, a map city its kind's.
    const auto side = [](const wire::SC_ViewMoveOne& object) {
        return object.sceneType == 10   ? 2
               : object.sceneType == 11 ? (object.sceneTypeSub <= 11002 ? 3 : 2)
                                        : 1;
    };
    const List<const sandbox::NamedLord*> lords = sandbox::RealmLords();
    EXPECT_EQ(lords.Count(), 37);
    for (const sandbox::NamedLord* lord : lords) {
        const int x = lord->city.x;
        const int y = lord->city.y;
        const Ref<wire::SC_ViewMoveOne> city = sandbox::WorldObjects::At(Stage::Server(), x, y);
        ASSERT_TRUE(city && city->player) << lord->name;
        EXPECT_EQ(std::tuple(city->sceneType, city->id, city->name, city->level, city->power,
                             city->player->gangName),
                  std::tuple(10, lord->id, lord->name, lord->cityLevel, lord->power, lord->guild));
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                EXPECT_FALSE(WorldTerrain::Blocks(WorldTerrain::At(x + i, y + j, PackedMapSeed)))
                    << lord->name << " on " << x + i << "," << y + j;
            }
        }
        // Nothing else covers a cell of the city's or of the two round it.
        for (int i = -4; i <= 3; ++i) {
            for (int j = -4; j <= 3; ++j) {
                const Ref<wire::SC_ViewMoveOne> other =
                    sandbox::WorldObjects::At(Stage::Server(), x + i, y + j);
                if (other && other != city) {
                    const int reach = side(*other) - 1;
                    EXPECT_FALSE(i + reach >= -2 && i <= 3 && j + reach >= -2 && j <= 3)
                        << lord->name << " by " << other->sceneType << " " << other->name << " at "
                        << x + i << "," << y + j;
                }
            }
        }
    }
}

TEST_F(MapRequests, EachNamedLordsCityStandsWhereHisRecordSaysWithRoomRoundIt) {
    ExpectEachNamedLordsCityWhereHisRecordSaysWithRoomRoundIt();
    const sandbox::NamedLord& cao = *sandbox::NamedLordCalled("Cao Mengde");
    const List<Ref<wire::SC_ViewMove>> views = ViewAround(cao.city.x, cao.city.y);
    ASSERT_EQ(views.Count(), 1);
    EXPECT_TRUE(views[0]->infos.Exists([&](const auto& object) { return object->id == cao.id; }));
}

// A new lord's hunting ground keeps clear of the named lords' cities too, where his first wolves
// stood beside Cao Mengde's walls.
TEST_F(NewLordsMap, HisHuntingGroundKeepsClearOfTheNamedLordsCities) {
    const wire::PlayerData& lord = Session().State<sandbox::Lord>().profile;
    ASSERT_EQ(ViewAround(lord.x, lord.y).Count(), 1);
    ExpectEachNamedLordsCityWhereHisRecordSaysWithRoomRoundIt();
}

TEST_F(MapRequests, ARelocationLooksAtTheNewPlaceAndShowsItsEffectThereForFiveSeconds) {
    const Handle<WorldMapManager> map = OpenSampleMap();
    const WorldMapIndex place = EmptyPlaceNear(100, 200);
    WorldMapControl::Instance().SendMigrate(place.x, place.y);
    Pilot::Step(3);
    const List<Ref<wire::CS_ViewMove>> looked = Sent<wire::CS_ViewMove>();
    ASSERT_FALSE(looked.IsEmpty());
    EXPECT_EQ(std::tuple(looked.Last()->oper, looked.Last()->posx, looked.Last()->posy),
              std::tuple(wire::ViewMoveOper::OperMove, place.x, place.y));
    ASSERT_EQ(map->Effects().Count(), 1);
    EXPECT_EQ(map->Effects()[0]->at, WorldMapIndex(place.x + 20, place.y + 20).ToVector3(0.0F));
    Pilot::Wait(4.5F);
    EXPECT_EQ(map->Effects().Count(), 1);
    Pilot::Wait(1);
    EXPECT_TRUE(map->Effects().IsEmpty());
    WorldMapTool::mapConfine() = 0;
}

// A thing placed on the map makes a block's lord's city give way where it stands within two cells
// of the city's two cells a side. Below and left of the thing, the city's second cell is what comes
// near: a city whose own cell stands three cells off still gives way, one four cells off keeps its
// place; above and right of it, a city two cells off gives way and one three cells off stays.
TEST_F(MapRequests, APlacedThingMakesABlocksCityWithinTwoCellsOfItsRoofGiveWayOnEachSide) {
    struct Case {
        Vector2Int city;  // the city's own cell, from the thing's
        bool givesWay;
    };
    const Case cases[] = {
        {{-4, 0}, false}, {{-3, 0}, true}, {{-2, 0}, true}, {{2, 0}, true}, {{3, 0}, false},
        {{0, -4}, false}, {{0, -3}, true}, {{0, -2}, true}, {{0, 2}, true}, {{0, 3}, false},
    };
    // A block's city well off the sample's own places, with open land and nothing on the cells
    // where the thing will stand.
    const auto open = [](int x, int y) {
        return !sandbox::WorldObjects::At(Stage::Server(), x, y) &&
               !WorldTerrain::Blocks(WorldTerrain::At(x, y, PackedMapSeed));
    };
    Ref<wire::SC_ViewMoveOne> city;
    for (int x = 300; !city && x < 480; x += 3) {
        for (int y = 300; !city && y < 480; y += 3) {
            const Ref<wire::SC_ViewMoveOne> there =
                sandbox::WorldObjects::At(Stage::Server(), x, y);
            if (there && there->sceneType == 10 &&
                std::all_of(std::begin(cases), std::end(cases), [&](const Case& place) {
                    return open(x - place.city.x, y - place.city.y);
                })) {
                city = there;
            }
        }
    }
    ASSERT_TRUE(city);
    for (const Case& place : cases) {
        // Each on a map of its own, which the one before has not changed.
        const Ref<sandbox::GameServer> server = sandbox::GameServer::StartInProcess();
        const auto thing = New<wire::SC_ViewMoveOne>();
        thing->sceneType = 19;
        thing->id = 990001;
        thing->x = city->x - place.city.x;
        thing->y = city->y - place.city.y;
        const Vector2Int cell(thing->x, thing->y);
        sandbox::WorldObjects::Place(*server, thing);
        ASSERT_EQ(Vector2Int(thing->x, thing->y), cell) << place.city.x << "," << place.city.y;
        const Ref<wire::SC_ViewMoveOne> standing =
            sandbox::WorldObjects::At(*server, city->x, city->y);
        EXPECT_EQ(!standing || standing->id != city->id, place.givesWay)
            << "a city at " << place.city.x << "," << place.city.y << " from the thing";
    }
}

}  // namespace
}  // namespace r47
