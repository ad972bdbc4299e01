// The road search between war cities: the direct link first, the cheapest road through the allowed
// cities otherwise, ties broken by the order of the links, and none or an empty road where there is
// no way.
#include "game/vantor/path_manager.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

// Two roads from 1 to 9 of equal length, through 2 and through 3, and a longer one through 4.
CityLinks Links() {
    CityLinks links;
    links.GetOrAdd(1).Set(2, 1);
    links.GetOrAdd(1).Set(3, 1);
    links.GetOrAdd(1).Set(4, 0.5F);
    links.GetOrAdd(2).Set(9, 2);
    links.GetOrAdd(3).Set(9, 2);
    links.GetOrAdd(4).Set(9, 5);
    links.GetOrAdd(9).Set(1, 3);
    return links;
}

List<int> Cities(const std::optional<List<Edge>>& route) {
    List<int> cities;
    for (const Edge& edge : route.value_or(List<Edge>())) {
        if (cities.IsEmpty()) {
            cities.Add(edge.StartNodeID);
        }
        cities.Add(edge.EndNodeID);
    }
    return cities;
}

TEST(WarRoads, TheCheapestRoadWinsAndOfEqualOnesTheFirstListed) {
    const CityLinks links = Links();
    EXPECT_EQ(Cities(PathManager::getPath({1, 2, 3, 4, 9}, 1, 9, links)), List<int>({1, 2, 9}));
    // Without the first, the second of the equal roads.
    EXPECT_EQ(Cities(PathManager::getPath({1, 3, 4, 9}, 1, 9, links)), List<int>({1, 3, 9}));
    // A shorter first link decides the tie.
    CityLinks cheaperThird = links;
    cheaperThird[1].Set(3, 0.9F);
    cheaperThird[3].Set(9, 2.1F);
    EXPECT_EQ(Cities(PathManager::getPath({1, 2, 3, 4, 9}, 1, 9, cheaperThird)),
              List<int>({1, 3, 9}));
    // Each link keeps its own length.
    const std::optional<List<Edge>> route = PathManager::getPath({1, 4, 9}, 1, 9, links);
    ASSERT_TRUE(route);
    EXPECT_EQ(*route, List<Edge>({{1, 4, 0.5F}, {4, 9, 5}}));
}

TEST(WarRoads, ADirectLinkIsTakenWhateverTheCitiesAllowed) {
    CityLinks links = Links();
    links[1].Set(9, 10);
    EXPECT_EQ(*PathManager::getPath({}, 1, 9, links), List<Edge>({{1, 9, 10}}));
}

TEST(WarRoads, NoWayGivesNoneOrAnEmptyRoad) {
    const CityLinks links = Links();
    // The start has no link of its own.
    EXPECT_FALSE(PathManager::getPath({5, 9}, 5, 9, links));
    // The end is a city of the search that no allowed city reaches.
    const std::optional<List<Edge>> cutOff = PathManager::getPath({1, 9}, 1, 9, links);
    ASSERT_TRUE(cutOff);
    EXPECT_TRUE(cutOff->IsEmpty());
    // The start and the end are one city without a link to itself.
    EXPECT_FALSE(PathManager::getPath({1, 2, 9}, 1, 1, links));
    EXPECT_EQ(PathManager::getCityToCityDis(2, 9, links), 2);
    EXPECT_EQ(PathManager::getCityToCityDis(9, 2, links), 0);
}

TEST(WarRoads, ANeighbourWithoutLinksOfItsOwnStopsNoOtherRoad) {
    // 1 reaches 7, which leads nowhere and is nearest; the road through 2 must still be found.
    CityLinks links;
    links.GetOrAdd(1).Set(7, 0.1F);
    links.GetOrAdd(1).Set(2, 1);
    links.GetOrAdd(2).Set(9, 1);
    links.GetOrAdd(9).Set(2, 1);
    EXPECT_EQ(Cities(PathManager::getPath({1, 2, 7, 9}, 1, 9, links)), List<int>({1, 2, 9}));
}

}  // namespace
}  // namespace r47
