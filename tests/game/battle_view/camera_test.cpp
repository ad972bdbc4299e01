#include "game/battle/view/camera_effects.h"
#include "tests/support/test.h"

namespace r47::battle {
namespace {

TEST(BattleCamera, TheZoomFollowsTheBoxsSpanFromItsLeastToFull) {
    for (const auto& [span, maxSpan, offset, zoom] : List<std::tuple<float, float, float, float>>{
             {100, 100, 0, 1},    // the whole map
             {0, 100, 0, 0.2F},   // bunched at the centre
             {50, 100, 0, 0.6F},  // half way
             {300, 100, 0, 1},    // beyond the map
             {0, 100, 0.5F, 0},   // a focus never zooms below the near preset
             {50, 0, 0, 1},       // a map of no size frames all, instead of dividing by nought
         }) {
        EXPECT_FLOAT_EQ(GameplayCameraTrans::ZoomOf(span, maxSpan, 0.2F, offset), zoom)
            << span << " " << maxSpan << " " << offset;
    }
}

TEST(BattleCamera, TheSpanOfABoxIsTheSumOfItsSides) {
    CameraBounds bounds{Vector3(30, 0, 20), Vector3(30, 0, 20)};
    bounds.Encapsulate(Vector3(12, 0, 8));
    bounds.Encapsulate(Vector3(48, 0, 24));
    EXPECT_FLOAT_EQ(bounds.Span(), 36 + 16);
    EXPECT_FLOAT_EQ(bounds.Center().x, 30);
    EXPECT_FLOAT_EQ(bounds.Center().z, 16);
}

TEST(BattleCamera, TheRigKeepsItsHeightAndTurnsTheShortWay) {
    const Handle<Node> rig = Node::Create("rig");
    const Handle<Node> zoom = Node::Create("zoom", rig);
    rig->SetLocalPosition(Vector3(0, 5, 0));
    const Handle<CameraTrans> trans = rig->AddComponent<CameraTrans>();
    trans->MoveTransform = rig;
    trans->CameraTransform = zoom;
    // The look's direction, not its angles: a pitch of 180 reads back as a yaw and a roll of 180.
    for (const auto& [near, far, d, pitch] : List<std::tuple<float, float, float, float>>{
             {350, 10, 0.25F, 355}, {350, 10, 0.5F, 0}, {350, 10, 0.75F, 5}, {10, 350, 0.25F, 5}}) {
        trans->NearCameraRotateEulerX = near;
        trans->FarCameraRotateEulerX = far;
        trans->ApplyCameraDistance(d);
        const Vector3 look = zoom->LocalRotation() * Axis::Forward;
        const Vector3 expected = FromEuler(Vector3(pitch, 0, 0)) * Axis::Forward;
        EXPECT_NEAR(glm::distance(look, expected), 0, 1e-4F)
            << near << " to " << far << " at " << d;
    }
    trans->PositionTrackSpeed = 10;
    trans->SetCameraPos(Vector3(3, 40, 4));
    trans->Step(1);
    EXPECT_FLOAT_EQ(rig->LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(rig->LocalPosition().y, 5);
    EXPECT_FLOAT_EQ(rig->LocalPosition().z, 4);
}

}  // namespace
}  // namespace r47::battle
