/*
 * Moves values, positions and headings by limited steps, and converts between headings, rotations
 * and directions. Apart from DegreesStepRatio, the scalar and angle steps end in one helper that
 * caps the move at the remaining offset; the smooth ones first derive their step from the
 * distance. Rotations can be read from shared tables once these are filled, and are computed
 * otherwise.
 */
#include "core/transf_utils.h"

#include <cmath>

#include "engine/render/camera.h"

namespace r47 {
namespace {

struct BakedRotations {
    List<Quaternion> x;
    List<Quaternion> y;
    List<Quaternion> z;
};

BakedRotations& Baked() { return AppState<BakedRotations>(); }

void Bake(List<Quaternion>& table, Vector3 axis) {
    while (table.Count() < TransfUtils::BakeCount) {
        table.Add(AngleAxis(static_cast<float>(table.Count()), axis));
    }
}

Quaternion LookUp(const List<Quaternion>& table, Vector3 axis, float degrees, bool fromCache) {
    // The angle is wrapped before rounding: -90 reads entry 270, and 359.7 rounds to 360, which is
    // why the table has 361 entries.
    return fromCache && !table.IsEmpty() ? table[RoundHalfEvenToInt(Repeat(degrees, 360))]
                                         : AngleAxis(degrees, axis);
}

// The cap prevents overshooting: from 10 with an offset of -3 and a step of 5 gives 7. A negative
// step would move away from the target.
float Advance(float from, float offset, float step) {
    return from + std::min(std::abs(offset), step) * (offset < 0 ? -1.0F : 1.0F);
}

// With a `standStep` of 2 at a `standDistance` of 10, a distance of 5 gives 1 and one of 20 gives
// 4. The minimum ratio lets the last stretch end instead of shrinking for ever. `standDistance`
// must not be 0.
float SmoothStepSize(float distance, float standStep, float standDistance, float minStepRatio) {
    return std::max(minStepRatio, std::abs(distance) / standDistance) * standStep;
}

}  // namespace

namespace TransfUtils {

float LinearStep(float from, float to, float step) { return Advance(from, to - from, step); }

float SmoothStep(float from, float to, float standStep, float standDistance, float minStepRatio) {
    return LinearStep(from, to, SmoothStepSize(to - from, standStep, standDistance, minStepRatio));
}

Vector3 Step(Vector3 from, Vector3 to, float step) {
    return glm::distance(from, to) < step ? to : from + Normalized(to - from) * step;
}

Vector3 StepSmoothly(Vector3 from, Vector3 to, float standStep, float standDistance,
                     float minStepRatio) {
    const float distance = glm::distance(from, to);
    return Step(from, to, SmoothStepSize(distance, standStep, standDistance, minStepRatio));
}

float AngleOffset(float from, float to) { return DeltaAngle(from, to); }

float AngleDistance(float from, float to) { return std::abs(AngleOffset(from, to)); }

float DegreesStep(float from, float to, float step) {
    // From 350 to 10 the offset is 20, so a step of 5 gives 355 and one of 30 gives 370.
    return Advance(from, AngleOffset(from, to), step);
}

float DegreesStepRatio(float from, float to, float ratio) {
    return from + AngleOffset(from, to) * ratio;
}

float DegreesStepSmoothly(float from, float to, float standStep, float standDistance,
                          float minStepRatio) {
    const float offset = AngleOffset(from, to);
    return Advance(from, offset, SmoothStepSize(offset, standStep, standDistance, minStepRatio));
}

float SimpleDistance(Vector3 a, Vector3 b) { return SimpleMagnitude(a - b); }

float SimpleMagnitude(Vector3 a) { return std::abs(a.x) + std::abs(a.y) + std::abs(a.z); }

// With x first, the angle is measured from +z towards +x; y is ignored.
float DirToAngle(Vector3 direction) { return std::atan2(direction.x, direction.z) * RadToDeg; }

Vector3 AngleToDir(float angle) { return ToQuaterY(angle, true) * Axis::Forward; }

float GetCurWorldScreenAngle(Vector3 normalDir) {
    const Handle<Camera> camera = Camera::Main();
    return DirToAngle(camera->WorldToScreenPoint(normalDir) -
                      camera->WorldToScreenPoint(Vector3(0)));
}

void LookAtDirection(const Handle<Node>& node, Vector3 direction) {
    node->LookAt(node->Position() + direction);
}

Matrix4 CreateOthoProjectionMatrix(Vector3 dir) {
    // The 0 leaves the fourth row and column as in the identity. For +y, (1, 2, 3) becomes (1, 0,
    // 3).
    const Vector4 normal(Normalized(dir), 0);
    return Matrix4(1) - glm::outerProduct(normal, normal);
}

void BakeQuaterX() { Bake(Baked().x, Axis::Right); }

void BakeQuaterY() { Bake(Baked().y, Axis::Up); }

void BakeQuaterZ() { Bake(Baked().z, Axis::Forward); }

void BakeAllQuaterion() {
    BakeQuaterX();
    BakeQuaterY();
    BakeQuaterZ();
}

Quaternion ToQuaterX(float degrees, bool fromCache) {
    return LookUp(Baked().x, Axis::Right, degrees, fromCache);
}

Quaternion ToQuaterY(float degrees, bool fromCache) {
    return LookUp(Baked().y, Axis::Up, degrees, fromCache);
}

Quaternion ToQuaterZ(float degrees, bool fromCache) {
    return LookUp(Baked().z, Axis::Forward, degrees, fromCache);
}

// From (0, 0, 0) to (10, 0, 0) with a height of 0.5, the control point is (5, 5, 0). `angle_`
// reads `bezierPos_`, so that must stay declared before it.
QuadraticBezierCurve::QuadraticBezierCurve(Vector3 from, Vector3 to, float height)
    : from_(from),
      to_(to),
      bezierPos_((from + to) * 0.5F + Axis::Up * (glm::distance(from, to) * height)),
      angle_(AngleBetween(to - from, bezierPos_ - from)) {}

Vector3 QuadraticBezierCurve::EvaluatePos(float t) const {
    const float rest = 1 - t;
    // At t = 0.5 the control point has half the weight, so the arc rises half as high as that
    // point lies.
    return rest * rest * from_ + 2 * rest * t * bezierPos_ + t * t * to_;
}

}  // namespace TransfUtils

Vector3 Vector3UniformSmoothExtension::UniformSmooth(Vector3 startMarker, Vector3 endMarker,
                                                     float totalTime, float wallTime) {
    // The test for 0 prevents a division by zero when both times are 0.
    if (totalTime < wallTime || totalTime == 0) {
        return endMarker;
    }
    return startMarker + (endMarker - startMarker) / totalTime * wallTime;
}

}  // namespace r47
