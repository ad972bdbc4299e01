/*
 * Checks a canvas by the colours that reach the screen, by the graphics that a point hits and by
 * the work that a change costs. The tests build a small scene with the fixture's helpers, change
 * it step by step and compare after each step, so most expectations depend on the lines above
 * them. NextWork in particular counts just what is still to be done since the canvases were last
 * prepared. Where colours are too coarse, tests read the vertices of the batches or of the placed
 * meshes instead.
 */
#include <cstring>

#include "engine/canvas/canvas_batches.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/placed_mesh.h"
#include "engine/math/extent.h"
#include "engine/scene/time.h"
#include "tests/engine/canvas/canvas_fixture.h"

namespace r47 {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using CanvasTest = CanvasFixture;

// Covers -50 to 50 both ways, so it holds the centre point that most tests look at.
constexpr Rect Middle{-50, -50, 100, 100};

// Compares bits, not values within a tolerance, so the slightest rounding difference counts. The
// sizes are compared first, which keeps memcmp from reading past the shorter list.
bool SameBytes(const std::vector<Vertex>& one, const std::vector<Vertex>& other) {
    return one.size() == other.size() &&
           std::memcmp(one.data(), other.data(), one.size() * sizeof(Vertex)) == 0;
}

// Gives the node a canvas of its own, sorted by its own order rather than by its place among its
// siblings. The canvas is returned so that a test can reorder, shift or remove it later.
Handle<Canvas> SortApart(const Handle<Node>& node, int order) {
    const Handle<Canvas> canvas = node->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    return canvas;
}

TEST_F(CanvasTest, FillsAnyScreenAndTenWorldUnits) {
    // The sizes follow from the smaller of width / 1280 and height / 720. For 2340 by 1080 that is
    // 1.5, which gives 1560 by 720; for 1024 by 768 it is 0.8, which gives 1280 by 960.
    const std::pair<Vector2Int, Vector2> cases[] = {
        {{1280, 720}, {1280, 720}}, {{2340, 1080}, {1560, 720}}, {{1024, 768}, {1280, 960}}};
    for (const auto& [screen, size] : cases) {
        Screen::SetSize(screen);
        EXPECT_LT(glm::distance(root->Size(), size), 0.01F);
        // The top edge lies at 5, half of the ten world units, whatever the screen's size.
        EXPECT_NEAR(root->WorldCorners()[1].y, 5, 1e-4);
        EXPECT_LT(glm::distance(Canvases::ScreenRect(root).Max(), Vector2(screen)), 0.01F);
        // The screen's far corner is half the canvas's size away from its centre: {640, 360} for
        // the first case.
        EXPECT_LT(glm::distance(*Canvases::ScreenToLocal(root, screen), size / 2.0F), 0.01F);
    }
    // The screen is still 1024 by 768. Matching the height alone gives a scale of 768 / 720, and
    // 1024 divided by that is 960.
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    FrameLoop::Step(0);
    EXPECT_NEAR(root->Size().x, 960, 0.01);
}

TEST_F(CanvasTest, HoldsStillWhenItsCameraHangsBelowIt) {
    const Handle<Image> image = Add(Middle);
    // The canvas stands where its camera looks and the camera now moves with the canvas, so an
    // error in either could feed the other on every frame.
    camera->node()->SetParent(root);
    // Two rounds let the new parent take effect; the third must then find nothing to do.
    NextWork();
    NextWork();
    EXPECT_THAT(NextWork(), FieldsAre(0, 0, 0, 0));
    EXPECT_NEAR(camera->node()->Position().z, -100, 1e-3);
    EXPECT_THAT(HitsAt({}), ElementsAre(image));
}

TEST_F(CanvasTest, DrawsAndHitsInTheSameOrder) {
    const Handle<Image> red = AddBlock(Colors::Red, Middle);
    const Handle<Node> holder = Node::Create("", root);
    const Handle<Image> green = AddBlock(Colors::Green, Middle, holder);
    // Asks for the topmost hit and for the drawn colour together, so the two orders cannot drift
    // apart unnoticed. With no hit, the first entry is expected to be null.
    const auto expectOnTop = [&](const Handle<Image>& top, const char* color) {
        EXPECT_EQ(HitsAt({}).GetOr(0), top);
        EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre(color));
    };
    expectOnTop(green, "#00FF00");
    // Siblings are drawn in order, so the holder and its green block now come before red.
    holder->SetAsFirstSibling();
    expectOnTop(red, "#FF0000");
    // As a canvas with order 10 the holder rises above red although it is still the first sibling;
    // with -1 it sinks below again.
    const Handle<Canvas> inner = SortApart(holder, 10);
    expectOnTop(green, "#00FF00");
    inner->SetSortingOrder(-1);
    expectOnTop(red, "#FF0000");
    // Both blocks now stand in the inner canvas, where the order of siblings decides again: red
    // first, green over it.
    red->node()->SetParent(holder);
    red->node()->SetAsFirstSibling();
    expectOnTop(green, "#00FF00");
    // With no width or height green covers nothing, so it must neither be drawn nor take the hit
    // from red.
    green->node()->SetLocalScale({0, 0, 1});
    expectOnTop(red, "#FF0000");
    // A mirrored width and a depth of zero still leave an area facing the camera, so green counts
    // again.
    green->node()->SetLocalScale({-1, 1, 0});
    expectOnTop(green, "#00FF00");
    // A disabled canvas takes everything below it out of the picture and out of the hits; the root
    // does not draw it instead.
    inner->SetEnabled(false);
    expectOnTop(nullptr, "#000000");
    // Once the component is gone, its graphics belong to the canvas above and show again.
    DestroyImmediate(inner);
    expectOnTop(green, "#00FF00");
    DestroyImmediate(green->node());
    expectOnTop(red, "#FF0000");
}

TEST_F(CanvasTest, GroupsReachThroughNestedCanvases) {
    const Handle<CanvasGroup> group = Add<CanvasGroup>(Middle);
    const Handle<Image> image = Add(Middle, group->node());
    // The image gets a canvas of its own between itself and the group, and the group must still
    // reach it.
    SortApart(image->node(), 1);
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#FFFFFF"));
    group->SetAlpha(0.2F);
    // White at 0.2 is 51 of 255, which is 33 in hexadecimal.
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#333333"));
    group->SetAlpha(0);
    // Fully faded graphics cost no draw call, yet they still take hits: only blocksRaycasts below
    // ends that.
    EXPECT_EQ(Canvases::Prepare(), 0);
    EXPECT_THAT(HitsAt({}), ElementsAre(image));
    group->blocksRaycasts = false;
    group->interactable = false;
    EXPECT_THAT(HitsAt({}), ElementsAre());
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(image->node()));
}

TEST_F(CanvasTest, RectMasksCutDrawingAndHitsInOneCall) {
    const Handle<Node> outer = Add<RectMask>(Middle)->node();
    // Measured from the outer mask's centre, this one covers x from 0 to 400. Together they leave
    // x from 0 to 50 and y from -50 to 50.
    const Handle<Node> inner = Add<RectMask>({0, -200, 400, 400}, outer)->node();
    const Handle<Image> image = AddBlock(Colors::Red, {-600, -600, 1200, 1200}, inner);
    // The block is so large that, even turned, it covers all the points below, so only the masks
    // can cut it there.
    image->node()->SetLocalEulerAngles({0, 0, 30});
    AddBlock(Colors::Blue, {300, 0, 10, 10});
    // The first point lies within both masks, the second is outside the inner one, and the last
    // two are outside the outer one.
    const List<Vector2> points{{1, 49}, {-1, 0}, {51, 0}, {1, 51}};
    EXPECT_THAT(ColorsAt(points), ElementsAre("#FF0000", "#000000", "#000000", "#000000"));
    EXPECT_THAT(points.Select([](Vector2 p) { return HitsAt(p).Count(); }),
                ElementsAre(1, 0, 0, 0));
    // The blue block stands under no mask and still shares the call with the masked red one.
    EXPECT_EQ(Canvases::Prepare(), 1);

    // The outer mask now reaches past 51, and the inner one already did.
    outer->SetWidth(200);
    EXPECT_THAT(ColorsAt({{51, 0}}), ElementsAre("#FF0000"));
}

TEST_F(CanvasTest, AMaskHoldingTheScreenLeavesWhatReachesPastTheEdgeWholeAndWhatLiesBeyondUndrawn) {
    const Handle<Node> mask = Add<RectMask>(Middle)->node();
    // Insets the mask equally from all four sides of the canvas. Its centre stays put, so the
    // blocks below it do not move.
    const auto fit = [&](float inset) {
        mask->Fill({inset, inset, inset, inset});
        FrameLoop::Step(0);
    };
    fit(0);
    const float edge = root->Size().x / 2;
    // Red straddles the screen's edge and blue lies wholly beyond it. On a canvas 1280 wide, red
    // spans 590 to 690 and blue starts at 740.
    AddBlock(Colors::Red, {edge - 50, -50, 100, 100}, mask);
    AddBlock(Colors::Blue, {edge + 100, -50, 100, 100}, mask);
    // The corners of what is drawn, in the canvas's space.
    const auto drawn = [&] {
        Extent box;
        int count = 0;
        for (const CanvasBatches::Batch& batch :
             CanvasSystem::BatchedSheetsOf(*canvas)[0].batches->Batches()) {
            for (const Vertex& vertex : batch.vertices) {
                box.Add(vertex.position);
                ++count;
            }
        }
        return std::pair(count, box.ToRect());
    };
    const auto [whole, reach] = drawn();
    // The one square past the edge is not cut: the screen's edge cuts it.
    EXPECT_EQ(whole, 4);
    EXPECT_NEAR(reach.Max().x, edge + 50, 0.01F);
    EXPECT_THAT(ColorsAt({{edge - 1, 0}}), ElementsAre("#FF0000"));
    // Within the screen, the mask cuts.
    fit(10);
    const Rect within = drawn().second;
    // The cut is made in the vertices themselves: on a canvas 1280 wide they end at 630.
    EXPECT_NEAR(within.Max().x, edge - 10, 0.01F);
    EXPECT_THAT(ColorsAt({{edge - 5, 0}, {edge - 15, 0}}), ElementsAre("#000000", "#FF0000"));
}

TEST_F(CanvasTest, StencilMasksCutToTheirShapeAndShareCalls) {
    for (const float x : {-200, 0, 200}) {
        const Handle<Image> shape = AddBlock(Colors::Green, {x - 50, -50, 100, 100});
        // Turned by 45 degrees, the square becomes a diamond that reaches about 70.7 from its
        // centre.
        shape->node()->SetLocalEulerAngles({0, 0, 45});
        shape->node()->AddComponent<Mask>()->SetShowGraphic(false);
        // Covers the left half of the shape in its own turned space and reaches 10 past its side,
        // so that there is something to cut.
        AddBlock(Colors::Red, {-60, -60, 60, 120}, shape->node());
    }
    AddBlock(Colors::Blue, {-300, -5, 600, 10});
    // Along the shape's own x axis, (-20, -20) lies at -28.3, within mask and child. (-40, -40)
    // lies at -56.6: inside the child's 60 but outside the mask's 50. (20, 20) is in the mask, but
    // the child does not reach it and the shape itself is hidden. The last two points lie on the
    // blue strip.
    EXPECT_THAT(ColorsAt({{-20, -20}, {180, -20}, {-40, -40}, {20, 20}, {-10, 0}, {100, 0}}),
                ElementsAre("#FF0000", "#FF0000", "#000000", "#000000", "#0000FF", "#0000FF"));
    // The count covers all three masks, their children and the strip, so masks that stand apart
    // must share calls.
    EXPECT_EQ(Canvases::Prepare(), 4);
    // The red child's own rectangle holds this point; the mask refuses the hit.
    EXPECT_THAT(HitsAt({-40, -40}), ElementsAre());
}

TEST_F(CanvasTest, BatchesAcrossTexturesUnlessTheyOverlap) {
    const Ref<Sprite> frame = NewSprite(Colors::Red);
    const Ref<Sprite> icon = NewSprite(Colors::Green);
    for (int cell = 0; cell < 10; ++cell) {
        // Cells are 50 wide and 60 apart, so graphics overlap only within their own cell.
        const float x = cell * 60.0F;
        Add({x, 0, 50, 50})->SetSprite(frame);
        Add({x + 10, 10, 30, 30})->SetSprite(icon);
        AddLabel("12 🌾", {x, 30, 50, 20})->SetGrey(cell == 3);
    }
    EXPECT_EQ(Rendering::Measure().drawCalls, 2);

    // Lies on the first cell's icon, so it must be drawn after it and cannot join the frames that
    // come before. That costs the third call.
    Add({10, 10, 5, 5})->SetSprite(frame);
    EXPECT_EQ(Rendering::Measure().drawCalls, 3);
    // The new block on the first icon, then the second cell's icon, then the second cell's bare
    // frame.
    EXPECT_THAT(ColorsAt({{12, 12}, {72, 12}, {62, 2}}),
                ElementsAre("#FF0000", "#00FF00", "#FF0000"));
}

TEST_F(CanvasTest, CopiesThatOverlapShareACallForEachDrawLayer) {
    const Ref<Sprite> frame = NewSprite(Colors::Red);
    const Ref<Sprite> icon = NewSprite(Colors::Green);
    const Handle<Node> holder = Node::Create("", root);
    List<Handle<Image>> icons;
    for (int copy = 0; copy < 8; ++copy) {
        const Handle<Node> bar = Node::Create("", holder);
        // Frames are 50 wide but only 40 apart, so each one covers the last 10 units of the icon
        // before it.
        const float x = copy * 40.0F;
        Add({x, 0, 50, 50}, bar)->SetSprite(frame);
        icons.Add(Add({x + 20, 10, 30, 30}, bar));
        icons.Last()->SetSprite(icon);
        icons.Last()->SetDrawLayer(1);
    }
    // Where an icon and the next copy's frame overlap.
    const Vector2 overlap(45, 25);
    // Frames and icons alternate in depth, so eight copies of two graphics need 16 calls.
    EXPECT_EQ(Rendering::Measure().drawCalls, 16);
    EXPECT_THAT(ColorsAt({overlap}), ElementsAre("#FF0000"));

    // Draw layers now come before the order of the copies: all frames in one call, then all icons
    // in another. The first icon therefore lies above the second frame.
    holder->AddComponent<DrawLayers>();
    EXPECT_EQ(Rendering::Measure().drawCalls, 2);
    EXPECT_THAT(ColorsAt({overlap}), ElementsAre("#00FF00"));
    EXPECT_EQ(HitsAt(overlap).GetOr(0), icons[0]);

    // Back in layer 0, this icon stands between the first frame and the second. That layer splits
    // into three calls, and the other icons make the fourth.
    icons[0]->SetDrawLayer(0);
    EXPECT_EQ(Rendering::Measure().drawCalls, 4);
    EXPECT_THAT(ColorsAt({overlap}), ElementsAre("#FF0000"));
}

TEST_F(CanvasTest, RedoesOnlyWhatChanged) {
    const Handle<Image> image = Add(Middle);
    const Handle<Label> label = AddLabel("Gold", Middle);
    SortApart(AddLabel("Window", Middle)->node(), 10);
    // Three graphics in two canvases, all new.
    EXPECT_THAT(NextWork(), FieldsAre(3, 3, 2, 0));
    // Setting the text it already has must not count as a change.
    label->SetText("Gold");
    EXPECT_THAT(NextWork(), FieldsAre(0, 0, 0, 0));
    label->SetText("Wood");
    // A new text needs a new mesh, but its canvas is patched rather than batched again, and the
    // window's canvas is left alone.
    EXPECT_THAT(NextWork(), FieldsAre(1, 1, 0, 1));
    label->node()->SetAnchoredPosition({5, 5});
    // A move keeps the mesh and only places it anew.
    EXPECT_THAT(NextWork(), FieldsAre(0, 1, 0, 1));
    image->SetActive(false);
    // Hiding changes what the canvas consists of, so it is batched again without any mesh being
    // built.
    EXPECT_THAT(NextWork(), FieldsAre(0, 0, 1, 0));
    // The width changes while the image is hidden; the mesh is built again once it shows.
    image->node()->SetWidth(300);
    image->SetActive(true);
    EXPECT_THAT(NextWork(), FieldsAre(1, 1, 1, 0));
}

// A window kept hidden for its next opening keeps its graphics and canvases, but no texture that
// they last drew: a model view's render texture, given back when the view was hidden, is freed.
TEST_F(CanvasTest, WhatIsHiddenLetsGoOfTheTexturesItDrew) {
    // Runs once with the window drawn by the root canvas and once with a canvas of its own.
    for (const bool apart : {false, true}) {
        const Handle<Node> window = Add<CanvasGroup>(Middle)->node();
        if (apart) {
            SortApart(window, 5);
        }
        const Handle<RawImage> view = Add<RawImage>(Middle, window);
        // A handle does not keep the texture alive, so it can tell when the texture is gone. The
        // inner block ends the test's own reference.
        Handle<Texture> drawn;
        {
            const auto texture = New<Texture>(Bitmap(8, 8, Rgba::From(Colors::Red)));
            drawn = texture;
            view->SetTexture(texture);
        }
        EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#FF0000")) << apart;
        window->SetActive(false);
        // The view gives up its reference too, so after Prepare only something left over from
        // drawing could still hold the texture.
        view->SetTexture(nullptr);
        Canvases::Prepare();
        EXPECT_FALSE(drawn) << apart;

        view->SetTexture(New<Texture>(Bitmap(8, 8, Rgba::From(Colors::Blue))));
        window->SetActive(true);
        EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#0000FF")) << apart;
        // The second round must start without this window.
        DestroyImmediate(window);
    }
}

// Placings remember the space that they were made in by a stamp of its own: a space that moves
// places every graphic again, also when it comes back to where it was.
TEST_F(CanvasTest, AMovedCanvasPlacesItsGraphicsAgain) {
    Add(Middle);
    AddLabel("Gold", {-50, 60, 100, 30});
    // Joins the vertices of all sheets and batches in drawing order, as a copy that outlives the
    // next batching.
    const auto drawn = [&] {
        std::vector<Vertex> vertices;
        for (const CanvasSystem::Sheet& sheet : CanvasSystem::BatchedSheetsOf(*canvas)) {
            for (const CanvasBatches::Batch& batch : sheet.batches->Batches()) {
                vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
            }
        }
        return vertices;
    };
    EXPECT_THAT(NextWork(), FieldsAre(2, 2, 1, 0));
    const std::vector<Vertex> before = drawn();
    EXPECT_THAT(NextWork(), FieldsAre(0, 0, 0, 0));
    const Vector2Int size = Screen::Size();
    Screen::SetSize(size * 2);
    EXPECT_EQ(NextWork().graphicsPlaced, 2);
    EXPECT_FALSE(SameBytes(drawn(), before));
    Screen::SetSize(size);
    EXPECT_EQ(NextWork().graphicsPlaced, 2);
    // Placing starts from the mesh each time, so going there and back leaves no rounding behind.
    EXPECT_TRUE(SameBytes(drawn(), before));
    EXPECT_THAT(NextWork(), FieldsAre(0, 0, 0, 0));
}

// A tag that moves, fades, hides and shows again elsewhere is drawn, to the bit, as a tag made
// where it is now: whatever of its placed vertices is kept from before.
TEST_F(CanvasTest, AGraphicThatMovesIsDrawnAsOneMadeWhereItIsNow) {
    const Ref<Sprite> sprite = NewSprite(Colors::Green);
    // Builds a tag like those that the steps below compare. The fractions in its scale and places
    // leave rounding in the vertices, which a comparison by bits would reveal.
    const auto tag = [&](Vector2 at, float alpha, Color tint) {
        const Handle<Node> node = Node::Create("", root);
        node->SetAnchoredPosition(at);
        node->SetLocalScale(0.85F);
        node->AddComponent<CanvasGroup>()->SetAlpha(alpha);
        const Handle<Image> image = Add({-40.3F, -10, 80.6F, 20}, node);
        image->SetSprite(sprite);
        image->SetTint(tint);
        Add<Label>({-30, -8.5F, 60, 17}, node)->SetText("Wolf 3");
        return node;
    };
    struct Placed {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        List<Rect> bounds;
    };
    const auto placed = [&](const Handle<Node>& node) {
        Placed all;
        for (const Handle<Graphic>& graphic : node->GetComponentsInChildren<Graphic>()) {
            const float alpha = node->GetComponent<CanvasGroup>()->Alpha();
            const PlacedMesh& mesh =
                PlacedMesh::Of(*graphic, CanvasSystem::SpaceOf(*canvas), {.alpha = alpha});
            // New lists for each mesh let its indices count from its own first vertex, as the box
            // below needs.
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            mesh.AppendTo(vertices, indices);
            all.vertices.insert(all.vertices.end(), vertices.begin(), vertices.end());
            all.indices.insert(all.indices.end(), indices.begin(), indices.end());
            all.bounds.Add(mesh.bounds);
            // The box of what it draws.
            Extent box;
            for (const std::uint32_t index : indices) {
                box.Add(vertices.at(index).position);
            }
            // A mesh without indices has no box to compare with, so its bounds are compared with
            // themselves.
            EXPECT_EQ(mesh.bounds, indices.empty() ? mesh.bounds : box.ToRect());
        }
        return all;
    };
    const Handle<Node> moving = tag({10.3F, 4.7F}, 1, Colors::White);
    // Places the tag once, so that the first step already has earlier vertices to start from.
    NextWork();
    struct Step {
        Vector2 at;
        float alpha;
        Color tint;
    };
    // The steps move the tag, move it while it is invisible, show it elsewhere, fade it in place,
    // tint it as it moves, and last shift it by half a unit while its alpha changes.
    for (const Step& step :
         {Step{{-120.45F, 33.3F}, 1, Colors::White}, Step{{200.5F, -7.25F}, 0, Colors::White},
          Step{{7.77F, 91.1F}, 1, Colors::White}, Step{{7.77F, 91.1F}, 0.5F, Colors::White},
          Step{{-3.1F, -60.6F}, 0.5F, Color(1, 0.5F, 0.5F, 1)},
          Step{{-3.6F, -60.1F}, 1, Color(1, 0.5F, 0.5F, 1)}}) {
        SCOPED_TRACE(step.at.x);
        moving->SetAnchoredPosition(step.at);
        moving->GetComponent<CanvasGroup>()->SetAlpha(step.alpha);
        moving->GetComponentInChildren<Image>()->SetTint(step.tint);
        // The yardstick: a tag with no past, made with the same values.
        const Handle<Node> made = tag(step.at, step.alpha, step.tint);
        NextWork();
        const Placed kept = placed(moving);
        const Placed fresh = placed(made);
        // At alpha 0 nothing is compared; the step after it shows whether the move made meanwhile
        // was kept.
        if (step.alpha > 0) {
            // Ends the test on a difference, since the comparison below reads as many bytes from
            // both lists.
            ASSERT_EQ(kept.vertices.size(), fresh.vertices.size());
            EXPECT_EQ(std::memcmp(kept.vertices.data(), fresh.vertices.data(),
                                  kept.vertices.size() * sizeof(Vertex)),
                      0);
            EXPECT_EQ(kept.indices, fresh.indices);
            EXPECT_EQ(kept.bounds, fresh.bounds);
        }
        Destroy(made);
    }
}

TEST_F(CanvasTest, ADrawOffsetMovesWhatACanvasDrawsAndHitsWithoutPlacingItAnew) {
    const Handle<Image> under = AddBlock(Colors::Red, {-200, -50, 100, 100});
    const Handle<Node> layer = Node::Create("", root);
    const Handle<Canvas> labels = SortApart(layer, 0);
    const Handle<Image> label = AddBlock(Colors::Green, Middle, layer);
    const Handle<Node> nested = Node::Create("", layer);
    const Handle<Image> inner = AddBlock(Colors::Blue, {100, -50, 50, 100}, nested);
    SortApart(nested, 1);
    NextWork();
    // The label moves from the centre onto the red block, and the nested one from 100..150 to
    // -50..0.
    labels->SetDrawOffset({-150, 0});
    // An offset is no change to any mesh, placing or batch.
    EXPECT_THAT(NextWork(), FieldsAre(0, 0, 0, 0));
    // With the canvases below it.
    EXPECT_THAT(ColorsAt({{-150, 0}, {20, 0}, {-25, 0}}),
                ElementsAre("#00FF00", "#000000", "#0000FF"));
    // Both graphics lie under this point, and the shifted label comes first.
    EXPECT_THAT(HitsAt({-150, 0}), ElementsAre(label, under));
    // The label was here before the shift, so its old place must no longer take hits.
    EXPECT_THAT(HitsAt({20, 0}), ElementsAre());
    EXPECT_THAT(HitsAt({-25, 0}), ElementsAre(inner));
    labels->SetDrawOffset({0, 0});
    EXPECT_THAT(ColorsAt({{0, 0}, {-150, 0}}), ElementsAre("#00FF00", "#FF0000"));
    EXPECT_THAT(HitsAt({0, 0}), ElementsAre(label));
}

TEST_F(CanvasTest, GreysAndFades) {
    const Handle<Image> image = AddBlock(Colors::Red, Middle);
    image->SetGrey(true);
    // Grey keeps red's share of brightness: 0.299 of 255 is 76, or 4C.
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#4C4C4C"));

    Time::SetTimeScale(0);
    // Scaled time stands still, so only a fade that ignores the time scale can advance: two steps
    // of 0.25 make half of its one second.
    image->CrossFadeAlpha(0, 1, true);
    FrameLoop::Step(0.25F);
    FrameLoop::Step(0.25F);
    EXPECT_FLOAT_EQ(image->Tint().a, 0.5F);
    // A fade of no length must arrive at its end even while scaled time stands still.
    image->CrossFadeAlpha(1, 0);
    FrameLoop::Step(0.25F);
    EXPECT_EQ(image->Tint().a, 1);
}

// A camera sees what stands on its layers, but a canvas on the screen is its camera's whatever
// layer the canvas stands on; one in the world is seen only on its camera's layers.
TEST_F(CanvasTest, AScreenCanvasIsDrawnByItsCameraOnAnyLayerAndAWorldOneOnlyOnItsLayers) {
    constexpr int Seen = 3;
    constexpr int Unseen = 9;
    // The mask holds the bit of layer 3 alone, so layer 9 is outside it.
    camera->cullingMask = 1 << Seen;
    root->SetLayer(Unseen);
    AddBlock(Colors::Red, Middle);
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#FF0000"));
    canvas->SetMode(CanvasMode::World);
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#000000"));
    root->SetLayer(Seen);
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#FF0000"));
}

TEST_F(CanvasTest, AWorldCanvasIsSeenAndHitInPerspective) {
    camera->orthographic = false;
    camera->node()->tag = "MainCamera";
    canvas->SetMode(CanvasMode::World);
    // The canvas names no camera from here on, which leaves the one tagged above to draw it and to
    // hit it.
    canvas->SetCamera(nullptr);
    root->SetLocalScale(0.1F);
    root->SetLocalEulerAngles({0, 40, 0});
    const Handle<Image> image = AddBlock(Colors::Red, {200, 100, 60, 60});
    // LocalToScreen measures from the screen's corner, while the helpers add half the screen
    // themselves, so that half is taken off here.
    const Vector2 point = Canvases::LocalToScreen(image->node(), {}) - OnScreen({});
    // The block lies up and to the right of the canvas's centre, so the centre stays empty.
    EXPECT_THAT(ColorsAt({point, {0, 0}}), ElementsAre("#FF0000", "#000000"));
    EXPECT_THAT(HitsAt(point), ElementsAre(image));
}

TEST_F(CanvasTest, AFaultyMeshCostsOnlyItsOwnGraphic) {
    struct Faulty : MeshModifier {
        // Vertex 99 is far beyond those of a plain image, so the triangle points at nothing.
        void ModifyMesh(GraphicMesh& mesh) override { mesh.AddTriangle(0, 1, 99); }
    };
    AddBlock(Colors::Red, Middle);
    // This image is white and stands above the red block: if it were drawn, the centre would not
    // be red.
    Add(Middle)->node()->AddComponent<Faulty>();
    // Must come before the capture, because the mesh is built and refused while the picture is
    // made.
    TestLog::ExpectError("mesh");
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#FF0000"));
}

}  // namespace
}  // namespace r47
