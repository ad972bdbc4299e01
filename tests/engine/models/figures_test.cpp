// The figures and banners that the packer generates, as the engine reads them.
#include <numeric>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/assets/bundle.h"
#include "engine/models/model.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// The bundle is a temporary that goes when the call returns, so what it loaded has to outlive it.
template <class T>
Ref<T> Packed(const std::string& bundle, const std::string& name) {
    const std::filesystem::path folder = R47_PACKED_CONTENT;
    return New<Bundle>(folder / "AssetBundles" / (bundle + ".bundle"))->Load<T>(name);
}

// Looks for 17 actions in each of four figures.
TEST(Figures, HaveEveryActionAndTheirLoopsClose) {
    const std::string actions =
        "Idle Run Attack Death Charging Controlled Win Skill Attack2 Idle2 Run2 Skill2 Skill3 Hit "
        "Idle3 Idle4 Idle5";
    for (const std::string name : {"guanyu", "diaochan", "A001", "K001"}) {
        // Bundle names are lower case while the asset inside keeps its own: "A001" is in
        // "cha_a001".
        const Ref<Model> model = Packed<Model>("cha_" + ToLower(name), name);
        for (const std::string& action : Split(actions, ' ')) {
            const Ref<AnimationClip> clip = model->FindClip(action);
            // An assertion, because the clip is used right below.
            ASSERT_TRUE(clip && clip->length > 0) << name << " " << action;
            for (const AnimationClip::Track& track : clip->tracks) {
                // A loop jumps visibly when its last pose differs from its first. Clips that do
                // not loop may end anywhere.
                const float jump = glm::distance(track.Sample(0), track.Sample(clip->length));
                EXPECT_TRUE(!clip->loop || jump < 0.001F)
                    << name << " " << action << " " << track.path;
            }
        }
    }
}

// Draws the same moment of an attack twice, once by bones and once from the baked texture, and
// compares the outlines pixel by pixel.
TEST(Figures, ASoldierLooksTheSameSkinnedAndBaked) {
    Screen::SetSize({96, 96});
    const Handle<Camera> camera = Node::Create("camera")->AddComponent<Camera>();
    camera->node()->SetPosition({4, 1, 0});
    camera->node()->LookAt({0, 1, 0});
    const auto covered = [](const Handle<Node>& figure) {
        const Bitmap picture = Rendering::Capture();
        // Gone before the next figure is made, or both would be in the second picture.
        DestroyImmediate(figure);
        // Keeps the outline and drops the shading: 1 where a pixel has any red, which relies on a
        // background without it.
        return List<Rgba>(picture.Pixels()).Select([](Rgba pixel) { return pixel.r > 0 ? 1 : 0; });
    };

    const Handle<Node> skinned = Packed<Model>("cha_s006", "S006")->Instantiate();
    skinned->GetComponent<Animator>()->Play("Attack", 0.6F);
    const List<int> expected = covered(skinned);

    const Ref<Model> model = Packed<Model>("cha_s006", "S006_low");
    const Handle<Node> baked = model->Instantiate();
    // A material of its own, so that the values set here do not reach others that share it.
    const Ref<Material> material = baked->GetComponent<MeshRenderer>()->OwnMaterial();
    material->SetTexture("_AnimMap", model->BakedClip("Attack"));
    // With a length of 1, the time of 0.6 below is 0.6 of the way through the baked clip.
    material->SetFloat("_AnimLen", 1);
    material->SetFloat("_AnimGlobalTime", 0.6F);
    const List<int> actual = covered(baked);

    // Two empty pictures would match perfectly, so the figure has to cover something first.
    EXPECT_GT(std::accumulate(expected.begin(), expected.end(), 0), 200);
    // Adds up the places where the two lists differ: fewer than 10 of 96 * 96 = 9216 pixels.
    EXPECT_LT(std::inner_product(expected.begin(), expected.end(), actual.begin(), 0, std::plus(),
                                 std::not_equal_to()),
              10);
}

TEST(Figures, ABannerWavesMoreAtItsTipThanAtItsPole) {
    const Handle<SkeletonGraphic> banner = Node::Create("")->AddComponent<SkeletonGraphic>();
    banner->skeleton = Packed<Skeleton>("theme", "ui_banner");
    banner->SetAnimation(0, "wave", true);
    // A copy, so that the step below cannot change it.
    const List<GraphicVertex> before = banner->CurrentMesh().vertices;
    FrameLoop::Step(0.3F);
    const List<GraphicVertex>& after = banner->CurrentMesh().vertices;
    // The pole's four corners come last.
    const int tip = after.Count() - 5;
    // The first corner hangs at the pole and must not move at all, hence the exact comparison.
    EXPECT_EQ(after[0].position, before[0].position);
    EXPECT_GT(glm::distance(after[tip].position, before[tip].position), 2);
}

}  // namespace
}  // namespace r47
