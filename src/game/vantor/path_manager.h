// The shortest road between two war cities, over the one-way links of the city-link table: a
// direct link is taken as it is, and otherwise the search settles the cities by their distance
// from the start, breaking every tie by the order in which the links were listed.
#pragma once

#include <optional>

#include "base/dict.h"
#include "base/list.h"

namespace r47 {

// From a city to its neighbours and the length of each link, in the link table's order.
using CityLinks = Dict<int, Dict<int, float>>;

struct Edge {
    int StartNodeID = 0;
    int EndNodeID = 0;
    float Weight = 0;

    bool operator==(const Edge&) const = default;
};

namespace PathManager {

// The links of the cheapest route from `startNodeId` to `endNodeId` through the cities of `list`
// alone, in travel order. Empty when the end cannot be reached; none when the start has no link
// of its own or the end is no city that the search knows.
std::optional<List<Edge>> getPath(const List<int>& list, int startNodeId, int endNodeId,
                                  const CityLinks& map);

// The length of the link from the first city to the second, 0 when there is none.
float getCityToCityDis(int city1, int city2, const CityLinks& map);

}  // namespace PathManager
}  // namespace r47
