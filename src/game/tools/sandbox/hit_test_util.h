// Soft hit tests in the plane: how far a circular target lies inside a circle, a sector or a
// band, from 0 (wholly outside) to 1 (wholly inside), with the vector functions that they use. The
// hit-test scene shows the three degrees beside its shapes.
#pragma once

#include "engine/math/math.h"

namespace r47::HitTestUtil {

inline constexpr float Rad2Deg = 57.29578F;
// This value, not the float nearest to pi / 180.
inline constexpr float Deg2Rad = 0.01745329F;

float Dot(Vector2 lhs, Vector2 rhs);
float Magnitude(Vector2 v);
float Distance(Vector2 a, Vector2 b);
// A zero vector gives components that are no numbers.
Vector2 Normalize(Vector2 v);
// Unsigned, in degrees, 0 to 180.
float Angle(Vector2 from, Vector2 to);
// 0 when a equals b; otherwise clamped to 0..1.
float InverseLerp(float a, float b, float value);
float Lerp(float a, float b, float t);
// From the point to the line through `rayPos` along `dir`.
float DisPoint2Ray(Vector2 targetPos, Vector2 rayPos, Vector2 dir);

float Circle(Vector2 targetPos, float targetRadius, Vector2 circlePos, float circleRadius);
// The sector's radius is the length of `dir`, its full opening `angle` degrees about `dir`.
float Sector(Vector2 targetPos, float targetRadius, Vector2 sectorPos, Vector2 dir, float angle);
// The band runs from `rayPos` along `rayDir` as far as its length, `width` to either side.
float Ray(Vector2 targetPos, float targetRadius, Vector2 rayPos, Vector2 rayDir, float width);

}  // namespace r47::HitTestUtil
