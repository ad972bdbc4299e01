// The maker "worldmap": the world map's data asset (`WorldMapData`, layer=terrain) or its logic
// layer (`WorldLogicLayer`, layer=logic), of a square of `side` cells with a `border`, in
// protocol buffers, from the land of
// game/common/world/map/world_terrain.h. Both are made when content is packed, and never committed.
#include <string>

#include "devtools/pack/maker.h"
#include "game/common/world/map/world_terrain.h"

namespace r47::pack {
namespace {

using WorldTerrain::Land;

// Writes seven bits to a byte, the lowest first, with the top bit set on each byte but the last:
// 300 becomes 0xAC 0x02.
void PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7FU) | 0x80U);
        value >>= 7U;
    }
    out += static_cast<char>(value);
}

// Leaves out a zero, which a reader of protocol buffers takes as the default. The wire type is 0,
// so the tag is just the shifted field number. The value is widened with its sign first, as the
// format asks of a negative int32, which then takes ten bytes.
void PutField(std::string& out, unsigned field, int value) {
    if (value != 0) {
        PutVarint(out, field << 3U);
        PutVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
}

// One of `count` sprites from `first`, by the cell.
int Pick(int first, int count, int x, int y, std::uint32_t seed) {
    // Pick(16, 3, ...) gives 16, 17 or 18, and the same cell and seed give the same sprite again.
    // The count must not be 0.
    return first + static_cast<int>(WorldTerrain::Hash(x, y, seed) % static_cast<unsigned>(count));
}

struct Layers {
    // The ground's sprite number; the asset stores one less.
    int ground = 1;
    // For this and the landform, 0 means none, and PutField then writes nothing.
    int terrain = 0;
    int landform = 0;
    bool standing = false;
};

Layers LayersOf(Land land, int x, int y, std::uint32_t seed) {
    // Each kind of draw adds its own number to the seed, so that the sprite chosen for a cell is
    // not tied to the draw that decides whether it has a landform.
    const float chance = WorldTerrain::Random(x, y, seed + 5);
    switch (land) {
    case Land::Sea:
    case Land::Lake:
    case Land::River:
        return {.ground = Pick(16, 3, x, y, seed)};
    case Land::Shore:
        return {.ground = 20};
    case Land::Field:
        return {.ground = Pick(10, 3, x, y, seed), .terrain = Pick(2501, 4, x, y, seed + 1)};
    case Land::Forest:
        return {.ground = Pick(7, 3, x, y, seed),
                .landform = Pick(4001, 6, x, y, seed + 2),
                .standing = true};
    case Land::Hill:
        return chance < 0.3F ? Layers{.ground = Pick(13, 3, x, y, seed),
                                      .landform = Pick(5001, 3, x, y, seed + 3),
                                      .standing = true}
                             : Layers{.ground = Pick(13, 3, x, y, seed)};
    case Land::Mountain:
        return {.ground = Pick(13, 3, x, y, seed),
                .landform = Pick(6001, 4, x, y, seed + 4),
                .standing = true};
    // A land without a case of its own is drawn as plain.
    case Land::Plain:
    default:
        return chance < 0.04F ? Layers{.ground = Pick(1, 6, x, y, seed),
                                       .landform = Pick(5004, 6, x, y, seed + 6),
                                       .standing = true}
                              : Layers{.ground = Pick(1, 6, x, y, seed)};
    }
}

std::string MakeWorldMap(const Recipe& recipe) {
    const auto seed = static_cast<std::uint32_t>(recipe.Number("seed"));
    const int side = static_cast<int>(recipe.Number("side"));
    const int border = static_cast<int>(recipe.Number("border"));
    const int full = side + 2 * border;
    std::string out;
    if (recipe.Text("layer") == "logic") {
        std::string packed;
        // The logic layer has no border. Cells follow one another by x and then y, so the state of
        // (x, y) is number x * side + y.
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                const int state = WorldTerrain::LogicState(WorldTerrain::At(x, y, seed, side));
                PutVarint(packed, static_cast<std::uint64_t>(state));
            }
        }
        // Field 1 as a packed list: the tag, the length in bytes, then the states without tags of
        // their own.
        PutVarint(out, (1U << 3U) | 2U);
        PutVarint(out, packed.size());
        return out + packed;
    }
    out.reserve(static_cast<std::size_t>(full) * static_cast<std::size_t>(full) * 10);
    std::string record;
    for (int gx = 0; gx < full; ++gx) {
        for (int gy = 0; gy < full; ++gy) {
            // The border's cells lie outside the square: with side 512 and border 20, x runs from
            // -20 to 531.
            const int x = gx - border;
            const int y = gy - border;
            const Layers layers = LayersOf(WorldTerrain::At(x, y, seed, side), x, y, seed);
            record.clear();
            PutField(record, 1, layers.ground - 1);
            PutField(record, 2, layers.terrain);
            PutField(record, 3, layers.landform);
            PutField(record, 4, layers.standing ? 1 : 0);
            // The record is written even when it is empty, as for a bare cell with ground 1,
            // because a cell is known only by its position in the list.
            PutVarint(out, (1U << 3U) | 2U);
            PutVarint(out, record.size());
            out += record;
        }
    }
    PutField(out, 2, side);
    PutField(out, 3, side);
    PutField(out, 4, border);
    return out;
}

// The parameter names must match those that MakeWorldMap asks the recipe for.
const MakerRegistration Registration(
    {"worldmap",
     ".bytes",
     {{"layer", "terrain"}, {"seed", "47"}, {"side", "512"}, {"border", "20"}},
     MakeWorldMap});

}  // namespace
}  // namespace r47::pack
