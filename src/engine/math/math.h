// Vectors, rotations and matrices. Space is left-handed: x points right, y up, and z away from the
// viewer. Angles are in degrees.
#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "base/base.h"

namespace r47 {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

constexpr float Pi = 3.14159265358979F;
constexpr float DegToRad = Pi / 180;
constexpr float RadToDeg = 180 / Pi;

namespace Axis {

inline const Vector3 Right{1, 0, 0};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Forward{0, 0, 1};

}  // namespace Axis

template <class T>
T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t) {
    return from + (to - from) * t;
}

template <class T>
T Lerp(const T& from, const std::type_identity_t<T>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
// Wraps into 0 to `length`.
float Repeat(float value, float length);
// The shortest turn from one angle to another, from -180 to 180.
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);

float MoveTowards(float from, float to, float maxStep);
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);

// Unlike glm::normalize these give zero for a vector that is too short to have a direction.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);

// From 0 to 180.
float AngleBetween(Vector3 a, Vector3 b);

// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 angles);
// Each angle from 0 to 360.
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float angle, Vector3 axis);
// Turns the z axis to `forward`; no turn for a zero vector.
Quaternion LookRotation(Vector3 forward, Vector3 up = Axis::Up);
Quaternion Slerp(Quaternion from, Quaternion to, float t);

// Scales, then turns, then moves.
Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point);

// Components from 0 to 1, not premultiplied.
struct Color {
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common name such as "red".
    static std::optional<Color> TryParse(std::string_view text);
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0F, g / 255.0F, b / 255.0F, a / 255.0F};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Red in the lowest byte.
    std::uint32_t Packed() const;
    // "#RRGGBBAA"
    std::string ToString() const;

    bool operator==(const Color&) const = default;
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }

    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

namespace Colors {

constexpr Color White{1, 1, 1};
constexpr Color Black{0, 0, 0};
constexpr Color Clear{0, 0, 0, 0};
constexpr Color Gray{0.5F, 0.5F, 0.5F};
constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};
constexpr Color Blue{0, 0, 1};
constexpr Color Yellow{1, 0.92F, 0.016F};

}  // namespace Colors

// (x, y) is the lower left corner.
struct Rect {
    static Rect FromCorners(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }

    // The lower and left edges count as inside.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;

    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Distances inwards from the four edges. A template writes "all", "vertical horizontal" or
// "top right bottom left".
struct Insets {
    Vector2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const;

    bool operator==(const Insets&) const = default;

    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
};

struct Ray {
    Vector3 PointAt(float distance) const { return origin + direction * distance; }
    // How far along the ray the plane lies; nothing when it is parallel or behind.
    std::optional<float> HitPlane(Vector3 point, Vector3 normal) const;

    Vector3 origin;
    Vector3 direction = Axis::Forward;
};

template <>
struct KeyHash<Vector2Int> {
    std::size_t operator()(Vector2Int key) const { return key.x * std::size_t{1000003} + key.y; }
};

// The numbers of a text such as "12 0.5 -3".
List<float> ParseFloats(std::string_view text);

// A vector is written as its components, or as one number for all; a Vector3 may leave out z, and a
// rotation is its three angles, or the one about z.
#define R47_TEXT_FORM(Type)                       \
    template <>                                   \
    struct TextForm<Type> {                       \
        static Type Parse(std::string_view text); \
    }

R47_TEXT_FORM(Vector2);
R47_TEXT_FORM(Vector3);
R47_TEXT_FORM(Vector4);
R47_TEXT_FORM(Vector2Int);
R47_TEXT_FORM(Quaternion);
R47_TEXT_FORM(Color);
R47_TEXT_FORM(Rect);
R47_TEXT_FORM(Insets);

}  // namespace r47
