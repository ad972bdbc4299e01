#include "game/vantor/path_manager.h"

#include "base/log.h"

namespace r47 {
namespace {

// A city that no route has reached yet.
constexpr float Unreached = 1e8F;

struct CityNode {
    int id = 0;
    List<Edge> edgeList;
};

// What the search knows of one city: the best length from the start and the cities before it.
struct PathRecord {
    int CurrentNodeId = 0;
    bool IsProcessed = false;
    float Weight = Unreached;
    List<int> PathNodeList;
};

class CaculateHelper {
public:
    // Every city but the start unreached, then the start's own links as the first routes.
    void IniFirstNode(const List<CityNode>& NodeList, int startNodeId) {
        const CityNode* start = nullptr;
        for (const CityNode& node : NodeList) {
            if (node.id == startNodeId) {
                start = &node;
            } else {
                dicPath.Set(node.id, PathRecord{.CurrentNodeId = node.id});
            }
        }
        if (!start) {
            throw std::runtime_error(Format("the start {0} is no city of the route", startNodeId));
        }
        for (const Edge& edge : start->edgeList) {
            dicPath.Set(edge.EndNodeID, PathRecord{.CurrentNodeId = edge.EndNodeID,
                                                   .Weight = edge.Weight,
                                                   .PathNodeList = {startNodeId}});
        }
    }

    // The unsettled record of the least length, the first of equal ones; null when all are
    // settled.
    PathRecord* GetFromNodeMinWeightNode() {
        PathRecord* least = nullptr;
        for (auto& [id, record] : dicPath) {
            if (!record.IsProcessed && (!least || record.Weight < least->Weight)) {
                least = &record;
            }
        }
        return least;
    }

    // Settles the cities one by one. A city that the start reaches but that has no link of its
    // own is settled as it comes and leads nowhere, so that the cities behind the others are still
    // reached.
    void CatelateMinWeightRoad(const List<CityNode>& NodeList) {
        while (PathRecord* from = GetFromNodeMinWeightNode()) {
            from->IsProcessed = true;
            const CityNode* node = nullptr;
            for (const CityNode& candidate : NodeList) {
                if (candidate.id == from->CurrentNodeId) {
                    node = &candidate;
                    break;
                }
            }
            if (!node) {
                continue;
            }
            for (const Edge& edge : node->edgeList) {
                PathRecord* to = dicPath.Find(edge.EndNodeID);
                if (!to) {
                    continue;
                }
                const float candidate = from->Weight + edge.Weight;
                if (to->Weight > candidate) {
                    to->Weight = candidate;
                    to->PathNodeList = from->PathNodeList;
                    to->PathNodeList.Add(node->id);
                }
            }
        }
    }

    Dict<int, PathRecord> dicPath;
};

}  // namespace

float PathManager::getCityToCityDis(int city1, int city2, const CityLinks& map) {
    const Dict<int, float>* links = map.Find(city1);
    const float* length = links ? links->Find(city2) : nullptr;
    return length ? *length : 0;
}

std::optional<List<Edge>> PathManager::getPath(const List<int>& list, int startNodeId,
                                               int endNodeId, const CityLinks& map) {
    const Dict<int, float>* startLinks = map.Find(startNodeId);
    if (!startLinks) {
        return std::nullopt;
    }
    if (const float* direct = startLinks->Find(endNodeId)) {
        return List<Edge>{{startNodeId, endNodeId, *direct}};
    }
    try {
        List<CityNode> graph;
        for (const auto& [city, links] : map) {
            if (!list.Contains(city)) {
                continue;
            }
            CityNode node{.id = city};
            for (const auto& [target, length] : links) {
                if (list.Contains(target)) {
                    node.edgeList.Add({city, target, length});
                }
            }
            graph.Add(std::move(node));
        }
        CaculateHelper helper;
        helper.IniFirstNode(graph, startNodeId);
        helper.CatelateMinWeightRoad(graph);
        PathRecord* end = helper.dicPath.Find(endNodeId);
        if (!end) {
            throw std::runtime_error(Format("the search never met the city {0}", endNodeId));
        }
        List<int> cities = end->PathNodeList;
        cities.Add(endNodeId);
        List<Edge> route;
        for (int i = 0; i + 1 < cities.Count(); ++i) {
            route.Add({cities[i], cities[i + 1], getCityToCityDis(cities[i], cities[i + 1], map)});
        }
        return route;
    } catch (const std::exception& error) {
        // A march to where the army stands, or a table with a start that the route may not use.
        Log::Warning(Format("No route from the war city {0} to {1}: {2}", startNodeId, endNodeId,
                            error.what()));
        return std::nullopt;
    }
}

}  // namespace r47
