/*
 * Decodes a map asset in protocol-buffer wire format into two flat arrays, terrain and occupancy,
 * with a slot for each cell of a square that includes the border. Parsing first gathers the cell
 * records and the dimensions, then sizes the arrays, decodes the terrain and last lays the
 * optional logic layer over a fixed window. Bytes that end too early throw, while too few terrain
 * records are only logged. Later reads outside the square get a fixed answer, and writes there do
 * nothing.
 */
#include "game/common/world/map/world_map_cells.h"

#include <cstring>

#include "config/map_bounds.h"

namespace r47 {
namespace {

// Reads the few protocol-buffer fields of the map's assets without a record per cell.
class WireReader {
public:
    explicit WireReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }

    // Seven bits a byte, lowest group first, up to a byte without the high bit: C8 01 gives 72 +
    // (1 << 7) = 200. A number may take ten bytes at most; a tenth that still has the high bit
    // makes it throw.
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (AtEnd()) {
                throw Error("The map data ends inside a number");
            }
            const auto byte = static_cast<std::uint8_t>(bytes_[at_++]);
            value |= std::uint64_t{byte & 0x7FU} << shift;
            if ((byte & 0x80U) == 0) {
                return value;
            }
        }
        throw Error("The map data has a number that is too long");
    }

    std::string_view Bytes() {
        const std::uint64_t length = Varint();
        // Compares with what is left instead of adding length to at_, since a huge length could
        // wrap the sum. The difference cannot wrap, because at_ never passes the end.
        if (length > bytes_.size() - at_) {
            throw Error("The map data ends inside a record");
        }
        const std::string_view part = bytes_.substr(at_, length);
        at_ += length;
        return part;
    }

    // The wire type alone tells how long a field is, so unknown fields can be passed over. For any
    // other type the next tag could not be found, hence the throw.
    void Skip(std::uint32_t wireType) {
        switch (wireType) {
        case 0:
            Varint();
            return;
        case 1:
            Advance(8);
            return;
        case 2:
            Bytes();
            return;
        case 5:
            Advance(4);
            return;
        default:
            throw Error(Format("The map data has a field of wire type {0}", wireType));
        }
    }

private:
    void Advance(std::size_t count) {
        if (count > bytes_.size() - at_) {
            throw Error("The map data ends inside a field");
        }
        at_ += count;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::int16_t Small(std::uint64_t value) {
    // A negative number arrives sign-extended to 64 bits, and dropping the upper bits keeps it: -1
    // stays -1. A value past 16 bits wraps, so 40000 becomes -25536.
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}

MapTerrain ReadTerrain(std::string_view bytes) {
    // Even an empty record makes a present cell. Fields it lacks keep their defaults, and of a
    // repeated field the last value counts.
    MapTerrain cell{.present = true};
    WireReader reader(bytes);
    while (!reader.AtEnd()) {
        const std::uint64_t tag = reader.Varint();
        // The low three bits are the wire type and the rest is the field number: tag 24 is field 3
        // as a plain number.
        const auto wireType = static_cast<std::uint32_t>(tag & 7U);
        if (wireType != 0) {
            reader.Skip(wireType);
            continue;
        }
        const std::uint64_t value = reader.Varint();
        switch (tag >> 3U) {
        case 1:
            cell.terrainLayer1 = Small(value);
            break;
        case 2:
            cell.terrainLayer2 = Small(value);
            break;
        case 3:
            cell.terrainLayer3 = Small(value);
            break;
        case 4:
            cell.isStand = value != 0;
            break;
        default:
            break;
        }
    }
    return cell;
}

std::vector<std::int16_t> ReadLogic(std::string_view bytes) {
    std::vector<std::int16_t> states;
    states.reserve(std::size_t{WorldMapCells::LogicSide} * WorldMapCells::LogicSide);
    WireReader reader(bytes);
    while (!reader.AtEnd()) {
        const std::uint64_t tag = reader.Varint();
        const auto wireType = static_cast<std::uint32_t>(tag & 7U);
        if (tag >> 3U != 1) {
            reader.Skip(wireType);
        } else if (wireType == 2) {
            // The states may come packed in one record or as single numbers, even mixed; both
            // append in stream order.
            WireReader packed(reader.Bytes());
            while (!packed.AtEnd()) {
                states.push_back(Small(packed.Varint()));
            }
        } else if (wireType == 0) {
            states.push_back(Small(reader.Varint()));
        } else {
            reader.Skip(wireType);
        }
    }
    return states;
}

// Terrain() returns a reference, so its answer for cells outside the map needs an object that
// outlives the call.
const MapTerrain NoTerrain{};

}  // namespace

Ref<WorldMapCells> WorldMapCells::Parse(std::string_view mapBytes, const std::string* logic,
                                        bool openTerrainOnly) {
    const Ref<WorldMapCells> cells = New<WorldMapCells>();
    List<std::string_view> records;
    WireReader reader(mapBytes);
    while (!reader.AtEnd()) {
        const std::uint64_t tag = reader.Varint();
        const auto wireType = static_cast<std::uint32_t>(tag & 7U);
        const std::uint64_t field = tag >> 3U;
        if (field == 1 && wireType == 2) {
            // Kept as views into mapBytes and decoded later, because the dimensions may follow the
            // records in the stream.
            records.Add(reader.Bytes());
        } else if ((field == 2 || field == 4) && wireType == 0) {
            const auto value = static_cast<int>(static_cast<std::int32_t>(reader.Varint()));
            (field == 2 ? cells->mapX_ : cells->confine_) = value;
        } else {
            reader.Skip(wireType);
        }
    }
    // Checked before the arrays are sized, since their length is the square of this side.
    if (cells->mapX_ < 0 || cells->confine_ < 0 ||
        cells->mapX_ + 2 * cells->confine_ > MapBounds::LargestSide) {
        throw Error(Format("The map data has a side of {0} and a border of {1}", cells->mapX_,
                           cells->confine_));
    }
    cells->side_ = cells->mapX_ + 2 * cells->confine_;
    const std::size_t count = static_cast<std::size_t>(cells->side_) * cells->side_;
    cells->terrain_.resize(count);
    // With a logic layer, cells that its window does not reach stay Outside; without one the whole
    // map is Free.
    cells->logic_.assign(count, logic ? CellState::Outside : CellState::Free);
    for (std::size_t i = 0; i < count; ++i) {
        // Logs once and stops; the remaining slots keep their default terrain.
        if (i >= static_cast<std::size_t>(records.Count())) {
            Log::Error("数据错误 {0}   {1}", i, records.Count());
            break;
        }
        MapTerrain& cell = cells->terrain_[i] = ReadTerrain(records[static_cast<int>(i)]);
        // Drops layer 3 values from 3001 to 5999; 3000 and 6000 stay.
        if (openTerrainOnly && cell.terrainLayer3 > 3000 && cell.terrainLayer3 <= 5999) {
            cell.terrainLayer3 = 0;
        }
    }
    if (logic) {
        const std::vector<std::int16_t> states = ReadLogic(*logic);
        if (states.size() < std::size_t{LogicSide} * LogicSide) {
            throw Error(Format("The map's logic layer has {0} cells of {1}", states.size(),
                               LogicSide * LogicSide));
        }
        std::size_t next = 0;
        for (int gx = LogicFirst; gx < LogicFirst + LogicSide; ++gx) {
            for (int gy = LogicFirst; gy < LogicFirst + LogicSide; ++gy) {
                if (cells->Contains(gx, gy)) {
                    cells->logic_[cells->Slot(gx, gy)] = states[next];
                }
                // Advances for cells outside the map too, or later states would land on the wrong
                // cells. The states run along gy first, so the second belongs to (LogicFirst,
                // LogicFirst + 1).
                ++next;
            }
        }
    }
    return cells;
}

bool WorldMapCells::HasCell(int gx, int gy) const {
    return Contains(gx, gy) && terrain_[Slot(gx, gy)].present;
}

const MapTerrain& WorldMapCells::Terrain(int gx, int gy) const {
    return Contains(gx, gy) ? terrain_[Slot(gx, gy)] : NoTerrain;
}

int WorldMapCells::LogicState(int gx, int gy) const {
    return Contains(gx, gy) ? logic_[Slot(gx, gy)] : CellState::Outside;
}

void WorldMapCells::SetLogicState(int gx, int gy, int state) {
    if (Contains(gx, gy)) {
        // Stored in 16 bits, so LogicState() returns a larger state wrapped.
        logic_[Slot(gx, gy)] = static_cast<std::int16_t>(state);
    }
}

std::size_t WorldMapCells::MemoryBytes() const {
    // Counts the capacity the arrays hold, used or not, without the object itself.
    return terrain_.capacity() * sizeof(MapTerrain) + logic_.capacity() * sizeof(std::int16_t);
}

}  // namespace r47
