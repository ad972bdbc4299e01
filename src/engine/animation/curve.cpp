/*
 * Evaluates a number over time from sorted keys, by a cubic through their values and slopes or by
 * one easing. Linear derives slopes from plain points, and Smooth starts from its result and evens
 * them out. Parse chooses between these by the shape of the text.
 */
#include "engine/animation/curve.h"

#include <algorithm>

namespace r47 {
namespace {

constexpr std::string_view LinearPrefix = "linear ";

// A cubic Hermite span, with t from 0 to 1. Slopes are per unit of time, hence the factor `span`.
// When both slopes equal the rise divided by the span, this becomes a straight line, which Linear
// relies on.
float Hermite(const Curve::Key& from, const Curve::Key& to, float t) {
    const float span = to.time - from.time;
    const float rest = 1 - t;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outSlope * rest - to.inSlope * t);
}

}  // namespace

Curve::Curve(List<Key> keys) : keys_(std::move(keys)) {
    keys_.SortBy([](const Key& key) { return key.time; });
}

Curve::Curve(Ease ease) : keys_{{0, 0}, {1, 1}}, ease_(ease) {}

Curve Curve::Linear(const List<Vector2>& points) {
    Curve curve(points.Select([](Vector2 point) { return Key{point.x, point.y}; }));
    for (int i = 1; i < curve.keys_.Count(); ++i) {
        Key& from = curve.keys_[i - 1];
        Key& to = curve.keys_[i];
        // Two points at the same time make a jump, with no slope to compute between them.
        if (to.time > from.time) {
            from.outSlope = to.inSlope = (to.value - from.value) / (to.time - from.time);
        }
    }
    return curve;
}

Curve Curve::Smooth(const List<Vector2>& points) {
    Curve curve = Linear(points);
    for (Key& key : curve.keys_) {
        // The harmonic mean of the two slopes keeps each span monotonic.
        const float product = key.inSlope * key.outSlope;
        // Slopes 1 and 3 give 2 * 3 / 4 = 1.5. At a peak or dip the product is negative and the
        // slope 0. The outermost keys have 0 on their open side, so the curve starts and ends
        // flat.
        key.inSlope = key.outSlope = product > 0 ? 2 * product / (key.inSlope + key.outSlope) : 0;
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (IsEmpty()) {
        return 0;
    }
    const std::span<const Key> keys = keys_.Span();
    const auto to = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (to == keys.begin()) {
        return to->value;
    }
    const Key& from = *(to - 1);
    if (to == keys.end()) {
        return from.value;
    }
    // `to` is strictly later than `time` and `from` is not, so this never divides by zero.
    const float t = (time - from.time) / (to->time - from.time);
    return ease_ ? Eased(*ease_, t) : Hermite(from, *to, t);
}

void Curve::AddKey(Key key) {
    // Building the curve anew sorts the key into place, and also drops an easing.
    keys_.Add(key);
    *this = Curve(keys_);
}

Curve TextForm<Curve>::Parse(std::string_view text) {
    if (const std::optional<Ease> ease = TryParseEnum<Ease>(text, true)) {
        return *ease;
    }
    // A lone number must be caught here, because the loop below accepts only two or four.
    if (const std::optional<float> constant = TryParseFloat(text)) {
        return Curve::Constant(*constant);
    }
    const bool linear = text.starts_with(LinearPrefix);
    List<Vector2> points;
    List<Curve::Key> keys;
    for (const std::string& key :
         SplitNonEmpty(text.substr(linear ? LinearPrefix.size() : 0), ',')) {
        const List<float> numbers = ParseFloats(key);
        // Points and keys with slopes cannot be mixed in one text, and the prefix allows points
        // only.
        if (numbers.Count() == 2 && keys.IsEmpty()) {
            points.Add({numbers[0], numbers[1]});
        } else if (numbers.Count() == 4 && points.IsEmpty() && !linear) {
            keys.Add({numbers[0], numbers[1], numbers[2], numbers[3]});
        } else {
            throw FormatError(Format("\"{0}\" is not a curve", text));
        }
    }
    if (!keys.IsEmpty()) {
        return Curve(std::move(keys));
    }
    return linear ? Curve::Linear(points) : Curve::Smooth(points);
}

}  // namespace r47
