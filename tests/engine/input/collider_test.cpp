/*
 * Casts rays at box, sphere and concave polygon colliders and checks which points are hit and how
 * far away. DepthAt does most of the probing, along z from z = -10.
 */
#include "engine/input/collider.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

// The direction is three units long on purpose: the distance comes back in world units, 9 and not
// 3 for a face at z = -1.
std::optional<float> DepthAt(float x, float y) {
    const auto hit = Physics::Raycast({{x, y, -10}, {0, 0, 3}});
    return hit ? std::optional(hit->distance) : std::nullopt;
}

TEST(ColliderTest, ABoxFollowsItsNode) {
    const Handle<Node> node = Node::Create("box");
    node->AddComponent<BoxCollider>()->size = {2, 1, 1};
    node->SetLocalScale({-2, 2, 2});
    node->SetLocalEulerAngles({0, 0, 90});
    // Scaled, the box is 4 by 2 by 2, and the quarter turn stands it upright: x reaches 1 and y
    // reaches 2. The negative scale must not turn it inside out.
    EXPECT_THAT(DepthAt(0.9F, 1.9F), testing::Optional(testing::FloatEq(9)));
    EXPECT_FALSE(DepthAt(1.9F, 0.9F));
    EXPECT_NEAR(Physics::Raycast({{5, 0, 0}, {-1, 0, 0}})->normal.x, 1, 1e-5);
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}}, Physics::AllLayers, 8));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}}));
    node->SetLocalScale(0);
    EXPECT_FALSE(DepthAt(0, 0));
}

TEST(ColliderTest, SpheresAndConcavePolygons) {
    const auto sphere = Node::Create("sphere")->AddComponent<SphereCollider>();
    sphere->radius = 5;
    // At x = 3 the surface lies at z = -4, since 25 - 9 = 16, so 6 from the start.
    EXPECT_THAT(DepthAt(3, 0), testing::Optional(testing::FloatEq(6)));
    // Inside the sphere's bounding square, but 5.66 from its centre.
    EXPECT_FALSE(DepthAt(4, 4));
    // Left on, it would be hit before the arrow in the rays below.
    sphere->SetEnabled(false);

    const auto arrow = Node::Create("arrow")->AddComponent<PolygonCollider>();
    arrow->points = {{-2, 0}, {0, 3}, {2, 0}, {0, 1}};
    arrow->offset = {1, 0};
    arrow->node()->SetLocalScale({1, 1, 0});
    // With the offset taken off this is (0, 2), inside the arrow, and y = 0.5 falls in its notch,
    // which a convex hull would fill. A flat z scale does not matter to a polygon.
    EXPECT_THAT(DepthAt(1, 2), testing::Optional(testing::FloatEq(10)));
    EXPECT_FALSE(DepthAt(1, 0.5F));
}

}  // namespace
}  // namespace r47
