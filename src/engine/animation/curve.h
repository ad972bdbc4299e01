// A curve maps one number to another through key frames.
#pragma once

#include "engine/animation/ease.h"
#include "engine/math/math.h"

namespace r47 {

// A template writes one in any of these ways:
//
//     "0 0, 0.6 1.2, 1 1"          keys of time and value, joined smoothly
//     "linear 0 0, 0.2 1, 1 0"     joined by straight lines
//     "0 0 0 3, 1 1 0 0"           each with its slopes, in and out
//     "OutBack"                    an easing, from 0 0 to 1 1
//     "2"                          a constant
class Curve {
public:
    struct Key {
        bool operator==(const Key&) const = default;

        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    Curve() = default;
    explicit Curve(List<Key> keys);
    Curve(Ease ease);

    // These take (time, value) points. A smooth curve never overshoots its points.
    static Curve Linear(const List<Vector2>& points);
    static Curve Smooth(const List<Vector2>& points);
    static Curve Constant(float value) { return Linear({{0, value}}); }

    // Holds the first and last values outside its keys; 0 without any.
    float Evaluate(float time) const;

    // Ordered by time.
    const List<Key>& Keys() const { return keys_; }
    void AddKey(Key key);
    bool IsEmpty() const { return keys_.IsEmpty(); }
    float EndTime() const { return IsEmpty() ? 0 : keys_.Last().time; }

    bool operator==(const Curve&) const = default;

private:
    List<Key> keys_;
    // Shapes the span between the two keys in place of their slopes.
    std::optional<Ease> ease_;
};

R47_TEXT_FORM(Curve);

}  // namespace r47
