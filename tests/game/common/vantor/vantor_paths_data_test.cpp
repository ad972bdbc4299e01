// The war map's drawn roads: their file, the road of an id, and the points of a march.
#include "game/common/vantor/vantor_paths_data.h"

#include "base/error.h"
#include "config/tables/tripartite.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/test.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// Checks how a march through cities becomes a list of points, and how the roads are looked up,
// written and read. MarchPoints takes each pair of neighbouring cities, finds the link row that
// leads from the first to the second, and adds the points of the road with the link's iD, forward
// or back. Road makes a drawing whose way back is the reverse of its way forward. The march tests
// install their own link rows, while the last test reads the sample tables and roads.
Ref<VantorPath> Road(int id, List<Vector3> forward) {
    const Ref<VantorPath> road = New<VantorPath>();
    road->id = id;
    // The way back is filled while forward still holds its points; the move below may leave it
    // empty.
    road->pathBack = forward;
    road->pathBack.Reverse();
    road->pathForward = std::move(forward);
    return road;
}

struct WarMarchPoints : testing::Test {
    WarMarchPoints() {
        // Road 9 is linked in both directions, road 4 only from city 2 to 3, and road 77 has a
        // link but no drawing.
        tables.HeroesWarCityRel = {
            Share(HeroesWarCityRelDefine{.iD = 9, .cityIdOne = 1, .cityIdTwo = 2, .forward = 0}),
            Share(HeroesWarCityRelDefine{.iD = 9, .cityIdOne = 2, .cityIdTwo = 1, .forward = 1}),
            Share(HeroesWarCityRelDefine{.iD = 4, .cityIdOne = 2, .cityIdTwo = 3, .forward = 1}),
            Share(HeroesWarCityRelDefine{.iD = 77, .cityIdOne = 3, .cityIdTwo = 4, .forward = 1})};
        roads.paths = {Road(9, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), Road(4, {{2, 0, 0}, {3, 0, 0}})};
    }

    // Member initialisers run before the constructor's body, so the tables are installed by the
    // time the body fills them.
    ConfigFacade& tables = TestTables::Install();
    VantorPathsData roads;
};

TEST_F(WarMarchPoints, ALinkOfForwardOneWalksTheDrawingAndAnyOtherWalksItBack) {
    EXPECT_EQ(roads.MarchPoints({2, 1}), (List<Vector3>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
    EXPECT_EQ(roads.MarchPoints({1, 2}), (List<Vector3>{{2, 0, 0}, {1, 1, 0}, {0, 0, 0}}));
}

TEST_F(WarMarchPoints, JoinRoadsKeepingBothEndsAndSkipACityNamedTwice) {
    // The pairs 2 to 2 and 1 to 1 are passed over without an error, which leaves the step from 2
    // to 1.
    EXPECT_EQ(roads.MarchPoints({2, 2, 1, 1}), roads.MarchPoints({2, 1}));
    // Three points of road 9 walked back and two of road 4 make five. The end of one road and the
    // start of the next are both kept, even where they differ.
    EXPECT_EQ(roads.MarchPoints({1, 2, 3}),
              (List<Vector3>{{2, 0, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    // One city, or none, makes no pair to walk.
    EXPECT_TRUE(roads.MarchPoints({1}).IsEmpty());
    EXPECT_TRUE(roads.MarchPoints({}).IsEmpty());
}

TEST_F(WarMarchPoints, AStepWithoutALinkOrWithoutItsRoadAddsNothing) {
    // A link counts only in its own direction: 2 to 3 exists but 3 to 2 does not. The failed step
    // is logged and the march goes on with the next.
    TestLog::ExpectError("No link of the war map leads from city 3 to 2");
    EXPECT_EQ(roads.MarchPoints({3, 2, 3}), (List<Vector3>{{2, 0, 0}, {3, 0, 0}}));
    TestLog::ExpectError("names road 77, which is not drawn");
    EXPECT_EQ(roads.MarchPoints({2, 3, 4}), (List<Vector3>{{2, 0, 0}, {3, 0, 0}}));
}

TEST(VantorPaths, GiveTheFirstRoadOfAnIdOrNone) {
    VantorPathsData roads;
    roads.paths = {Road(3, {{1, 0, 0}}), Road(5, {}), Road(3, {{2, 0, 0}})};
    // Id 3 stands twice, and the earlier road is the one given.
    EXPECT_EQ(roads.GetPath(3), roads.paths[0]);
    EXPECT_EQ(roads.GetPath(5), roads.paths[1]);
    EXPECT_FALSE(roads.GetPath(4));
    roads.UpdateId();
    EXPECT_EQ(roads.paths[1]->id_show, "5");
}

TEST(VantorPaths, ReadBackWhatTheyWriteAndRefuseABadFile) {
    VantorPathsData roads;
    roads.paths = {Road(3, {{1, 2.5F, 0}, {4, 5, 6}}), Road(5, {})};
    roads.paths[0]->length = 7;
    const Ref<VantorPathsData> read = VantorPathsData::Parse(roads.ToText());
    ASSERT_EQ(read->paths.Count(), 2);
    EXPECT_EQ(read->paths[0]->id, 3);
    EXPECT_EQ(read->paths[0]->length, 7);
    EXPECT_EQ(read->paths[0]->pathForward, roads.paths[0]->pathForward);
    EXPECT_EQ(read->paths[0]->pathBack, roads.paths[0]->pathBack);
    EXPECT_TRUE(read->paths[1]->pathForward.IsEmpty());
    // A text without paths is accepted as having no roads.
    EXPECT_TRUE(VantorPathsData::Parse("{}")->paths.IsEmpty());
    // In turn: a root that is no object, paths that are no list, a road without an id, a point of
    // two numbers, and a point with a text in it.
    for (const char* bad : {"[]", R"({"paths": 3})", R"({"paths": [{"length": 2}]})",
                            R"({"paths": [{"id": 1, "pathForward": [[1, 2]]}]})",
                            R"({"paths": [{"id": 1, "pathBack": [[1, 2, "x"]]}]})"}) {
        EXPECT_THROW(VantorPathsData::Parse(bad), FormatError) << bad;
    }
}

using SampleRoads = StageTest;

// Every link of the sample map names a drawn road that runs, in the link's direction, from the
// link's first city to its second.
TEST_F(SampleRoads, RunFromEachLinksFirstCityToItsSecond) {
    const VantorPathsData& roads = VantorPathsData::Roads();
    ASSERT_FALSE(roads.paths.IsEmpty());
    using namespace TabtoyLoaderExtension;
    for (const Ref<HeroesWarCityRelDefine>& link : TabtoyLoader::Config().HeroesWarCityRel) {
        const List<Vector3> points = roads.MarchPoints({link->cityIdOne, link->cityIdTwo});
        // This stops the test before the first and last points are read from a list that may be
        // empty.
        ASSERT_GE(points.Count(), 2) << link->iD;
        const Ref<HeroesWarCityDefine> from = ToHeroesWarCityDefine(link->cityIdOne);
        const Ref<HeroesWarCityDefine> to = ToHeroesWarCityDefine(link->cityIdTwo);
        EXPECT_EQ(points[0], Vector3(from->posx, from->posy, 0)) << link->iD;
        EXPECT_EQ(points.Last(), Vector3(to->posx, to->posy, 0)) << link->iD;
        // The road's length may exceed the link's distance, taken as a whole number, but not fall
        // short of it.
        EXPECT_GE(roads.GetPath(link->iD)->length, static_cast<int>(link->dis)) << link->iD;
    }
}

}  // namespace
}  // namespace r47
