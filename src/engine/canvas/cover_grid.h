// Rectangles of a canvas, each with a number, and the greatest number among those that overlap a
// box. A query costs what lies near the box, not what the whole canvas holds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/math.h"

namespace r47 {

class CoverGrid {
public:
    // Forgets every rectangle. Cells are `side` wide, about the size of a rectangle, or as wide as
    // the first one that comes for none; `expected` is about how many will come.
    void Reset(float side, std::size_t expected);
    void Add(const Rect& box, std::uint32_t number);
    // The greatest number, `least` or more, of a rectangle that overlaps `box`; touching edges do
    // not overlap.
    std::optional<std::uint32_t> Greatest(const Rect& box, std::uint32_t least) const;

    // A cell's side for boxes of these sizes: the middle one, or none.
    static float SideFor(std::vector<float>& extents);

private:
    struct Cells {
        std::int64_t left = 0;
        std::int64_t bottom = 0;
        std::int64_t right = -1;
        std::int64_t top = -1;
    };
    struct Placed {
        Rect box;
        std::uint32_t number = 0;
    };
    struct Link {
        std::uint32_t placed = 0;
        std::int32_t next = -1;
    };

    // None where the box reaches over too many cells, or cannot be placed in them.
    std::optional<Cells> CellsOf(const Rect& box) const;
    std::size_t Bucket(std::int64_t x, std::int64_t y) const;

    float side_ = 1;
    std::uint32_t greatest_ = 0;
    std::vector<Placed> placed_;
    // Cells share a bucket at random, which costs only a few more overlaps to test.
    std::vector<std::int32_t> buckets_;
    std::vector<Link> links_;
    // Those too large for cells, tested one by one.
    std::vector<std::uint32_t> wide_;
};

}  // namespace r47
