/*
 * Checks three pools: one that keeps node instances per template, one that copies a component's
 * node beside it, and one that shares materials between equal looks. The node tests build a
 * source, a parent and a pool anew for each test, and mostly ask Fit for a number of copies to see
 * which ones come back. Where a pool destroys something, FrameLoop::Step runs before the test
 * looks for what is gone.
 */
#include "bundles/go_pool.h"
#include "bundles/material_pool.h"
#include "bundles/scene_object_pool.h"
#include "engine/canvas/image.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using Nodes = List<Handle<Node>>;

// Counts the hand-outs of a parked instance; a newly made one is not told, so one reuse leaves
// pops at 1.
class Pennant : public Component {
public:
    void OnPopFromPool() { ++pops; }

    int pops = 0;
};

R47_COMPONENT(Pennant, Component, Methods(OnPopFromPool));

class PoolTest : public testing::Test {
protected:
    PoolTest() { source->AddComponent<Pennant>(); }

    Nodes Fit(int count) { return pool->ConstrainAndGetList(source, parent, count); }

    Ref<Node> source = Node::CreateDetached("pennant");
    Handle<Node> parent = Node::Create("parent");
    Handle<SceneObjectPool> pool = SceneObjectPool::CreateSetActivePool("test", nullptr, true);
};

TEST_F(PoolTest, ReusesInstancesOfTheSameTemplateAndTellsThem) {
    int made = 0;
    const SceneObjectPool::OnInstantiate count = Unowned([&] { ++made; });
    const Handle<Node> first = pool->Get(source, parent, count);
    pool->Release(first);
    // Only warns: the instance is parked already.
    pool->Release(first);
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "already parked"));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(parent->ChildCount(), 0);

    EXPECT_NE(pool->Get(Node::CreateDetached("other"), parent), first);
    EXPECT_EQ(pool->Get(source, parent, count), first);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->GetComponent<Pennant>()->pops, 1);
    EXPECT_EQ(made, 1);
}

TEST_F(PoolTest, KnowsWhatItMadeUnderAHiddenParentAndDestroysStrangers) {
    parent->SetActive(false);
    pool->Prepare(source, parent, 2);
    EXPECT_EQ(pool->CacheCount(), 2);

    const Handle<Node> stranger = Node::Create("stranger");
    const Handle<Node> asleep = Node::Create("asleep", parent);
    const Handle<Node> adopted = Node::Create("adopted");
    pool->Release(stranger);
    pool->ReleaseAllChildren(parent, source);
    // The two calls above destroy what the pool did not make, even under an inactive parent; this
    // one takes a foreign node into the template's cache, so the count goes from 2 to 3.
    pool->ReleaseForTemplate(adopted, source);
    FrameLoop::Step(0.1F);
    EXPECT_FALSE(stranger || asleep);
    EXPECT_EQ(pool->CacheCount(), 3);
    DestroyImmediate(adopted);
    EXPECT_THAT(pool->ToString(), testing::EndsWith("\n\n2 / 2 / 2"));
}

TEST_F(PoolTest, FitsAParentFromTheFrontAndFillsItAtTheBack) {
    const Nodes five = Fit(5);
    // Going from five to two releases 0, 1 and 2 and keeps 3 and 4; going up to three reuses 0,
    // the first released, and puts it last.
    EXPECT_EQ(Fit(2), five.GetRange(3, 2));
    EXPECT_EQ(Fit(3), (Nodes{five[3], five[4], five[0]}));
    EXPECT_THAT([&] { pool->Constrain(source, pool->node(), 1); }, Fails("pool itself"));
}

TEST_F(PoolTest, TheCountControlDestroysTheOldestThatItMay) {
    pool->StartCacheCountControl(1, 3);
    const Nodes instances = Fit(5);
    instances[0]->GetComponent<SceneObjectPoolItem>()->CanDestroy = false;
    for (const int index : {0, 4, 3, 2}) {
        pool->Release(instances[index]);
        FrameLoop::Step(0.1F);
    }
    // With instance 0 protected, only three of the four parked may go, which is not above 3.
    // Releasing instance 1 makes four, and the control cuts them to 1, oldest first: 4, 3 and 2
    // go.
    EXPECT_EQ(pool->CacheCount(), 4);
    pool->Release(instances[1]);
    FrameLoop::Step(0.1F);
    EXPECT_EQ(instances.Where([](const auto& node) { return node != nullptr; }),
              instances.GetRange(0, 2));
}

TEST_F(PoolTest, WhatIsClearedIsNotHandedOutInTheSameFrame) {
    for (const bool all : {true, false}) {
        const Handle<Node> cleared = Fit(1)[0];
        Fit(0);
        all ? pool->ClearAll() : pool->ClearOneTemplate(source);
        // No frame has passed since the clear, so the pool must already have forgotten the cleared
        // instance, or fresh would be gone after the step.
        const Handle<Node> fresh = Fit(1)[0];
        FrameLoop::Step(0.1F);
        EXPECT_FALSE(cleared);
        EXPECT_TRUE(fresh);
    }
}

TEST_F(PoolTest, TheScalePoolKeepsInstancesRunning) {
    pool = SceneObjectPool::CreateSetScalePool("scaled", nullptr, true);
    source->SetLocalScale(2);
    const Handle<Node> instance = Fit(1)[0];
    EXPECT_EQ(instance->LocalScale(), Vector3(2));
    // Parking collapses the instance but leaves it active; the next hand-out has scale 1, not the
    // template's 2.
    Fit(0);
    EXPECT_TRUE(instance->ActiveInHierarchy() && instance->IsCollapsed());
    EXPECT_EQ(Fit(1)[0]->LocalScale(), Vector3(1));
}

TEST(GoPoolTest, HandsOutCopiesBesideTheHiddenItemInOrder) {
    const Handle<Node> grid = Node::Create("grid");
    const Handle<Pennant> item = Node::Create("item", grid)->AddComponent<Pennant>();
    GoPool<Pennant> pool(item);
    const auto five = pool.ContentList(5);
    DestroyImmediate(five[0]->node());
    const auto three = pool.ContentList(3);
    EXPECT_EQ(three, five.GetRange(1, 3));
    // Index 0 is the hidden item and index 1 the fifth copy, which was not needed.
    EXPECT_EQ(three[0]->node()->SiblingIndex(), 2);
    EXPECT_EQ(grid->GetComponentsInChildren<Pennant>(), three);

    EXPECT_EQ(pool.Get(false)->node()->SiblingIndex(), 1);
    pool.Recycle(three[0]);
    // Four copies are left and Get put the last in use; one recycled gives 1 and 3, and recycling
    // it again changes nothing.
    pool.Recycle(three[0]);
    EXPECT_EQ(pool.Log(false), "   _inPool[1]:(,)  _inUsing[3]:(,) ");
    pool.DesdroyAll();
    FrameLoop::Step(0.1F);
    EXPECT_EQ(grid->ChildCount(), 1);
}

// Looks of one hue share a material; a start time, if there is one, goes by property block.
struct HueLook : IMaterialProperties {
    HueLook(int hue, float start) : hue(hue), start(start) {}

    // Ignores start, so looks that differ only in it share a material; a look of another type
    // makes the cast throw.
    bool CheckMaterial(const IMaterialProperties& other) const override {
        return dynamic_cast<const HueLook&>(other).hue == hue;
    }
    Ref<Material> MakeMaterial(const std::string& matName) const override {
        Ref<Material> material = New<Material>(*Material::Default(Shaders::Lit));
        material->name = matName;
        return material;
    }
    Ref<IMaterialProperties> FillWithMaterial(const Ref<Material>&) override { return this; }
    bool UsePropertyBlock() const override { return start > 0; }
    void UpdatePropertyBlock(PropertyBlock& block) const override {
        block.SetFloat("_Start", start);
    }

    int hue;
    float start;
};

TEST(MaterialPoolTest, EqualLooksShareAMaterialButNotTheirBlocks) {
    MaterialPool pool;
    const auto dress = [&](int hue, float start) {
        const Handle<MeshRenderer> renderer = Node::Create("soldier")->AddComponent<MeshRenderer>();
        pool.Apply(renderer, New<HueLook>(hue, start));
        return renderer;
    };
    const Handle<MeshRenderer> first = dress(1, 5);
    EXPECT_EQ(dress(1, 6)->SharedMaterial(), first->SharedMaterial());
    EXPECT_EQ(first->propertyBlock.GetFloat("_Start"), 5);
    EXPECT_EQ(dress(2, 0)->SharedMaterial()->name, "MatPool_1");

    pool.Clear();
    const Handle<Image> image = Node::Create("icon")->AddComponent<Image>();
    // Start is above 0 and an image refuses a property block, but its material is set before the
    // throw, numbered from 0 again after Clear.
    EXPECT_THROW(pool.Apply(image, New<HueLook>(2, 1)), Error);
    EXPECT_EQ(image->material()->name, "MatPool_0");
}

}  // namespace
}  // namespace r47
