/*
 * Grades how far a round target lies in a shape. Each test maps a distance or an angle through
 * InverseLerp, over a span as wide as the target, and subtracts the result from 1. Sector and Ray
 * multiply two such degrees, so a target wholly outside by either measure gets 0.
 */
#include "game/tools/sandbox/hit_test_util.h"

#include <algorithm>
#include <cmath>

namespace r47::HitTestUtil {

float Dot(Vector2 lhs, Vector2 rhs) {
    // Summed in double and rounded to float once, at the end.
    return static_cast<float>(static_cast<double>(lhs.x) * rhs.x +
                              static_cast<double>(lhs.y) * rhs.y);
}

float Magnitude(Vector2 v) {
    const auto sum =
        static_cast<float>(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    return std::sqrt(sum);
}

float Distance(Vector2 a, Vector2 b) { return Magnitude(a - b); }

Vector2 Normalize(Vector2 v) { return v / Magnitude(v); }

float Angle(Vector2 from, Vector2 to) {
    const float cosine = Dot(Normalize(from), Normalize(to));
    if (std::isnan(cosine)) {
        return cosine;
    }
    // Rounding can lift the cosine of parallel vectors just above 1, where acos gives no number.
    return std::acos(std::clamp(cosine, -1.0F, 1.0F)) * Rad2Deg;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0;
    }
    const auto t =
        static_cast<float>((static_cast<double>(value) - a) / (static_cast<double>(b) - a));
    return std::clamp(t, 0.0F, 1.0F);
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0F, 1.0F); }

// The sine is the same at 30 and 150 degrees, so this cannot tell ahead from behind.
float DisPoint2Ray(Vector2 targetPos, Vector2 rayPos, Vector2 dir) {
    return std::sin(Angle(targetPos - rayPos, dir) * Deg2Rad) * Magnitude(targetPos - rayPos);
}

// With a target of radius 1 and a circle of 5, distance 4 gives 1, 5 gives 0.5 and 6 gives 0.
float Circle(Vector2 targetPos, float targetRadius, Vector2 circlePos, float circleRadius) {
    return 1 - InverseLerp(circleRadius - targetRadius, circleRadius + targetRadius,
                           Distance(targetPos, circlePos));
}

float Sector(Vector2 targetPos, float targetRadius, Vector2 sectorPos, Vector2 dir, float angle) {
    const float distance = Distance(targetPos, sectorPos);
    float angular = 1;
    // A nearer target covers the sector's tip, so its direction does not count; asin would also
    // get more than 1.
    if (distance >= targetRadius) {
        // Half the angle the target fills, seen from the tip: radius 1 at distance 2 gives 30
        // degrees.
        const float half = std::asin(targetRadius / distance) * Rad2Deg;
        const float a = Angle(targetPos - sectorPos, dir);
        angular = 1 - InverseLerp(angle / 2 - half, angle / 2 + half, a);
    }
    return angular * Circle(targetPos, targetRadius, sectorPos, Magnitude(dir));
}

float Ray(Vector2 targetPos, float targetRadius, Vector2 rayPos, Vector2 rayDir, float width) {
    const float side = 1 - InverseLerp(width - targetRadius, width + targetRadius,
                                       DisPoint2Ray(targetPos, rayPos, rayDir));
    // Cuts off targets whose centre is level with the start or behind it.
    const float reach = Dot(rayDir, targetPos - rayPos) > 0
                            ? Circle(targetPos, targetRadius, rayPos, Magnitude(rayDir))
                            : 0;
    return side * reach;
}

}  // namespace r47::HitTestUtil
