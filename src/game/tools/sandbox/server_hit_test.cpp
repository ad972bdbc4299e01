/*
 * Each frame ServerHitTest takes its markers into its own node's plane, writes the three test
 * results as text and then lays the optional shapes over the same places. Measure and Draw both
 * read the markers afresh, so a marker dragged while the scene runs shows at once in text and
 * picture. The other components stand alone: they read world positions in Update and write their
 * result to a node or to the log.
 */
#include "game/tools/sandbox/server_hit_test.h"

#include "core/transf_utils.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "game/tools/sandbox/hit_test_util.h"

namespace r47 {

R47_COMPONENT(ServerHitTest, Component,
              Fields(targetPos, circlePos, sectorPos, sectorPosEnd, rayPos, rayPosEnd, circleTest,
                     sectorTest, rayTest),
              Optional(targetRadius, circleRadius, sectorAngle, rayWidth, targetShape, circleShape,
                       sectorShape, rayShape));
R47_COMPONENT(AngleTest, Component, Fields(origin, target), Optional(Avator));
R47_COMPONENT(BezierCurveTest, Component, Fields(fromPos, toPos, target, rotationTarget),
              Optional(Arrowheight));
R47_COMPONENT(DebugRot, Component);
R47_COMPONENT(CamCtr, Component, Optional(aim));

namespace {

// A bar from `from` to `to`, `width` across, in its parent's space.
void Lay(const Handle<Node>& bar, Vector2 from, Vector2 to, float width) {
    // The bar is centred on the midpoint with its length on its own x axis, then turned about z.
    // From (0, 0) to (30, 40) it stands at (15, 20), is 50 long and is turned about 53 degrees.
    const Vector2 along = to - from;
    bar->SetLocalPosition(Vector3((from + to) / 2.0F, 0));
    bar->SetSize({glm::length(along), width});
    bar->SetLocalEulerAngles({0, 0, std::atan2(along.y, along.x) * HitTestUtil::Rad2Deg});
}

Vector2 Turned(Vector2 v, float degrees) {
    const float radians = degrees * HitTestUtil::Deg2Rad;
    return {v.x * std::cos(radians) - v.y * std::sin(radians),
            v.x * std::sin(radians) + v.y * std::cos(radians)};
}

}  // namespace

void ServerHitTest::Update() {
    Measure();
    Draw();
}

Vector2 ServerHitTest::Flat(const Handle<Node>& at) const {
    // Going through the node's inverse transform keeps distances in the units of the radii even
    // when the node is scaled; z is dropped.
    return Vector2(node()->InverseTransformPoint(at->Position()));
}

void ServerHitTest::Draw() {
    const auto local = [this](const Handle<Node>& at) { return Flat(at); };
    if (targetShape) {
        targetShape->SetLocalPosition(Vector3(local(targetPos), 0));
        targetShape->SetSize(Vector2(targetRadius * 2));
    }
    if (circleShape) {
        circleShape->SetLocalPosition(Vector3(local(circlePos), 0));
        circleShape->SetSize(Vector2(circleRadius * 2));
    }
    const Vector2 apex = local(sectorPos);
    const Vector2 middle = local(sectorPosEnd) - apex;
    // The middle line comes first, then the two edges: a sectorAngle of 60 gives 0, 30 and -30
    // degrees. With fewer than three bars the later lines are left out.
    const float edges[] = {0, sectorAngle / 2, -sectorAngle / 2};
    for (int i = 0; i < sectorShape.Count() && i < 3; ++i) {
        Lay(sectorShape[i], apex, apex + Turned(middle, edges[i]), 3);
    }
    if (rayShape) {
        // rayWidth reaches to either side of the middle line, so the drawn band is twice as wide.
        Lay(rayShape, local(rayPos), local(rayPosEnd), rayWidth * 2);
    }
}

void ServerHitTest::Measure() {
    const Vector2 target = Flat(targetPos);
    circleTest->SetText(Format(
        "circle:{0}", HitTestUtil::Circle(target, targetRadius, Flat(circlePos), circleRadius)));
    // The direction is not normalised: it keeps the distance between the two markers as its
    // length.
    sectorDir = Flat(sectorPosEnd) - Flat(sectorPos);
    sectorTest->SetText(
        Format("sector:{0}",
               HitTestUtil::Sector(target, targetRadius, Flat(sectorPos), sectorDir, sectorAngle)));
    rayDir = Flat(rayPosEnd) - Flat(rayPos);
    rayTest->SetText(
        Format("ray:{0}", HitTestUtil::Ray(target, targetRadius, Flat(rayPos), rayDir, rayWidth)));
}

void AngleTest::Update() {
    const Vector3 from = origin->Position();
    const Vector3 to = target->Position();
    // The result lies between -180 and 180 degrees; a target one unit right of and one above the
    // origin gives 45.
    angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578F;
    node()->name = Format("AngleTest {0}", angle);
    if (Avator) {
        Avator->SetRotation(FromEuler({0, 0, angle}));
    }
}

void BezierCurveTest::Update() {
    // The remainder is taken in double before narrowing, so t stays fine-grained as the clock
    // grows; at 12.25 seconds it is 0.25.
    const float t = static_cast<float>(std::fmod(Time::Now(), 1.0));
    const TransfUtils::QuadraticBezierCurve arc(fromPos->Position(), toPos->Position(),
                                                Arrowheight);
    target->SetPosition(arc.EvaluatePos(t));
    rotationTarget->SetLocalRotation(TransfUtils::ToQuaterY(arc.EvaluateAngle(t), true));
}

void DebugRot::Update() {
    const Vector3 at = node()->Position();
    Log::Info(Format("({0}, {1}, {2})", at.x, at.y, at.z));
}

}  // namespace r47
