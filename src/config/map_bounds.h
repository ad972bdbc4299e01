// Where a place of a map may lie: no map's data gives a side, border included, longer than
// `LargestSide` cells, so a place outside it lies on no map that the client can load.
#pragma once

namespace r47::MapBounds {

inline constexpr int LargestSide = 4096;

constexpr bool OnAnyMap(int x, int y) {
    return x >= 0 && y >= 0 && x < LargestSide && y < LargestSide;
}

}  // namespace r47::MapBounds
