#include "engine/canvas/cover_grid.h"

#include <bit>
#include <cmath>

namespace r47 {
namespace {

// A box over more cells than this goes to the wide ones.
constexpr std::int64_t MaxCells = 64;
// The side of a tile of cells, whose buckets lie together, and what a cell's place in it is.
constexpr int TileShift = 3;
constexpr std::int64_t TileMask = (1 << TileShift) - 1;
constexpr std::size_t TileCells = std::size_t{1} << (2 * TileShift);

bool Overlap(const Rect& one, const Rect& other) {
    return other.x < one.x + one.width && one.x < other.x + other.width &&
           other.y < one.y + one.height && one.y < other.y + other.height;
}

bool IsSide(float side) { return std::isfinite(side) && side > 0; }

}  // namespace

void CoverGrid::SetSide(float side) {
    const bool fits = IsSide(side) && std::isfinite(1 / side);
    side_ = fits ? side : 0;
    perSide_ = fits ? 1 / side : 0;
}

void CoverGrid::Reset(float side, std::size_t expected) {
    SetSide(side);
    greatest_ = 0;
    placed_.clear();
    links_.clear();
    freeLinks_ = -1;
    wide_.clear();
    wideMost_ = -1;
    buckets_.assign(std::bit_ceil(std::max<std::size_t>(expected * 2, TileCells)), Bucket{});
}

// The side only sets how many cells a box covers, never what a query finds: of many boxes, the
// middle of an even spread of them serves as well as the middle of all.
float CoverGrid::SideFor(std::vector<float>& extents) {
    constexpr std::size_t MostWeighed = 255;
    std::erase_if(extents, [](float extent) { return !IsSide(extent); });
    if (extents.empty()) {
        return 0;
    }
    if (extents.size() > MostWeighed) {
        const std::size_t step = (extents.size() + MostWeighed - 1) / MostWeighed;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < extents.size(); i += step) {
            extents[kept++] = extents[i];
        }
        extents.resize(kept);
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
    // Any mapping that keeps the order of points gives overlapping boxes a cell in common.
    const double left = std::floor(double(box.x * perSide_));
    const double bottom = std::floor(double(box.y * perSide_));
    const double far = std::floor(double(right * perSide_));
    const double high = std::floor(double(top * perSide_));
    if (std::abs(left) > Reach || std::abs(bottom) > Reach || std::abs(far) > Reach ||
        std::abs(high) > Reach || (far - left + 1) * (high - bottom + 1) > MaxCells) {
        return std::nullopt;
    }
    return Cells{static_cast<std::int64_t>(left), static_cast<std::int64_t>(bottom),
                 static_cast<std::int64_t>(far), static_cast<std::int64_t>(high)};
}

std::size_t CoverGrid::BucketOf(std::int64_t x, std::int64_t y) const {
    const auto key = static_cast<std::uint64_t>(x >> TileShift) * 0x9E3779B97F4A7C15ULL ^
                     static_cast<std::uint64_t>(y >> TileShift) * 0xC2B2AE3D27D4EB4FULL;
    const std::size_t tiles = buckets_.size() / TileCells;
    const auto within = static_cast<std::size_t>((y & TileMask) << TileShift | (x & TileMask));
    return ((key ^ key >> 29) & (tiles - 1)) * TileCells + within;
}

void CoverGrid::Add(const Rect& box, std::uint32_t number) {
    if (side_ == 0) {
        SetSide(IsSide(std::max(box.width, box.height)) ? std::max(box.width, box.height) : 1);
    }
    placed_.push_back({box, number});
    if (number > greatest_) {
        greatest_ = number;
    }
    Enter(static_cast<std::uint32_t>(placed_.size() - 1));
}

void CoverGrid::Move(std::uint32_t placed, const Rect& box) {
    Leave(placed);
    placed_[placed].box = box;
    Enter(placed);
}

void CoverGrid::Enter(std::uint32_t placed) {
    const Placed& entered = placed_[placed];
    const std::optional<Cells> cells = CellsOf(entered.box);
    if (!cells) {
        wide_.push_back(placed);
        wideMost_ = std::max<std::int64_t>(wideMost_, entered.number);
        return;
    }
    for (std::int64_t y = cells->bottom; y <= cells->top; ++y) {
        for (std::int64_t x = cells->left; x <= cells->right; ++x) {
            Bucket& bucket = buckets_[BucketOf(x, y)];
            bucket.most = std::max(bucket.most, entered.number);
            std::int32_t& head = bucket.head;
            const Link made{
                entered.box, entered.number, placed, head,
                head >= 0 ? std::max(entered.number, links_[head].most) : entered.number};
            std::int32_t link = freeLinks_;
            if (link >= 0) {
                freeLinks_ = links_[link].next;
                links_[link] = made;
            } else {
                link = static_cast<std::int32_t>(links_.size());
                links_.push_back(made);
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
            std::int32_t* at = &buckets_[BucketOf(x, y)].head;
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
    return Search(box, least, false);
}

bool CoverGrid::Covers(const Rect& box, std::uint32_t least) const {
    return Search(box, least, true).has_value();
}

std::optional<std::uint32_t> CoverGrid::Search(const Rect& box, std::uint32_t least,
                                               bool any) const {
    // The greatest number so far, or -1. Each rectangle is weighed without a branch: whether it
    // counts cannot be foretold, and a wrong guess costs more than the tests.
    std::int64_t best = -1;
    // The search ends at the first that counts where any will do.
    const std::int64_t enough = any ? std::int64_t(least) : std::int64_t(greatest_);
    const auto consider = [&](const Rect& other, std::uint32_t number) {
        const bool counts = (number >= least) & (std::int64_t(number) > best) &
                            (other.x < box.x + box.width) & (box.x < other.x + other.width) &
                            (other.y < box.y + box.height) & (box.y < other.y + other.height);
        best = counts ? std::int64_t(number) : best;
        // Nothing greater can come, or nothing more is asked.
        return best >= enough;
    };
    const auto found = [&]() -> std::optional<std::uint32_t> {
        return best < 0 ? std::nullopt : std::optional(static_cast<std::uint32_t>(best));
    };
    const std::optional<Cells> cells = CellsOf(box);
    if (!cells) {
        for (const Placed& placed : placed_) {
            if (consider(placed.box, placed.number)) {
                break;
            }
        }
        return found();
    }
    for (std::int64_t y = cells->bottom; y <= cells->top; ++y) {
        for (std::int64_t x = cells->left; x <= cells->right; ++x) {
            const Bucket& bucket = buckets_[BucketOf(x, y)];
            // Where many lie over one another, most buckets hold nothing greater than what the
            // first ones gave.
            const std::uint32_t most = bucket.most;
            if (most < least || std::int64_t(most) <= best) {
                continue;
            }
            for (std::int32_t link = bucket.head; link >= 0; link = links_[link].next) {
                const Link& in = links_[link];
                if (in.most < least || std::int64_t(in.most) <= best) {
                    break;
                }
                if (consider(in.box, in.number)) {
                    return found();
                }
                if (best == std::int64_t(most)) {
                    break;
                }
            }
        }
    }
    // The wide ones last, and only where one of them may give more than the cells gave: a
    // canvas's long paths, all of one batch, would otherwise be weighed by every query.
    if (wideMost_ >= std::int64_t(least) && wideMost_ > best) {
        for (const std::uint32_t index : wide_) {
            if (consider(placed_[index].box, placed_[index].number)) {
                break;
            }
        }
    }
    return found();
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
            for (std::int32_t link = buckets_[BucketOf(x, y)].head; link >= 0;
                 link = links_[link].next) {
                const Link& in = links_[link];
                if (Overlap(in.box, box)) {
                    found.push_back(in.placed);
                }
            }
        }
    }
    std::ranges::sort(found);
    found.erase(std::ranges::unique(found).begin(), found.end());
}

}  // namespace r47
