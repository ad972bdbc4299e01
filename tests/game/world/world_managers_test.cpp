/*
 * Checks the arithmetic between map cells and minimap points, and how favourite places are kept
 * per role, per merge time and per account folder. The fixture drives the favourites through the
 * player manager: role id and merge time are set first, then the list is loaded, because loading
 * depends on both. Entries travel through the local document store, so one role's write can be
 * seen in what another role loads afterwards.
 */
#include "game/world/world_managers.h"

#include "game/common/player/player_manager.h"
#include "game/common/world/map/map_item_data.h"
#include "net/protobuf_local_doc.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// With 2 and 1 given, the results fit x = mapX + mapY - 512 + 50 and y = (mapX - mapY) / 2. Cell
// (531, 20) thus gives 551 - 462 = 89 and 511 / 2 = 255.5.
TEST(MiniMapPos, TurnsTheMapsDiagonalsIntoThePicturesAxes) {
    MiniMapPos& pos = MiniMapPos::Instance();
    pos.Init(2, 1);
    EXPECT_EQ(pos.GetMiniPosition(256, 256), Vector2(50, 0));
    EXPECT_EQ(pos.GetMiniPosition(512, 256), Vector2(306, 128));
    EXPECT_EQ(pos.GetMiniPosition(20, 20), Vector2(-422, 0));
    EXPECT_EQ(pos.GetMiniPosition(531, 20), Vector2(89, 255.5F));
    // The way back: 306 - 50 + 512 = 768 is the sum and 2 * 128 = 256 the difference, so x is 512
    // and y 256.
    EXPECT_EQ(MiniMapPos::CellAt({306, 128}, 2, 1), WorldMapIndex(512, 256));
}

struct Favourites : GameTest {
    Favourites() { Enter<PlayerManager, WorldMapFavoriteManager>(); }

    // Hides the global Manager template inside the fixture, which is why the other helpers write
    // r47::Manager.
    static WorldMapFavoriteManager& Manager() { return r47::Manager<WorldMapFavoriteManager>(); }

    static void BecomeRole(std::int64_t id, std::int64_t mergeTime) {
        r47::Manager<PlayerManager>().mPlayerData()->id = id;
        r47::Manager<PlayerManager>().hefuTime = mergeTime;
        Manager().LoadFavoriteData();
    }

    static void Favour(int x, int y) {
        MapItemData cell;
        cell.SetIndex({x, y});
        cell.staticData.name = "Ford";
        Manager().AddFavorite(cell);
    }

    static int Count() { return Manager().Favorites().Count(); }
};

TEST_F(Favourites, KeepEachRolesOwnAndSurviveTheOthersMerge) {
    BecomeRole(1, 0);
    Favour(10, 10);
    Favour(10, 10);
    EXPECT_EQ(Count(), 1);
    BecomeRole(2, 500);
    EXPECT_EQ(Count(), 0);
    Favour(20, 20);
    // The first role has known no merge; the second role's save must not empty his list.
    BecomeRole(1, 0);
    EXPECT_EQ(Count(), 1);
    // Writes again as role 1, with merge time 0, after role 2 stored his place under 500; role 2's
    // place must outlast that.
    Favour(11, 11);
    BecomeRole(2, 500);
    EXPECT_EQ(Count(), 1);
    // A merge since the second role last saved empties his.
    BecomeRole(2, 600);
    EXPECT_EQ(Count(), 0);
}

// An entry without a role id goes to the role that loads it, here 7.
TEST_F(Favourites, AdoptThoseKeptBeforeRolesWereRecorded) {
    wire::MapFavoriteData old;
    old.items.Add(Share(wire::MapFavoriteItem{.name = "Pass", .posX = 3, .posY = 4}));
    ProtobufLocalDoc::Save(old);
    BecomeRole(7, 0);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Manager().Favorites()[0]->id, 7);
    Manager().SaveFavoriteData();
    const Ref<wire::MapFavoriteData> saved = ProtobufLocalDoc::Load<wire::MapFavoriteData>();
    // The document began with one item and holds two after the save, while the role's list showed
    // one.
    EXPECT_EQ(saved->items.Count(), 2);
}

TEST_F(Favourites, AreReadFromTheFolderOfTheAccountThatSignsInAfterTheManagersWereMade) {
    ProtobufLocalDoc::SetDocID("u1");
    wire::MapFavoriteData kept;
    kept.items.Add(Share(wire::MapFavoriteItem{.name = "Ford", .posX = 5, .posY = 6, .id = 9}));
    ProtobufLocalDoc::Save(kept);
    ProtobufLocalDoc::SetDocID("default");
    EXPECT_EQ(Count(), 0);

    ProtobufLocalDoc::SetDocID("u1");
    // Sets the id without calling LoadFavoriteData, so the list itself has to follow the change of
    // folder.
    r47::Manager<PlayerManager>().mPlayerData()->id = 9;
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Manager().Favorites()[0]->name, "Ford");
    ProtobufLocalDoc::SetDocID("u2");
    EXPECT_EQ(Count(), 0);
}

}  // namespace
}  // namespace r47
