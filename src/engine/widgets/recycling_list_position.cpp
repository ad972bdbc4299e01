// Where the list stands. Nothing is known of the rows out of view, so they are taken to be as long
// as the shown ones are on average.
#include "engine/widgets/recycling_list.h"

namespace r47 {
namespace {

// Differences below this are the rounding of positions.
constexpr float Tolerance = 0.01F;

}  // namespace

float RecyclingList::RoomAfter(const Handle<ListRow>& row) const {
    const int through = row->Index() - first_ + 1;
    const float length =
        rows_.GetRange(0, through).Sum([&](const Handle<ListRow>& shown) { return StepOf(shown); });
    return ViewLength() - (start_ + length - gap);
}

void RecyclingList::MoveContent(int, float distance) {
    start_ += distance * Sign();
    Sync();
}

float RecyclingList::Overshoot(int axis) { return Scrolls(axis) ? Excess() * Sign() : 0; }

float RecyclingList::Position(int axis) {
    const double hidden = Scrolls(axis) ? HiddenLength() : 0;
    float part = 0;
    if (hidden > Tolerance) {
        const double passed = static_cast<double>(first_) * MeanStep() + PaddingBefore() - start_;
        part = static_cast<float>(passed / hidden);
    }
    return axis == 0 ? part : 1 - part;
}

void RecyclingList::SetPosition(int axis, float position) {
    if (!Scrolls(axis)) {
        return;
    }
    const float part = axis == 0 ? position : 1 - position;
    if (part >= 1) {
        return ScrollToEnd();
    }
    const double passed = part * HiddenLength() - PaddingBefore();
    const int index = std::max(FloorToInt(passed / MeanStep()), 0);
    Restart({index, static_cast<float>(static_cast<double>(index) * MeanStep() - passed)});
}

float RecyclingList::VisiblePart(int) {
    const double hidden = HiddenLength();
    return hidden > Tolerance ? static_cast<float>(ViewLength() / (ViewLength() + hidden)) : 1;
}

float RecyclingList::StepOf(const Handle<ListRow>& row) const {
    // Never nothing, or no number of rows would cover the view.
    return std::max((row ? row->node()->Size()[Axis()] : 0) + gap, 1.0F);
}

float RecyclingList::MeanStep() const {
    return rows_.IsEmpty() ? 1 : (NextStart() - start_) / rows_.Count();
}

double RecyclingList::HiddenLength() const {
    const double length = static_cast<double>(count_) * MeanStep() - gap;
    return std::max(length + PaddingBefore() + PaddingAfter() - ViewLength(), 0.0);
}

float RecyclingList::NextStart() const {
    return start_ + rows_.Sum([&](const Handle<ListRow>& row) { return StepOf(row); });
}

std::optional<float> RecyclingList::RoomAtStart() const {
    return first_ == 0 ? std::optional(start_ - PaddingBefore()) : std::nullopt;
}

std::optional<float> RecyclingList::RoomAtEnd() const {
    if (!IsLastRowShown()) {
        return std::nullopt;
    }
    return ViewLength() - PaddingAfter() - (NextStart() - gap);
}

// How far the rows lie past their place, counted along the list. A short list rests at its start.
float RecyclingList::Excess() const {
    const std::optional<float> start = RoomAtStart();
    const std::optional<float> end = RoomAtEnd();
    float excess = 0;
    if (start && (*start > 0 || (end && *start + *end > 0))) {
        excess = *start;
    } else if (end && *end > 0) {
        excess = -*end;
    }
    return std::abs(excess) < Tolerance ? 0 : excess;
}

}  // namespace r47
