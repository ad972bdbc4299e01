// The arithmetic of turning and moving things step by step, mostly on the battle's ground plane.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

namespace TransfUtils {

// No step overshoots. A smooth one is `standStep` at `standDistance` from the target and grows and
// shrinks with the distance, but is never less than `minStepRatio` of that.
float LinearStep(float from, float to, float step);
float SmoothStep(float from, float to, float standStep, float standDistance,
                 float minStepRatio = 0.01F);
Vector3 Step(Vector3 from, Vector3 to, float step);
Vector3 StepSmoothly(Vector3 from, Vector3 to, float standStep, float standDistance,
                     float minStepRatio = 0.1F);

// The shortest turn: above -180 and up to 180.
float AngleOffset(float from, float to);
float AngleDistance(float from, float to);

// These turn the shortest way, and do not wrap their result.
float DegreesStep(float from, float to, float step);
float DegreesStepRatio(float from, float to, float ratio);
float DegreesStepSmoothly(float from, float to, float standStep, float standDistance,
                          float minStepRatio = 0.01F);

// Sums of the components' sizes, where a true length is not needed.
float SimpleDistance(Vector3 a, Vector3 b);
float SimpleMagnitude(Vector3 a);

// A heading is 0 along +z and 90 along +x.
float DirToAngle(Vector3 direction);
Vector3 AngleToDir(float angle);
// The heading of a direction after the main camera has taken it to the screen.
float GetCurWorldScreenAngle(Vector3 normalDir);

void LookAtDirection(const Handle<Node>& node, Vector3 direction);

// Projects onto the plane through the origin that is square to `dir`.
Matrix4 CreateOthoProjectionMatrix(Vector3 dir);

// Tables of the rotations by whole degrees, 0 and 360 included; they are filled at start-up.
constexpr int BakeCount = 361;
void BakeQuaterX();
void BakeQuaterY();
void BakeQuaterZ();
void BakeAllQuaterion();

// From the table, and so to the nearest degree, if that is asked for and it is filled; else exact.
Quaternion ToQuaterX(float degrees, bool fromCache);
Quaternion ToQuaterY(float degrees, bool fromCache);
Quaternion ToQuaterZ(float degrees, bool fromCache);

// The arc of a projectile.
class QuadraticBezierCurve {
public:
    // The control point lies above the middle by `height` times the distance.
    QuadraticBezierCurve(Vector3 from, Vector3 to, float height);

    Vector3 EvaluatePos(float t) const;
    // The tilt: nose up at 0, and as far down at 1.
    float EvaluateAngle(float t) const { return Lerp(-angle_, angle_, t); }

private:
    Vector3 from_;
    Vector3 to_;
    Vector3 bezierPos_;
    float angle_;
};

}  // namespace TransfUtils

namespace Vector3UniformSmoothExtension {

// Where a march of `totalTime` is after `wallTime`; it stays at its end.
Vector3 UniformSmooth(Vector3 startMarker, Vector3 endMarker, float totalTime, float wallTime);

}  // namespace Vector3UniformSmoothExtension
}  // namespace r47
