/*
 * Steps particle systems a quarter second at a time and checks how many particles live, where they
 * are and who draws them. The fixture makes one node with a system that already plays, so a test
 * sets its values and then calls Counts. Later tests move the system under a canvas and read one
 * from an XML template.
 */
#include "engine/particles/particle_system.h"

#include "engine/canvas/canvas.h"
#include "engine/particles/particle_graphic.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/template.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

class ParticlesTest : public testing::Test {
protected:
    // The count after each of so many quarter seconds.
    List<int> Counts(int steps) {
        List<int> counts;
        while (counts.Count() < steps) {
            FrameLoop::Step(0.25F);
            counts.Add(system->ParticleCount());
        }
        return counts;
    }

    // Corners 0 and 2 of a quad lie opposite each other, so their mean is its centre. At least one
    // particle must be alive.
    Vector3 FirstCenter() {
        const std::span<const Vertex> corners = system->BuildQuads(Axis::Right, Axis::Up);
        return (corners[0].position + corners[2].position) / 2.0F;
    }

    Handle<Node> node = Node::Create("sparks");
    Handle<ParticleSystem> system = node->AddComponent<ParticleSystem>();
};

TEST_F(ParticlesTest, ARoundEmitsItsBurstAndRateAndCanBePlayedAgain) {
    // The system plays from the start, so it is stopped before its round is set up.
    system->Stop();
    system->loop = false;
    system->delay = 0.5F;
    system->duration = 0.5F;
    system->burst = 10;
    system->rate = 4;
    for (int round = 0; round < 2; ++round) {
        system->Play();
        // Nothing at 0.25 s, the burst when the delay ends at 0.5, then one particle a step until
        // 1.0. Each lives a second, so the burst is gone at 1.5 and the last at 2.0. The second
        // round has to give the same.
        EXPECT_EQ(Counts(8), (List<int>{0, 10, 11, 12, 12, 2, 1, 0}));
        EXPECT_FALSE(system->IsPlaying());
    }
}

TEST_F(ParticlesTest, IsBoundedAndEmptiedWhenHidden) {
    // A quarter second of this asks for 2.5e11 particles, so the limit has to hold before they are
    // made.
    system->rate = 1e12F;
    system->maxParticles = 7;
    EXPECT_EQ(Counts(2), (List<int>{7, 7}));
    node->SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticlesTest, FollowsItsSimulationSpeedAndSpace) {
    system->burst = 1;
    system->speed = {4, 4};
    system->simulationSpeed = 0.5F;
    system->worldSpace = true;
    node->SetLocalScale(3);
    Counts(2);
    // In world space, what has been emitted stays behind when the node moves away.
    node->SetPosition({50, 0, 0});
    // At speed zero the nine steps below must leave the particle where it is.
    system->simulationSpeed = 0;
    Counts(9);
    // The burst comes in the first step and moves in the second: 0.25 s at half speed is 0.125 s,
    // times speed 4 and scale 3 is 1.5.
    EXPECT_LT(glm::distance(FirstCenter(), Vector3(0, 1.5F, 0)), 0.01F);
}

TEST_F(ParticlesTest, IsDrawnByACanvasWhileItIsUnderOne) {
    const Handle<Camera> camera = Node::Create("camera")->AddComponent<Camera>();
    camera->node()->SetPosition({0, 0, -10});
    system->burst = 3;
    Counts(1);
    // Three particles of two triangles each.
    EXPECT_EQ(Rendering::Measure().triangles, 6);

    // Under a canvas the node gets a ParticleGraphic, and the camera must stop drawing the system
    // itself, or it would show twice.
    node->SetParent(Node::Create("canvas")->AddComponent<Canvas>()->node());
    const Handle<ParticleGraphic> graphic = node->GetComponent<ParticleGraphic>();
    Counts(1);
    EXPECT_FALSE(system->IsSeenBy(*camera));
    // Four corners for each of the three particles.
    EXPECT_EQ(graphic->CurrentMesh().vertices.Count(), 12);
    system->Stop();
    // Stop ends the emission only; a second more lets the living ones run out.
    Counts(4);
    EXPECT_TRUE(graphic->CurrentMesh().vertices.IsEmpty());
}

// Finds nothing whatever is asked for, so the template has to do without assets from its source.
struct NoAssets : AssetSource {
    Ref<Asset> FindAsset(std::string_view, const AssetType&) override { return nullptr; }
};

TEST_F(ParticlesTest, AnEffectIsWrittenAsATemplate) {
    const Ref<NoAssets> source = New<NoAssets>();
    const char* xml = R"(
      <ParticleSystem look="Star" burst="30" life="0.3 0.4" sizeOverLife="0 1, 1 0" loop="false"
                      add="TweenAnimation" property="Angles" to="360" ease="Linear"
                      TweenAnimation.duration="1"/>)";
    // Replaces the fixture's node and system, so that Counts watches the one from the template.
    node = AssetDecoders::Decode({"burst.xml", xml, source})[0].As<Template>()->Instantiate();
    system = node->GetComponent<ParticleSystem>();
    // Emitted in the first step, the particles are 0.25 s old after the second, under the shortest
    // life of 0.3, and 0.5 s after the third, over the longest of 0.4.
    EXPECT_EQ(Counts(3), (List<int>{30, 30, 0}));
    EXPECT_EQ(system->sizeOverLife.Evaluate(0.5F), 0.5F);
    // Three steps are 0.75 s of a linear one-second turn: 0.75 * 360 = 270.
    EXPECT_NEAR(node->LocalEulerAngles().z, 270, 0.01F);
}

}  // namespace
}  // namespace r47
