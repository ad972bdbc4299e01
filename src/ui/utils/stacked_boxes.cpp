#include "ui/utils/stacked_boxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace r47 {

namespace {

// Columns kept empty from frames before, past which the empty ones are let go.
constexpr std::size_t KeptColumns = 256;
// The most columns that a box looks into: its own and those of the widest box to its left.
constexpr std::int64_t NearColumns = 8;

}  // namespace

void StackedBoxes::Clear(float columnWidth, float gap) {
    width_ = std::isfinite(columnWidth) && columnWidth > 0 ? columnWidth : 1;
    gap_ = std::isfinite(gap) ? std::max(gap, 0.0F) : 0;
    widest_ = 0;
    tallest_ = 0;
    count_ = 0;
    if (columns_.size() > KeptColumns) {
        std::erase_if(columns_, [](const auto& column) { return column.second.empty(); });
    }
    for (auto& [index, column] : columns_) {
        column.clear();
    }
}

std::int64_t StackedBoxes::ColumnOf(float x) const {
    return static_cast<std::int64_t>(std::floor(x / width_));
}

int StackedBoxes::StepOff(Rect& box, int& side, int most) const {
    if (count_ == 0 || !std::isfinite(box.x) || !std::isfinite(box.y)) {
        return 0;
    }
    // The columns that can hold a box beside it, found once: it moves up or down only. Boxes far
    // wider than the columns look into more of them than are kept at hand.
    std::array<const Column*, NearColumns> kept{};
    std::vector<const Column*> more;
    std::span<const Column*> near;
    const std::int64_t first = ColumnOf(box.x - widest_ - gap_);
    const std::int64_t last = ColumnOf(box.Max().x + gap_);
    std::size_t found = 0;
    for (std::int64_t at = first; at <= last; ++at) {
        const auto column = columns_.find(at);
        if (column == columns_.end() || column->second.empty()) {
            continue;
        }
        if (found < kept.size()) {
            kept[found] = &column->second;
        } else {
            if (more.empty()) {
                more.assign(kept.begin(), kept.end());
            }
            more.push_back(&column->second);
        }
        ++found;
    }
    near = more.empty() ? std::span<const Column*>(kept.data(), found) : std::span(more);
    int left = std::max(most, 0);
    // Each round passes at least one box, and none twice: the box goes one way only.
    for (int round = 0; round <= count_ && !near.empty(); ++round) {
        bool moved = false;
        for (std::size_t at = 0; at < near.size() && left >= 0; ++at) {
            moved = StepOff(*near[at], box, side, left) || moved;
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
    Column& column = columns_[ColumnOf(box.x)];
    column.insert(
        std::ranges::upper_bound(column, box.y, {}, [](const Rect& other) { return other.y; }),
        box);
    widest_ = std::max(widest_, box.width);
    tallest_ = std::max(tallest_, box.height);
    ++count_;
}

}  // namespace r47
