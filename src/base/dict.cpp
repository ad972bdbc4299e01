/*
 * Finds entry positions by hash in an open-addressed table with linear probing. Each cell keeps
 * the mixed hash beside the position, so growing and removing never need the keys. Searches end at
 * an empty cell, which Add guarantees by keeping the table at most half full.
 */
#include "base/dict.h"

namespace r47::detail {
namespace {

// Ids and addresses are regular; this spreads them over the table.
std::uint32_t Mix(std::size_t hash) {
    // A product's low bits depend only on the low bits of its input, which are alike in aligned
    // addresses, so the high half is kept.
    return static_cast<std::uint32_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32);
}

}  // namespace

int HashIndex::Find(std::size_t hash, FunctionRef<bool(int)> matches) const {
    const std::span<const Cell> cells = cells_.Span();
    if (cells.empty()) {
        return -1;
    }
    const std::uint32_t mixed = Mix(hash);
    const std::size_t mask = cells.size() - 1;
    for (std::size_t i = mixed & mask; cells[i].position >= 0; i = (i + 1) & mask) {
        if (cells[i].hash == mixed && matches(cells[i].position)) {
            return cells[i].position;
        }
    }
    return -1;
}

void HashIndex::Add(std::size_t hash, int position) {
    if (cells_.IsEmpty()) {
        used_ = 0;
        cells_.Resize(8);
    } else if (used_ * 2 >= cells_.Count()) {
        // Sizes go 8, 16, 32 and so on, because the masks need a power of two; the fifth entry
        // causes the first doubling.
        const List<Cell> old = std::exchange(cells_, List<Cell>::Repeat({}, cells_.Count() * 2));
        for (const Cell& cell : old.Span()) {
            if (cell.position >= 0) {
                Place(cell);
            }
        }
    }
    Place({Mix(hash), position});
    ++used_;
}

void HashIndex::Remove(std::size_t hash, int position) {
    const std::span<Cell> cells = cells_.Span();
    const std::size_t mask = cells.size() - 1;
    std::size_t i = Mix(hash) & mask;
    // The position must be in the table, or this would not end.
    while (cells[i].position != position) {
        i = (i + 1) & mask;
    }
    cells[i] = {};
    --used_;
    // The cells behind it may have been reachable only through it.
    for (i = (i + 1) & mask; cells[i].position >= 0; i = (i + 1) & mask) {
        // With cells 3, 4 and 5 all starting at 3, removing the first moves the others to 3 and 4.
        Place(std::exchange(cells[i], {}));
    }
}

void HashIndex::Place(Cell cell) {
    const std::span<Cell> cells = cells_.Span();
    const std::size_t mask = cells.size() - 1;
    std::size_t i = cell.hash & mask;
    while (cells[i].position >= 0) {
        i = (i + 1) & mask;
    }
    cells[i] = cell;
}

void ThrowMissingKey(const std::string& key) { throw KeyError("there is no key " + key); }

void ThrowDuplicateKey(const std::string& key) {
    throw KeyError("the key " + key + " was added twice");
}

}  // namespace r47::detail
