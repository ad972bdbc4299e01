// Labels that crowd one place of a map, each stepped over or under those placed before it so that
// none covers another's text.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/math.h"

namespace r47 {

// The boxes placed so far, kept in columns of a given width and, in each, by their bottoms: a box
// looks only at those of the columns it spans, from the height it stands at, so that a crowded
// place costs what it holds and not what the whole map holds. Every box placed is of one height
// or near it; the search stays right for others, only slower.
class StackedBoxes {
public:
    // Forgets the boxes, keeping the room they took, for boxes to come between `from` and `to`
    // across: columns are kept over that span, and boxes beyond it fall in its first or last. The
    // columns' width is best near that of the boxes; any width and span give the same answers.
    void Clear(float columnWidth, float gap, float from, float to);
    // Moves the box up (`side` 1) or down (-1) past each box placed that it comes within the gap
    // of; with `side` 0 the first of them sets the side, the nearer one, into `side`, and the box
    // then goes on that way. Gives how many it passed, or -1 where it would pass more than `most`
    // (it then stands where the last left it).
    int StepOff(Rect& box, int& side, int most = std::numeric_limits<int>::max()) const;
    // Places one more box, which later ones step off.
    void Add(const Rect& box);
    int Count() const { return count_; }

private:
    using Column = std::vector<Rect>;

    std::size_t ColumnOf(float x) const;
    // Steps past the boxes of one column, each counted off `left`; true when it moved.
    bool StepOff(const Column& column, Rect& box, int& side, int& left) const;

    float from_ = 0;
    float width_ = 1;
    float gap_ = 0;
    float widest_ = 0;
    float tallest_ = 0;
    int count_ = 0;
    // Each box under the column of its left edge, by its bottom; those past `used_` are room kept
    // from earlier frames.
    std::vector<Column> columns_;
    std::size_t used_ = 0;
};

// Moves a label up or down clear of `fixed` boxes, which stand where they are, such as the labels
// of a map's places, and of the boxes placed in `placed`, if any. The first fixed box that it
// meets chooses the side, the nearer one, and past it the label goes on that way past whatever
// else stands there, so that it passes each at most once; where it meets none, it goes past the
// placed boxes on `otherwise` (0 the nearer side). It stands a gap clear of a fixed box it passed.
// Gives how many placed boxes it passed, or -1 where it would pass more than `most` (it then
// stands where the last left it).
int StepClear(Rect& box, std::span<const Rect> fixed, float gap, const StackedBoxes* placed,
              int otherwise, int most = std::numeric_limits<int>::max());

}  // namespace r47
