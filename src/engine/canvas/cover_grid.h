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
    // Moves the rectangle that came `placed`-th in the order of adding to `box`.
    void Move(std::uint32_t placed, const Rect& box);
    // The greatest number, `least` or more, of a rectangle that overlaps `box`; touching edges do
    // not overlap.
    std::optional<std::uint32_t> Greatest(const Rect& box, std::uint32_t least) const;
    // Whether a rectangle of number `least` or more overlaps `box`.
    bool Covers(const Rect& box, std::uint32_t least) const;
    // Puts into `found`, each once and in the order they came, the places in that order of the
    // rectangles that overlap `box`.
    void Overlapping(const Rect& box, std::vector<std::uint32_t>& found) const;
    std::size_t Count() const { return placed_.size(); }

    // A cell's side for boxes of these sizes: the middle one, of an even spread of them where there
    // are many, or none. It may reorder and shorten `extents`.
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
    // A rectangle in a cell, with its box and number, so that a query reads only the cell's links.
    // `most` is never less than the number of this link or of any after it: a query ends the
    // cell where the rest can hold nothing greater than it has, as in a cell of a crowd of
    // graphics of earlier batches.
    struct Link {
        Rect box;
        std::uint32_t number = 0;
        std::uint32_t placed = 0;
        std::int32_t next = -1;
        std::uint32_t most = 0;
    };

    // The greatest number, `least` or more, of a rectangle that overlaps `box`, or with `any`,
    // that of the first such rectangle found.
    std::optional<std::uint32_t> Search(const Rect& box, std::uint32_t least, bool any) const;
    // None where the box reaches over too many cells, or cannot be placed in them.
    std::optional<Cells> CellsOf(const Rect& box) const;
    std::size_t BucketOf(std::int64_t x, std::int64_t y) const;
    // Puts the rectangle into the cells of its box, or among the wide ones.
    void Enter(std::uint32_t placed);
    void Leave(std::uint32_t placed);

    // Takes cells of this side, or none for a side that no cell can have.
    void SetSide(float side);

    // Read by every query and written only by a reset, apart from what each rectangle that comes
    // writes: a read of them never waits for the writes of the one that came before.
    float side_ = 1;
    // Cells are found by multiplying by this, which orders points as dividing by the side does.
    float perSide_ = 1;
    std::int64_t wideMost_ = -1;
    // The first of the links that moved rectangles left, chained by `next`.
    std::int32_t freeLinks_ = -1;
    std::uint32_t greatest_ = 0;
    std::vector<Placed> placed_;
    struct Bucket {
        // The first of its links, or -1.
        std::int32_t head = -1;
        // The greatest number that entered it since the last reset: never less than any that it
        // holds, so that a query passes over the buckets that can hold nothing greater than it has.
        std::uint32_t most = 0;
    };
    // Tiles of 8 by 8 cells share a run of buckets at random, which costs only a few more overlaps
    // to test; within a tile each cell has its own, beside its neighbours', so that the boxes of a
    // canvas, which come mostly in the order they lie, find their buckets among those just used.
    std::vector<Bucket> buckets_;
    std::vector<Link> links_;
    // Those too large for cells, tested one by one; `wideMost_` is the greatest number that
    // entered them since the last reset, or -1.
    std::vector<std::uint32_t> wide_;
};

}  // namespace r47
