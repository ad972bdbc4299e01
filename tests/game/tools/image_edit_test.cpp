// The image position editor: cells know their grid positions from their names, marks go to every
// cell of a position until the next opening, and a click reaches the latest handler; its scene
// marks and clears cells under the pointer.
#include "game/tools/sandbox/image_edit.h"

#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "engine/canvas/label.h"
#include "engine/render/texture.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// Builds a manager with three cells, two of them sharing the name 1,2, and steps once before a
// test looks at them. The fixture tests work through the shared ImageEditControl: Init opens the
// editor with a texture and a click handler, AddPosition marks cells by grid position, and a tap
// hands the cell to the handler. Marks are read back from the alpha of each cell's image. The last
// test leaves this tree aside, sets up the stage itself and taps a cell in the real scene.
struct ImageEditSurface : StageTest {
    ImageEditSurface() {
        root = Build(R"(
<Node class="ImageEditManager" anchor="fill" preview="#preview">
  <Image name="preview" anchor="bottom left" pivot="0 0"/>
  <Node name="1,2" class="ImageEdit" add="Image Button" size="200 100" pos="-150 0">
    <ImageEditHitArea name="Image" anchor="fill"/>
  </Node>
  <Node name="1,2" class="ImageEdit" add="Image Button" size="200 100" pos="150 0">
    <ImageEditHitArea name="Image" anchor="fill"/>
  </Node>
  <Node name="x,3" class="ImageEdit" add="Image Button" size="200 100" pos="0 200">
    <ImageEditHitArea name="Image" anchor="fill"/>
  </Node>
</Node>)");
        Pilot::Step();
    }

    List<Handle<ImageEdit>> Cells() const { return root->GetComponentsInChildren<ImageEdit>(); }

    static bool IsMarked(const Handle<ImageEdit>& cell) { return cell->image->color().a > 0; }

    Handle<Node> root;
};

TEST_F(ImageEditSurface, CellsReadTheirPositionsFromTheirNamesAndTheManagerFindsThem) {
    const List<Handle<ImageEdit>> cells = Cells();
    ASSERT_EQ(cells.Count(), 3);
    EXPECT_EQ(cells[0]->GetPosition(), Vector2Int(1, 2));
    // A part of the name that is not a number reads as 0, so x,3 gives (0, 3).
    EXPECT_EQ(cells[2]->GetPosition(), Vector2Int(0, 3));
    EXPECT_EQ(ImageEditControl::Instance().manager->edits.Count(), 3);
    const Handle<ImageEditHitArea> diamond =
        cells[0]->node()->Find("Image")->GetComponent<ImageEditHitArea>();
    // The hit area is a diamond inside the 200 by 100 cell, with half extents 100 and 50. The
    // point (90, 0) is at 90/100 = 0.9 and inside, while (60, 30) adds up to 60/100 + 30/50 = 1.2
    // and is outside, though the cell's rectangle holds it.
    EXPECT_TRUE(diamond->ContainsPoint({90, 0}));
    EXPECT_TRUE(diamond->ContainsPoint({0, 45}));
    EXPECT_FALSE(diamond->ContainsPoint({60, 30}));
}

TEST_F(ImageEditSurface, MarksGoToEveryCellOfAPositionAndInitClearsThem) {
    const auto texture = New<Texture>(64, 32);
    ImageEditControl::Instance().Init(texture, nullptr);
    EXPECT_EQ(ImageEditControl::Instance().manager->preview->node()->Size(), Vector2(64, 32));
    // An empty list is accepted and marks nothing. In the next call (5, 5) has no cell and is
    // passed over, while (1, 2) marks both cells of that name.
    ImageEditControl::Instance().AddPosition({});
    ImageEditControl::Instance().AddPosition({{1, 2}, {5, 5}});
    const List<Handle<ImageEdit>> cells = Cells();
    EXPECT_TRUE(IsMarked(cells[0]));
    EXPECT_TRUE(IsMarked(cells[1]));
    EXPECT_FALSE(IsMarked(cells[2]));
    EXPECT_EQ(cells[0]->image->color(), Color(0.9F, 0.2F, 0.2F, 0.5F));
    ImageEditControl::Instance().AddPosition({{0, 3}});
    // Marks add up: a later AddPosition leaves the earlier ones standing until Init.
    EXPECT_TRUE(IsMarked(cells[0]));
    ImageEditControl::Instance().Init(texture, nullptr);
    for (const Handle<ImageEdit>& cell : cells) {
        EXPECT_FALSE(IsMarked(cell));
    }
}

TEST_F(ImageEditSurface, AClickReachesTheLatestHandlerWithItsCell) {
    Pilot::Tap("x,3");  // Before any handler: nothing.
    List<Vector2Int> first;
    List<Vector2Int> second;
    const auto texture = New<Texture>(8, 8);
    ImageEditControl::Instance().Init(
        texture, Unowned([&](Handle<ImageEdit> edit) { first.Add(edit->GetPosition()); }));
    // The second Init replaces the first handler instead of joining it, so one tap must add one
    // entry to second and none to first.
    ImageEditControl::Instance().Init(
        texture, Unowned([&](Handle<ImageEdit> edit) { second.Add(edit->GetPosition()); }));
    Pilot::Tap("x,3");
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(second, List<Vector2Int>{Vector2Int(0, 3)});
}

TEST(ImageEditScene, ACellTappedInTheSceneIsMarkedAndTappedAgainCleared) {
    Stage::SetUp(TestFolder());
    Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::ImagePositionEditor));
    Pilot::Wait(1);
    const Handle<ImageEditScene> scene =
        Pilot::Expect("ImagePositionEditor/entry")->GetComponent<ImageEditScene>();
    ASSERT_TRUE(scene->marked.Contains(Vector2Int(3, 3)));
    const Handle<ImageEdit> cell = Pilot::Expect("cells/1,1")->GetComponent<ImageEdit>();
    // The cell has to start clear, or the first tap would remove a mark instead of setting one.
    EXPECT_EQ(cell->image->color().a, 0);
    Pilot::Tap("cells/1,1");
    EXPECT_GT(cell->image->color().a, 0);
    EXPECT_TRUE(scene->marked.Contains(Vector2Int(1, 1)));
    Pilot::Tap("cells/1,1");
    EXPECT_EQ(cell->image->color().a, 0);
    EXPECT_FALSE(scene->marked.Contains(Vector2Int(1, 1)));
    // The picked text still names the cell after the second tap has cleared its mark.
    Pilot::Expect("picked/~\"1,1\"");
}

}  // namespace
}  // namespace r47
