#include "ui/utils/stacked_boxes.h"

#include <algorithm>
#include <cmath>

namespace r47 {

namespace {

// The most columns kept: a span wider than they can hold at the width asked widens them.
constexpr std::size_t MostColumns = 256;

}  // namespace

void StackedBoxes::Clear(float columnWidth, float gap, float from, float to) {
    const bool spanned = std::isfinite(from) && std::isfinite(to) && to >= from;
    from_ = spanned ? from : 0;
    const float span = spanned ? to - from : 0;
    width_ = std::isfinite(columnWidth) && columnWidth > 0 ? columnWidth : 1;
    width_ = std::max(width_, span / static_cast<float>(MostColumns - 1));
    gap_ = std::isfinite(gap) ? std::max(gap, 0.0F) : 0;
    widest_ = 0;
    tallest_ = 0;
    count_ = 0;
    for (std::size_t at = 0; at < used_; ++at) {
        columns_[at].clear();
    }
    used_ = std::min(static_cast<std::size_t>(span / width_) + 1, MostColumns);
    if (columns_.size() < used_) {
        columns_.resize(used_);
    }
}

std::size_t StackedBoxes::ColumnOf(float x) const {
    const float at = std::floor((x - from_) / width_);
    if (!(at > 0)) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(std::min(at, static_cast<float>(MostColumns))),
                    used_ - 1);
}

int StackedBoxes::StepOff(Rect& box, int& side, int most) const {
    if (count_ == 0 || !std::isfinite(box.x) || !std::isfinite(box.y)) {
        return 0;
    }
    // The columns that can hold a box beside it: it moves up or down only, so they stay the
    // same.
    const std::size_t first = ColumnOf(box.x - widest_ - gap_);
    const std::size_t last = ColumnOf(box.Max().x + gap_);
    int left = std::max(most, 0);
    // Each round passes at least one box, and none twice: the box goes one way only.
    for (int round = 0; round <= count_; ++round) {
        bool moved = false;
        for (std::size_t at = first; at <= last && left >= 0; ++at) {
            if (!columns_[at].empty()) {
                moved = StepOff(columns_[at], box, side, left) || moved;
            }
        }
        if (left < 0) {
            return -1;
        }
        if (!moved) {
            break;
        }
    }
    return std::max(most, 0) - left;
}

bool StackedBoxes::StepOff(const Column& column, Rect& box, int& side, int& left) const {
    const auto inWay = [&](const Rect& other) {
        return box.y < other.Max().y + gap_ && other.y < box.Max().y + gap_ &&
               box.x < other.Max().x + gap_ && other.x < box.Max().x + gap_;
    };
    const auto bottom = [](const Rect& other) { return other.y; };
    // The lowest that could reach the box, none below it.
    const auto from = std::ranges::lower_bound(column, box.y - tallest_ - gap_, {}, bottom);
    if (side == 0) {
        for (auto at = from; at != column.end() && at->y < box.Max().y + gap_; ++at) {
            if (inWay(*at)) {
                const float up = at->Max().y + gap_ - box.y;
                const float down = box.Max().y - (at->y - gap_);
                side = up <= down ? 1 : -1;
                break;
            }
        }
        if (side == 0) {
            return false;
        }
    }
    bool moved = false;
    if (side > 0) {
        // Upward, the lowest first: once a bottom stands over the box's top, so do the rest.
        for (auto at = from; at != column.end() && at->y < box.Max().y + gap_; ++at) {
            if (inWay(*at)) {
                if (--left < 0) {
                    return moved;
                }
                box.y = at->Max().y + gap_;
                moved = true;
            }
        }
        return moved;
    }
    // Downward, the highest first: once a top stands under the box's bottom, so do the rest.
    auto at = std::ranges::lower_bound(column, box.Max().y + gap_, {}, bottom);
    while (at != column.begin()) {
        --at;
        if (at->y + tallest_ + gap_ <= box.y) {
            break;
        }
        if (inWay(*at)) {
            if (--left < 0) {
                return moved;
            }
            box.y = at->y - gap_ - box.height;
            moved = true;
        }
    }
    return moved;
}

void StackedBoxes::Add(const Rect& box) {
    if (!std::isfinite(box.x) || !std::isfinite(box.y)) {
        return;
    }
    if (used_ == 0) {
        Clear(width_, gap_, box.x, box.x);
    }
    Column& column = columns_[ColumnOf(box.x)];
    column.insert(
        std::ranges::upper_bound(column, box.y, {}, [](const Rect& other) { return other.y; }),
        box);
    widest_ = std::max(widest_, box.width);
    tallest_ = std::max(tallest_, box.height);
    ++count_;
}

int StepClear(Rect& box, std::span<const Rect> fixed, float gap, const StackedBoxes* placed,
              int otherwise, int most) {
    int side = 0;
    // One way only, so that each fixed box is passed at most once.
    const auto pastFixed = [&] {
        bool moved = false;
        for (std::size_t round = 0; round < fixed.size(); ++round) {
            bool now = false;
            for (const Rect& other : fixed) {
                if (!box.Overlaps(other)) {
                    continue;
                }
                const float up = other.Max().y + gap - box.y;
                const float down = other.y - gap - box.Max().y;
                if (side == 0) {
                    side = up <= -down ? 1 : -1;
                }
                box.y += side > 0 ? up : down;
                now = true;
            }
            if (!now) {
                break;
            }
            moved = true;
        }
        return moved;
    };
    pastFixed();
    if (side == 0) {
        side = otherwise;
    }
    int passed = 0;
    const std::size_t rounds = fixed.size() + (placed ? placed->Count() : 0);
    for (std::size_t round = 0; placed && round <= rounds; ++round) {
        const int now = placed->StepOff(box, side, most - passed);
        if (now < 0) {
            return -1;
        }
        passed += now;
        if (now == 0 || !pastFixed()) {
            break;
        }
    }
    return passed;
}

}  // namespace r47
