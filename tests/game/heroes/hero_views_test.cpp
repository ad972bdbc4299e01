/*
 * Checks three drawing parts of the heroes' windows on a bare stage, with no account or server.
 * The radar is built in code and read back as corners and as a mesh of triangles. The fading tree
 * and the hero cell are built from markup, driven through their own calls and read from their
 * labels, images and nodes.
 */
#include "engine/canvas/graphic_mesh.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "game/common/heroes/hero.h"
#include "game/heroes/windows/draw_polygon.h"
#include "game/heroes/windows/hero_train_head.h"
#include "game/heroes/windows/scene_object_tree_fade.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// Opens PopulateMesh to the test, which can then count vertices without drawing a frame.
struct Radar : DrawPolygon {
    GraphicMesh Mesh() {
        GraphicMesh mesh;
        PopulateMesh(mesh);
        return mesh;
    }
};

using HeroViews = StageTest;

TEST_F(HeroViews, ARadarPutsEachCornerAlongItsAxis) {
    Radar radar;
    radar.vertexList = {{0, 100}, {95, 31}, {59, -81}, {-59, -81}, {-95, 31}};
    // Until values come, a backdrop keeps the shape it was given.
    radar.startValue = {0.5F, 0.5F, 0.5F, 0.5F, 0.5F};
    EXPECT_EQ(radar.Corner(0), Vector2(0, 50));
    // Each value scales its axis and is held between 0.01 and 1. So 0.5 turns (95, 31) into (47.5,
    // 15.5), 0 still leaves a hundredth of the third axis, (0.59, -0.81), as does -1 on the last,
    // and 2 gives the full (-59, -81).
    radar.SetValue({1, 0.5F, 0, 2, -1});
    const List<Vector2> expected = {
        {0, 100}, {47.5F, 15.5F}, {0.59F, -0.81F}, {-59, -81}, {-0.95F, 0.31F}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(radar.Corner(i).x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(radar.Corner(i).y, expected[i].y, 1e-4) << i;
    }
    const GraphicMesh mesh = radar.Mesh();
    // Five triangles of three vertices each, with none shared between neighbours.
    EXPECT_EQ(mesh.vertices.Count(), 15);
    // The last triangle joins the last corner to the first.
    EXPECT_EQ(mesh.vertices[14].position, radar.Corner(0));

    TestLog::ExpectError("传入的值数量小于顶点数");
    // Four values for five corners are refused with the error, and the five set before stay.
    radar.SetValue({1, 1, 1, 1});
    EXPECT_EQ(radar.abilityvalue().Count(), 5);
    // Two corners enclose no area, so the mesh stays empty.
    radar.vertexList = {{0, 1}, {1, 0}};
    EXPECT_TRUE(radar.Mesh().vertices.IsEmpty());
}

TEST_F(HeroViews, ATreeFadesFromEachGraphicsOwnAlphaAndHoldsItsParticlesBack) {
    const Handle<Node> tree =
        Build(R"(<Node><Image name="half"/><Node name="sparks" add="ParticleSystem"/></Node>)");
    const Handle<Image> half = tree->Find("half")->GetComponent<Image>();
    // Set before the fade is attached, since this is the alpha it scales: 0.5 * 0.5 = 0.25, and a
    // full fade brings back 0.5, not 1.
    half->SetAlpha(0.5F);
    const Handle<SceneObjectTreeFade> fade = tree->AddComponent<SceneObjectTreeFade>();
    fade->Init();
    EXPECT_FALSE(tree->Find("sparks")->ActiveSelf());
    fade->TurneFade(0.5F);
    EXPECT_FLOAT_EQ(half->Alpha(), 0.25F);
    fade->TurneFade(1);
    EXPECT_FLOAT_EQ(half->Alpha(), 0.5F);
    fade->ShowParticles(true);
    EXPECT_TRUE(tree->Find("sparks")->ActiveSelf());
}

TEST_F(HeroViews, AHeroCellShowsTheNameAndLevel) {
    const Handle<Node> cell =
        Build(R"(<Node class="HeroTrainHead" txt_Name="#name" txt_Lv="#lv" image="#face">
        <Label name="name"/><Label name="lv"/><Image name="face"/></Node>)");
    const Handle<HeroTrainHead> head = cell->GetComponent<HeroTrainHead>();
    head->SetData(Any(New<Hero>(Share(wire::HeroInfoOne{.heroId = 1008, .level = 20}))), nullptr);
    EXPECT_EQ(head->txt_Lv->Text(), "Lv.20");
    EXPECT_THAT(head->txt_Name->Text(), testing::HasSubstr("Wei Yan"));
}

}  // namespace
}  // namespace r47
