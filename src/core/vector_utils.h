// Shuffles of a vector's components, and copies with one component replaced.
#pragma once

#include "engine/math/math.h"

namespace r47::VectorUtils {

// xx to zz give a Vector2, and xxx to zzz a Vector3: `xz(position)`.
// clang-format off
#define R47_SHUFFLES(a, b)                                                \
    inline Vector2 a##b(Vector3 v) { return {v.a, v.b}; }                 \
    inline Vector3 a##b##x(Vector3 v) { return {v.a, v.b, v.x}; }         \
    inline Vector3 a##b##y(Vector3 v) { return {v.a, v.b, v.y}; }         \
    inline Vector3 a##b##z(Vector3 v) { return {v.a, v.b, v.z}; }

R47_SHUFFLES(x, x) R47_SHUFFLES(x, y) R47_SHUFFLES(x, z)
R47_SHUFFLES(y, x) R47_SHUFFLES(y, y) R47_SHUFFLES(y, z)
R47_SHUFFLES(z, x) R47_SHUFFLES(z, y) R47_SHUFFLES(z, z)
#undef R47_SHUFFLES

inline Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
inline Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }
inline Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
inline Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
inline Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
// clang-format on

}  // namespace r47::VectorUtils
