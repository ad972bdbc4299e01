// Stand-position layouts: the points of a formation's units, read from a layout file, and the maps
// that hand each unit of one layout a point of another.
#pragma once

#include <functional>

#include "base/base.h"
#include "engine/math/math.h"

namespace r47::battle {

class StandPositionDAO : public Object {
public:
    // Loads the layout file of the stand files container; every load is a new layout.
    static Ref<StandPositionDAO> GetStandPositionDao(const std::string& fileName,
                                                     float randomOffset);
    static Task<Ref<StandPositionDAO>> GetStandPositionDaoAsync(std::string fileName,
                                                                float randomOffset);
    // A file's point (x, y) in 0..1 becomes (2x - 1, 2y - 1), each moved by up to randomOffset.
    static Ref<StandPositionDAO> GetDaoByByte(std::string_view bytes, float randomOffset,
                                              const std::string& fileName);
    // For tests and tools without the asset containers: the bytes of a layout file by its name;
    // null for the stand files container again.
    static void SetFiles(std::function<std::string(const std::string&)> files);

    int Id() const { return id_; }
    const std::string& Name() const { return name_; }
    int Count() const { return points_.Count(); }
    // Throws a RangeError outside 0..Count - 1.
    Vector2 GetPoint(int index) const;
    std::string ToString() const { return name_; }

private:
    int id_ = 0;
    std::string name_;
    List<Vector2> points_;
};

struct OldAndNewStandPositionMap {
    int OldIndex = 0;
    int NewIndex = 0;
};

class OldAndNewStandPositionMapPair : public Object {
public:
    // Point 0 keeps point 0; each other old point, by its index, takes the nearest free new point
    // from 1 up, the lower index on a tie, or 0 when none is free.
    static Ref<OldAndNewStandPositionMapPair> GetMapListRealTime(const StandPositionDAO& oldLayout,
                                                                 const StandPositionDAO& newLayout);
    // The best of `trials` random assignments by their summed distances; for the layout editor.
    static Ref<OldAndNewStandPositionMapPair> GetMapListBake(const StandPositionDAO& oldLayout,
                                                             const StandPositionDAO& newLayout,
                                                             int trials = 10000000);

    // An index past the end takes the last entry, with an information line.
    int GetNewIndexByOldIndex(int oldIndex) const;

    List<OldAndNewStandPositionMap> Maps;
    std::string OldName;
    std::string NewName;
};

// The maps that the layout editor baked, by old and new layout name.
class BakedMapVisitor : public Object {
public:
    // Loaded on first use and kept for the run.
    static BakedMapVisitor& LoadBakedMapVisitor();
    static Ref<BakedMapVisitor> FromBytes(std::string_view bytes);

    // Throws a KeyError for a pair that was not baked.
    Ref<OldAndNewStandPositionMapPair> GetMap(const StandPositionDAO& oldPosition,
                                              const StandPositionDAO& newPosition) const;
    std::string ToString() const;

private:
    Dict<std::string, Dict<std::string, Ref<OldAndNewStandPositionMapPair>>> maps_;
};

}  // namespace r47::battle
