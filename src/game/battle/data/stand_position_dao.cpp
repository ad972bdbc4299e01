/*
 * Turns the bytes of a layout file into a list of points and pairs the points of one layout with
 * those of another. Both loaders end in GetDaoByByte, which numbers the layout and shifts its
 * points. Pairings are worked out by GetMapListRealTime or GetMapListBake, or looked up by the two
 * layout names in the baked maps.
 */
#include "game/battle/data/stand_position_dao.h"

#include <limits>

#include "catalog/ac_battle_stand_files.h"
#include "core/random_utils.h"
#include "engine/assets/text_asset.h"
#include "net/codec.h"
#include "net/wire/battle.h"

namespace r47::battle {
namespace {

// Shared between loads: idMark is the last id given out, baked stays null until its first use, and
// files, when set, takes the place of the asset container in LoadBytes.
struct LayoutState {
    int idMark = 0;
    Ref<BakedMapVisitor> baked;
    std::function<std::string(const std::string&)> files;
};

LayoutState& State() { return AppState<LayoutState>(); }

std::string LoadBytes(const std::string& fileName) {
    if (State().files) {
        return State().files(fileName);
    }
    const Ref<TextAsset> asset = AC_BattleStandFiles::Container()->GetAsset<TextAsset>(fileName);
    if (!asset) {
        throw KeyError(Format("The stand files have no layout {0}", fileName));
    }
    return asset->bytes;
}

}  // namespace

void StandPositionDAO::SetFiles(std::function<std::string(const std::string&)> files) {
    State().files = std::move(files);
}

Ref<StandPositionDAO> StandPositionDAO::GetStandPositionDao(const std::string& fileName,
                                                            float randomOffset) {
    return GetDaoByByte(LoadBytes(fileName), randomOffset, fileName);
}

Task<Ref<StandPositionDAO>> StandPositionDAO::GetStandPositionDaoAsync(std::string fileName,
                                                                       float randomOffset) {
    const Ref<TextAsset> asset =
        co_await AC_BattleStandFiles::Container()->GetAssetAsync<TextAsset>(fileName);
    if (!asset) {
        throw KeyError(Format("The stand files have no layout {0}", fileName));
    }
    co_return GetDaoByByte(asset->bytes, randomOffset, fileName);
}

Ref<StandPositionDAO> StandPositionDAO::GetDaoByByte(std::string_view bytes, float randomOffset,
                                                     const std::string& fileName) {
    const auto layout = New<StandPositionDAO>();
    // Raised before use, so the first layout has id 1, and two loads of one file differ in id.
    layout->id_ = ++State().idMark;
    const Ref<wire::BattleStandingMap> file = Decode<wire::BattleStandingMap>(bytes);
    for (const Ref<wire::BattleStandingPosition>& point : file->battleStandingPositionList) {
        // With no offset, 0.75 becomes 0.5. A null point counts as (0, 0) and lands at (-1, -1);
        // skipping it would change the index of each point after it.
        const float x = 2 * (point ? point->x : 0) - 1 + Random::Range(-randomOffset, randomOffset);
        const float y = 2 * (point ? point->y : 0) - 1 + Random::Range(-randomOffset, randomOffset);
        layout->points_.Add({x, y});
    }
    layout->name_ = fileName;
    return layout;
}

Vector2 StandPositionDAO::GetPoint(int index) const {
    if (index < 0 || index >= Count()) {
        throw RangeError(
            Format("Layout {0} has {1} points, and no point {2}", name_, Count(), index));
    }
    return points_[index];
}

// Greedy, in the order of the old indices, so the summed distance need not be the smallest. On a
// line with old point 1 at 0, old point 2 at 0.5 and new point 1 at 0.5 as the only free one, old
// 1 takes it and old 2 gets 0.
Ref<OldAndNewStandPositionMapPair> OldAndNewStandPositionMapPair::GetMapListRealTime(
    const StandPositionDAO& oldLayout, const StandPositionDAO& newLayout) {
    if (oldLayout.Count() == 0) {
        throw RangeError(Format("Layout {0} has no point to map from", oldLayout.Name()));
    }
    const auto pair = New<OldAndNewStandPositionMapPair>();
    List<bool> used;
    used.Resize(newLayout.Count(), false);
    pair->Maps.Add({0, 0});
    for (int i = 1; i < oldLayout.Count(); ++i) {
        int choice = 0;
        float best = std::numeric_limits<float>::max();
        for (int j = 1; j < newLayout.Count(); ++j) {
            if (used[j]) {
                continue;
            }
            const float distance = glm::distance(oldLayout.GetPoint(i), newLayout.GetPoint(j));
            if (distance < best) {
                choice = j;
                best = distance;
            }
        }
        // Marking 0 does not affect the search, which starts at 1, so several old points may share
        // it. The test matters for an empty new layout, where used has no element 0.
        if (choice < used.Count()) {
            used[choice] = true;
        }
        pair->Maps.Add({i, choice});
    }
    pair->OldName = oldLayout.Name();
    pair->NewName = newLayout.Name();
    return pair;
}

Ref<OldAndNewStandPositionMapPair> OldAndNewStandPositionMapPair::GetMapListBake(
    const StandPositionDAO& oldLayout, const StandPositionDAO& newLayout, int trials) {
    const int oldCount = oldLayout.Count();
    const int newCount = newLayout.Count();
    // One flat table, a row for each old index and newCount wide, so that a trial only adds up:
    // with 5 new points the pair (2, 3) is at 2 * 5 + 3 = 13. Row 0 and column 0 stay 0.
    std::vector<float> distances(static_cast<std::size_t>(oldCount) * newCount, 0);
    for (int i = 1; i < oldCount; ++i) {
        for (int j = 1; j < newCount; ++j) {
            distances[i * newCount + j] =
                glm::distance(oldLayout.GetPoint(i), newLayout.GetPoint(j));
        }
    }
    List<int> best;
    float bestSum = std::numeric_limits<float>::max();
    List<int> order;
    for (int i = 0; i < std::max(newCount, 1); ++i) {
        order.Add(i);
    }
    for (int trial = 0; trial < trials; ++trial) {
        // Place i of the drawn list is the new point for old point i.
        const List<int> list = RandomUtils::RandomItems(order, order.Count());
        float sum = 0;
        for (int i = 1; i < oldCount && i < list.Count(); ++i) {
            if (list[i] < newCount) {
                sum += distances[i * newCount + list[i]];
            }
        }
        if (sum < bestSum) {
            bestSum = sum;
            best = list;
        }
    }
    const auto pair = New<OldAndNewStandPositionMapPair>();
    for (int k = 0; k < oldCount; ++k) {
        // Where best has no entry k, as after 0 trials, the index maps to itself.
        pair->Maps.Add({k, k < best.Count() ? best[k] : k});
    }
    pair->OldName = oldLayout.Name();
    pair->NewName = newLayout.Name();
    return pair;
}

// Looks up by place in Maps, not by the OldIndex field, so entry k must be the one for old index
// k. GetMapListRealTime and GetMapListBake add their entries in that order.
int OldAndNewStandPositionMapPair::GetNewIndexByOldIndex(int oldIndex) const {
    if (oldIndex < 0) {
        throw RangeError(Format("No stand position has the index {0}", oldIndex));
    }
    if (oldIndex >= Maps.Count()) {
        Log::Info("old index was larger than new standPosition's length.");
        return Maps.Last().NewIndex;
    }
    return Maps[oldIndex].NewIndex;
}

BakedMapVisitor& BakedMapVisitor::LoadBakedMapVisitor() {
    Ref<BakedMapVisitor>& baked = State().baked;
    if (!baked) {
        // Stored only once decoding has succeeded, so after a load that throws the next call tries
        // again. Once stored, a later SetFiles does not change it.
        baked = FromBytes(
            LoadBytes(AC_BattleStandFiles::ToStringQuick(AC_BattleStandFiles::Items::BakedMaps)));
    }
    return *baked;
}

Ref<BakedMapVisitor> BakedMapVisitor::FromBytes(std::string_view bytes) {
    const Ref<wire::BakedStandPositionMaps> file = Decode<wire::BakedStandPositionMaps>(bytes);
    const auto visitor = New<BakedMapVisitor>();
    for (const Ref<wire::BakedStandPositionMapPair>& baked : file->pairs) {
        if (!baked) {
            continue;
        }
        const auto pair = New<OldAndNewStandPositionMapPair>();
        pair->OldName = baked->oldStandPositionName;
        pair->NewName = baked->newStandPositionName;
        for (const Ref<wire::BakedStandPositionMap>& entry : baked->map) {
            // A null entry is kept as 0 to 0, since GetNewIndexByOldIndex counts places.
            pair->Maps.Add({entry ? entry->oldIndex : 0, entry ? entry->newIndex : 0});
        }
        auto& inner = visitor->maps_.GetOrAdd(pair->OldName);
        // The first map for a pair of names wins; a repeat is logged and dropped.
        if (inner.ContainsKey(pair->NewName)) {
            Log::Error("data error,it seems aan OldMap have one more NewMap");
            continue;
        }
        inner.Add(pair->NewName, pair);
    }
    return visitor;
}

// Looks one way only: a map from A to B does not answer for B to A.
Ref<OldAndNewStandPositionMapPair> BakedMapVisitor::GetMap(
    const StandPositionDAO& oldPosition, const StandPositionDAO& newPosition) const {
    return maps_[oldPosition.Name()][newPosition.Name()];
}

std::string BakedMapVisitor::ToString() const {
    std::string text;
    for (const auto& [oldName, inner] : maps_) {
        text += "-old stanpositionDAO name:" + oldName;
        for (const auto& [newName, pair] : inner) {
            text += "\n---new stanpositionDAO name:" + newName;
            for (const OldAndNewStandPositionMap& entry : pair->Maps) {
                text += "\n----- old and new index map";
                text += "\n------- oldIndex:" + std::to_string(entry.OldIndex);
                text += "\n------- newIndex:" + std::to_string(entry.NewIndex);
            }
        }
    }
    return text;
}

}  // namespace r47::battle
