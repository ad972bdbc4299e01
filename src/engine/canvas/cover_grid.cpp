#include "engine/canvas/cover_grid.h"

#include <bit>
#include <cmath>

namespace r47 {
namespace {

// A box over more cells than this goes to the wide ones.
constexpr std::int64_t MaxCells = 64;

bool Overlap(const Rect& one, const Rect& other) {
    return other.x < one.x + one.width && one.x < other.x + other.width &&
           other.y < one.y + one.height && one.y < other.y + other.height;
}

bool IsSide(float side) { return std::isfinite(side) && side > 0; }

}  // namespace

void CoverGrid::Reset(float side, std::size_t expected) {
    side_ = IsSide(side) ? side : 0;
    greatest_ = 0;
    placed_.clear();
    links_.clear();
    freeLinks_ = -1;
    wide_.clear();
    buckets_.assign(std::bit_ceil(std::max<std::size_t>(expected * 2, 16)), -1);
}

float CoverGrid::SideFor(std::vector<float>& extents) {
    std::erase_if(extents, [](float extent) { return !IsSide(extent); });
    if (extents.empty()) {
        return 0;
    }
    const auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    return *middle;
}

// Two boxes that overlap share a point, and so the cell of that point: the cells of a box are those
// of its closed edges.
std::optional<CoverGrid::Cells> CoverGrid::CellsOf(const Rect& box) const {
    if (side_ == 0) {
        return std::nullopt;
    }
    // The same sums as the overlap test makes.
    const float right = box.x + box.width;
    const float top = box.y + box.height;
    if (!(box.width >= 0 && box.height >= 0 && std::isfinite(right) && std::isfinite(top) &&
          std::isfinite(box.x) && std::isfinite(box.y))) {
        return std::nullopt;
    }
    constexpr double Reach = 1e15;
    const double left = std::floor(box.x / side_);
    const double bottom = std::floor(box.y / side_);
    const double far = std::floor(right / side_);
    const double high = std::floor(top / side_);
    if (std::abs(left) > Reach || std::abs(bottom) > Reach || std::abs(far) > Reach ||
        std::abs(high) > Reach || (far - left + 1) * (high - bottom + 1) > MaxCells) {
        return std::nullopt;
    }
    return Cells{static_cast<std::int64_t>(left), static_cast<std::int64_t>(bottom),
                 static_cast<std::int64_t>(far), static_cast<std::int64_t>(high)};
}

std::size_t CoverGrid::Bucket(std::int64_t x, std::int64_t y) const {
    const auto key = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                     static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL;
    return (key ^ key >> 29) & (buckets_.size() - 1);
}

void CoverGrid::Add(const Rect& box, std::uint32_t number) {
    if (side_ == 0) {
        side_ = IsSide(std::max(box.width, box.height)) ? std::max(box.width, box.height) : 1;
    }
    placed_.push_back({box, number});
    greatest_ = std::max(greatest_, number);
    Enter(static_cast<std::uint32_t>(placed_.size() - 1));
}

void CoverGrid::Move(std::uint32_t placed, const Rect& box) {
    Leave(placed);
    placed_[placed].box = box;
    Enter(placed);
}

void CoverGrid::Enter(std::uint32_t placed) {
    const std::optional<Cells> cells = CellsOf(placed_[placed].box);
    if (!cells) {
        wide_.push_back(placed);
        return;
    }
    for (std::int64_t y = cells->bottom; y <= cells->top; ++y) {
        for (std::int64_t x = cells->left; x <= cells->right; ++x) {
            std::int32_t& head = buckets_[Bucket(x, y)];
            std::int32_t link = freeLinks_;
            if (link >= 0) {
                freeLinks_ = links_[link].next;
                links_[link] = {placed, head};
            } else {
                link = static_cast<std::int32_t>(links_.size());
                links_.push_back({placed, head});
            }
            head = link;
        }
    }
}

void CoverGrid::Leave(std::uint32_t placed) {
    const std::optional<Cells> cells = CellsOf(placed_[placed].box);
    if (!cells) {
        std::erase(wide_, placed);
        return;
    }
    for (std::int64_t y = cells->bottom; y <= cells->top; ++y) {
        for (std::int64_t x = cells->left; x <= cells->right; ++x) {
            // Cells that share a bucket link the rectangle once for each.
            std::int32_t* at = &buckets_[Bucket(x, y)];
            while (*at >= 0 && links_[*at].placed != placed) {
                at = &links_[*at].next;
            }
            if (*at >= 0) {
                const std::int32_t link = *at;
                *at = links_[link].next;
                links_[link].next = freeLinks_;
                freeLinks_ = link;
            }
        }
    }
}

std::optional<std::uint32_t> CoverGrid::Greatest(const Rect& box, std::uint32_t least) const {
    std::optional<std::uint32_t> found;
    // Whether nothing greater can come.
    const auto consider = [&](std::uint32_t index) {
        const Placed& placed = placed_[index];
        if (placed.number >= least && (!found || placed.number > *found) &&
            Overlap(placed.box, box)) {
            found = placed.number;
        }
        return found == greatest_;
    };
    const std::optional<Cells> cells = CellsOf(box);
    if (!cells) {
        for (std::uint32_t index = 0; index < placed_.size(); ++index) {
            if (consider(index)) {
                break;
            }
        }
        return found;
    }
    for (const std::uint32_t index : wide_) {
        if (consider(index)) {
            return found;
        }
    }
    for (std::int64_t y = cells->bottom; y <= cells->top; ++y) {
        for (std::int64_t x = cells->left; x <= cells->right; ++x) {
            for (std::int32_t link = buckets_[Bucket(x, y)]; link >= 0; link = links_[link].next) {
                if (consider(links_[link].placed)) {
                    return found;
                }
            }
        }
    }
    return found;
}

void CoverGrid::Overlapping(const Rect& box, std::vector<std::uint32_t>& found) const {
    found.clear();
    const std::optional<Cells> cells = CellsOf(box);
    if (!cells) {
        for (std::uint32_t index = 0; index < placed_.size(); ++index) {
            if (Overlap(placed_[index].box, box)) {
                found.push_back(index);
            }
        }
        return;
    }
    for (const std::uint32_t index : wide_) {
        if (Overlap(placed_[index].box, box)) {
            found.push_back(index);
        }
    }
    for (std::int64_t y = cells->bottom; y <= cells->top; ++y) {
        for (std::int64_t x = cells->left; x <= cells->right; ++x) {
            for (std::int32_t link = buckets_[Bucket(x, y)]; link >= 0; link = links_[link].next) {
                if (Overlap(placed_[links_[link].placed].box, box)) {
                    found.push_back(links_[link].placed);
                }
            }
        }
    }
    std::ranges::sort(found);
    found.erase(std::ranges::unique(found).begin(), found.end());
}

}  // namespace r47
