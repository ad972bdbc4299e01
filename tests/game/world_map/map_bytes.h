// Map data assets made in memory, in the format that the packer writes.
#pragma once

#include "engine/scene/node.h"
#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_manager.h"

namespace r47 {

inline void PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

inline void PutField(std::string& out, int field, std::int64_t value) {
    if (value != 0) {
        PutVarint(out, static_cast<std::uint64_t>(field) << 3);
        PutVarint(out, static_cast<std::uint64_t>(value));
    }
}

// A map of side + 2 × border cells; `cells` gives each one's layers, `records` cuts it short.
inline std::string MapBytes(int side, int border, std::function<MapTerrain(int, int)> cells,
                            int records = -1) {
    std::string out;
    const int full = side + 2 * border;
    const int count = records < 0 ? full * full : records;
    for (int i = 0; i < count; ++i) {
        const MapTerrain cell = cells ? cells(i / full, i % full) : MapTerrain{};
        std::string record;
        PutField(record, 1, cell.terrainLayer1);
        PutField(record, 2, cell.terrainLayer2);
        PutField(record, 3, cell.terrainLayer3);
        PutField(record, 4, cell.isStand ? 1 : 0);
        PutVarint(out, (1U << 3U) | 2U);
        PutVarint(out, record.size());
        out += record;
    }
    PutField(out, 2, side);
    PutField(out, 4, border);
    return out;
}

// A logic layer, packed, with `count` states.
inline std::string LogicBytes(std::function<int(int)> state, int count = 512 * 512) {
    std::string packed;
    for (int i = 0; i < count; ++i) {
        PutVarint(packed, static_cast<std::uint64_t>(state(i)));
    }
    std::string out;
    PutVarint(out, (1U << 3U) | 2U);
    PutVarint(out, packed.size());
    return out + packed;
}

// The world map's scene object with a map of 512 open cells a side and a border of 20, drawn
// around (120, 120); the border stays set until the test puts it back.
inline Handle<WorldMapManager> OpenSampleMap() {
    const Handle<WorldMapManager> map = Node::Create("WorldMap")->AddComponent<WorldMapManager>();
    static const std::string logic = LogicBytes([](int) { return 0; });
    static const std::string data = MapBytes(512, 20, nullptr);
    map->LoadMapBytes("map_data", data, &logic);
    map->Grid().SetPosition({120, 120});
    return map;
}

}  // namespace r47
