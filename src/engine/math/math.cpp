/*
 * Does the arithmetic behind the engine's vectors, rotations, colours and rectangles, and reads
 * them from text. Angles come in and go out in degrees and are radians only around the
 * trigonometric calls. The rotation functions lean on Normalized, whose zero result marks an axis
 * without a direction. The text forms built of plain numbers pass through Components, which
 * settles how many there are before one is indexed.
 */
#include "engine/math/math.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace r47 {
namespace {

constexpr float Tiny = 1e-5F;

// From 0 to 10 with a step of 3 gives 3, and from 8 gives 10 itself, without overshooting. The
// test for 0 matters for a negative maxStep, where equal points would otherwise divide by zero.
template <class V>
V StepTowards(V from, V to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

// Callers such as LookRotation compare the result with zero to notice a vector without a
// direction.
template <class V>
V Direction(V vector) {
    const float length = glm::length(vector);
    return length > Tiny ? vector / length : V(0);
}

// Each caller passes the counts that it can index; another count throws, zero numbers included.
List<float> Components(std::string_view text, const List<int>& allowedCounts) {
    List<float> numbers = ParseFloats(text);
    if (!allowedCounts.Contains(numbers.Count())) {
        throw FormatError(
            Format("\"{0}\" should be {1} numbers", text, Join(" or ", allowedCounts)));
    }
    return numbers;
}

}  // namespace

// Works downwards too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// Rounding down makes negative values wrap upwards: -90 with a length of 360 gives -90 + 360 =
// 270. The clamp takes off what rounding may add at either end. A length that is not positive
// gives 0.
float Repeat(float value, float length) {
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

// From 10 to 350 the turn is 340, which becomes -20. Exactly half a turn stays 180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The tolerance grows with the larger number, so nothing but 0 itself is close to 0.
bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6F * std::max(std::abs(a), std::abs(b));
}

float MoveTowards(float from, float to, float maxStep) { return StepTowards(from, to, maxStep); }

Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

Vector2 Normalized(Vector2 vector) { return Direction(vector); }

Vector3 Normalized(Vector3 vector) { return Direction(vector); }

// Both arguments grow with the two lengths, so neither vector needs to be normalized. Unlike an
// arc cosine this stays exact near 0 and 180.
float AngleBetween(Vector3 a, Vector3 b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * RadToDeg;
}

// The rightmost factor acts first. ToEuler takes apart this very order, so the two must change
// together.
Quaternion FromEuler(Vector3 angles) {
    return AngleAxis(angles.y, Axis::Up) * AngleAxis(angles.x, Axis::Right) *
           AngleAxis(angles.z, Axis::Forward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // The z column is (cos x * sin y, -sin x, cos x * cos y), so this is the cosine of x. It is
    // not negative, which keeps x between -90 and 90 before the wrap.
    const float level = std::hypot(m[2].x, m[2].z);
    Vector3 angles(std::atan2(-m[2].y, level), 0, 0);
    // Nearer to 0 than this, the arguments of the two calls below are mostly rounding error.
    if (level > 1e-4F) {
        angles.y = std::atan2(m[2].x, m[2].z);
        angles.z = std::atan2(m[0].y, m[1].y);
    } else {
        // Looking straight up or down, y and z turn about one axis.
        angles.y = std::atan2(-m[0].z, m[0].x);
    }
    const auto wrap = [](float radians) {
        // Without the cut a rounding error just below 0 would come out as almost 360.
        return std::abs(radians) < 1e-6F ? 0 : Repeat(radians * RadToDeg, 360);
    };
    return {wrap(angles.x), wrap(angles.y), wrap(angles.z)};
}

Quaternion AngleAxis(float angle, Vector3 axis) {
    const Vector3 direction = Normalized(axis);
    return direction == Vector3(0) ? Quaternion() : glm::angleAxis(angle * DegToRad, direction);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0)) {
        return {};
    }
    Vector3 x = Normalized(glm::cross(up, z));
    if (x == Vector3(0)) {
        // `up` is parallel to z or zero. What remains of a helper axis at right angles to z serves
        // as x; the helper is Right unless z nearly is that axis itself.
        x = Normalized(glm::cross(z, glm::cross(std::abs(z.x) < 0.9F ? Axis::Right : Axis::Up, z)));
    }
    // The y axis is computed anew, so `up` need not be at right angles to `forward`.
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Scaling the columns of the turn equals multiplying by a scale matrix on the right, so the
    // scale acts first.
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return {Vector4(turn[0] * scale.x, 0), Vector4(turn[1] * scale.y, 0),
            Vector4(turn[2] * scale.z, 0), Vector4(position, 1)};
}

Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) { return matrix * Vector4(point, 1); }

std::optional<Color> Color::TryParse(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> Names[] = {
        {"black", "#000"}, {"blue", "#00F"},      {"brown", "#A52A2A"},  {"clear", "#0000"},
        {"cyan", "#0FF"},  {"gray", "#808080"},   {"green", "#008000"},  {"grey", "#808080"},
        {"lime", "#0F0"},  {"orange", "#FFA500"}, {"purple", "#800080"}, {"magenta", "#F0F"},
        {"red", "#F00"},   {"white", "#FFF"},     {"yellow", "#FF0"},
    };
    if (!text.starts_with('#')) {
        for (const auto& [name, code] : Names) {
            if (EqualsIgnoreCase(name, text)) {
                // The codes in the table begin with #, so this goes one level deep and no further.
                return TryParse(code);
            }
        }
        return std::nullopt;
    }
    const std::string digits = ToUpper(text.substr(1));
    const std::size_t size = digits.size();
    // stoi would also take signs and spaces, so the digits are checked before it sees them.
    if ((size != 3 && size != 4 && size != 6 && size != 8) ||
        digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    const std::size_t width = size > 4 ? 2 : 1;
    const auto channel = [&](std::size_t index) {
        // Only alpha can lie past the end, with three or six digits, and is then opaque.
        if (index * width >= size) {
            return 255;
        }
        // Times 17 doubles a single digit: 8 becomes 136, which is 88 in hexadecimal.
        return std::stoi(digits.substr(index * width, width), nullptr, 16) * (width == 1 ? 17 : 1);
    };
    return FromBytes(channel(0), channel(1), channel(2), channel(3));
}

std::uint32_t Color::Packed() const {
    const auto byte = [](float value) {
        // Rounds to the nearest byte, so 0.5 gives 128. The comparison sends NaN to 0 as well as
        // negative values.
        return value > 0 ? static_cast<std::uint32_t>(std::min(value, 1.0F) * 255 + 0.5F) : 0;
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

// Swapping the bytes puts red first in the digits: opaque blue is packed as FFFF0000 and written
// as #0000FFFF.
std::string Color::ToString() const { return Format("#{0:X8}", __builtin_bswap32(Packed())); }

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // The outer max keeps the size from going negative. For 0 to 10 and 20 to 30 both corners are
    // at 20, so the width is 0 and Overlaps says no.
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

// Insets larger than the rectangle give a negative size, which IsEmpty counts as empty.
Rect Insets::Shrink(const Rect& rect) const {
    return {rect.x + left, rect.y + bottom, rect.width - left - right, rect.height - top - bottom};
}

std::optional<float> Ray::HitPlane(Vector3 point, Vector3 normal) const {
    const float approach = glm::dot(direction, normal);
    if (std::abs(approach) < 1e-9F) {
        return std::nullopt;
    }
    // Counted in lengths of `direction`, as PointAt expects: 10 away with a direction of length 2
    // gives 5.
    const float distance = glm::dot(point - origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

List<float> ParseFloats(std::string_view text) {
    return SplitNonEmpty(text, ' ').Select(ParseFloat);
}

Vector2 TextForm<Vector2>::Parse(std::string_view text) {
    const List<float> n = Components(text, {1, 2});
    return {n[0], n.Last()};
}

Vector3 TextForm<Vector3>::Parse(std::string_view text) {
    const List<float> n = Components(text, {1, 2, 3});
    return n.Count() == 1 ? Vector3(n[0]) : Vector3(n[0], n[1], n.GetOr(2));
}

Vector4 TextForm<Vector4>::Parse(std::string_view text) {
    const List<float> n = Components(text, {1, 4});
    return n.Count() == 1 ? Vector4(n[0]) : Vector4(n[0], n[1], n[2], n[3]);
}

Vector2Int TextForm<Vector2Int>::Parse(std::string_view text) {
    const Vector2 real = TextForm<Vector2>::Parse(text);
    return {ToInt(real.x), ToInt(real.y)};
}

Quaternion TextForm<Quaternion>::Parse(std::string_view text) {
    const List<float> n = Components(text, {1, 3});
    return FromEuler(n.Count() == 1 ? Vector3(0, 0, n[0]) : Vector3(n[0], n[1], n[2]));
}

Color TextForm<Color>::Parse(std::string_view text) {
    const std::optional<Color> color = Color::TryParse(text);
    if (!color) {
        throw FormatError(Format("\"{0}\" is no colour", text));
    }
    return *color;
}

Rect TextForm<Rect>::Parse(std::string_view text) {
    const List<float> n = Components(text, {4});
    return {n[0], n[1], n[2], n[3]};
}

Insets TextForm<Insets>::Parse(std::string_view text) {
    const List<float> n = Components(text, {1, 2, 4});
    // The remainders repeat a short list: "4 8" gives top 4, right 8, bottom 4 and left 8.
    return {n[0], n[1 % n.Count()], n[2 % n.Count()], n[3 % n.Count()]};
}

}  // namespace r47
