#include "engine/canvas/canvas_batches.h"

#include <cstring>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/mask.h"
#include "tests/engine/canvas/canvas_fixture.h"

namespace r47 {
namespace {

using CanvasBatchesTest = CanvasFixture;

bool SameVertices(std::span<const Vertex> one, std::span<const Vertex> other) {
    return one.size() == other.size() &&
           std::memcmp(one.data(), other.data(), one.size_bytes()) == 0;
}

// What the canvas draws now, against batches made from nothing out of the same list.
void ExpectAsRebuilt(Canvas& root, const std::string& step) {
    SCOPED_TRACE(step);
    const CanvasSpace space = CanvasSystem::SpaceOf(root);
    for (const CanvasSystem::Sheet& sheet : CanvasSystem::BatchedSheetsOf(root)) {
        CanvasBatches fresh;
        fresh.Rebuild(*sheet.list, space, sheet.alpha);
        const std::span<const CanvasBatches::Batch> kept = sheet.batches->Batches();
        ASSERT_EQ(kept.size(), fresh.Batches().size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const CanvasBatches::Batch& one = kept[i];
            const CanvasBatches::Batch& other = fresh.Batches()[i];
            EXPECT_EQ(one.material, other.material) << "batch " << i;
            EXPECT_EQ(one.texture, other.texture) << "batch " << i;
            EXPECT_EQ(one.stencil, other.stencil) << "batch " << i;
            EXPECT_TRUE(SameVertices(one.vertices, other.vertices)) << "batch " << i;
            EXPECT_EQ(one.indices, other.indices) << "batch " << i;
            EXPECT_EQ(one.covered, other.covered) << "batch " << i;
        }
    }
}

TEST_F(CanvasBatchesTest, APatchDrawsWhatARebuildWould) {
    const Ref<Sprite> frame = NewSprite(Colors::Red);
    const Ref<Sprite> icon = NewSprite(Colors::Green);
    List<Handle<Image>> frames;
    List<Handle<Image>> icons;
    List<Handle<Label>> counts;
    for (int cell = 0; cell < 6; ++cell) {
        const float x = -330 + cell * 110.0F;
        frames.Add(Add({x, 0, 100, 60}))->SetSprite(frame);
        icons.Add(Add({x + 10, 10, 40, 40}))->SetSprite(icon);
        counts.Add(AddLabel(Format("{0}", cell), {x + 55, 10, 40, 40}));
    }
    const Handle<Node> clip = Add<RectMask>({-300, -200, 150, 60})->node();
    const Handle<Label> clipped = Add<Label>({-20, 0, 400, 60}, clip);
    clipped->SetText("runs out");
    const Handle<Image> shape = AddBlock(Colors::Blue, {200, -200, 100, 100});
    shape->node()->SetLocalEulerAngles({0, 0, 45});
    shape->node()->AddComponent<Mask>();
    const Handle<Image> masked = AddBlock(Colors::Yellow, {-60, -60, 60, 120}, shape->node());
    const Handle<CanvasGroup> group = Add<CanvasGroup>({-100, 150, 300, 100});
    group->SetAlpha(0.5F);
    const Handle<Label> faded = Add<Label>({0, 0, 300, 100}, group->node());
    faded->SetText("faded");
    const Handle<Label> apart = AddLabel("apart", {-100, 250, 200, 50});
    apart->node()->AddComponent<Canvas>()->SetOverrideSorting(true);
    NextWork();

    const struct {
        const char* step;
        std::function<void()> change;
        bool patched;
    } steps[] = {
        {"a count grows", [&] { counts[0]->SetText("12345"); }, true},
        {"and shrinks", [&] { counts[0]->SetText("8"); }, true},
        {"two at once", [&] { counts[1]->SetText("99"), counts[2]->SetText("1"); }, true},
        {"emptied", [&] { counts[4]->SetText(""); }, false},
        {"filled again", [&] { counts[4]->SetText("4"); }, false},
        {"a colour", [&] { frames[1]->SetColor(Colors::Blue); }, true},
        {"a tint and grey", [&] { icons[2]->SetGrey(true), icons[2]->SetTint(Colors::Gray); },
         true},
        {"cut by a rectangle", [&] { clipped->SetText("runs out further still"); }, true},
        {"inside a stencil mask", [&] { masked->SetColor(Colors::White); }, true},
        {"the mask's own shape", [&] { shape->SetColor(Colors::Green); }, true},
        {"in a faded group", [&] { faded->SetText("faded and longer"); }, true},
        {"moves within its cell", [&] { icons[3]->node()->SetOffsets({12, 12}, {52, 52}); }, true},
        {"moves onto the next frame", [&] { icons[4]->node()->SetOffsets({205, 10}, {245, 50}); },
         false},
        {"and back", [&] { icons[4]->node()->SetOffsets({120, 10}, {160, 50}); }, false},
        {"hidden by its tint", [&] { frames[0]->SetTint(Colors::Clear); }, false},
        {"shown again", [&] { frames[0]->SetTint(Colors::White); }, false},
        {"switched off", [&] { icons[1]->SetActive(false); }, false},
        {"another texture", [&] { icons[5]->SetSprite(frame); }, false},
        {"the group fades", [&] { group->SetAlpha(0.25F); }, false},
        {"on a canvas of its own", [&] { apart->SetText("apart still"); }, true},
        {"reordered", [&] { frames[2]->node()->SetAsLastSibling(); }, false},
    };
    for (const auto& [step, change, patched] : steps) {
        change();
        const CanvasStats work = NextWork();
        EXPECT_EQ(work.canvasesPatched, patched ? 1 : 0) << step;
        EXPECT_EQ(work.canvasesBatched, patched ? 0 : 1) << step;
        ExpectAsRebuilt(*canvas, step);
    }
    EXPECT_THAT(ColorsAt({{-100, 5}, {30, 30}}), testing::ElementsAre("#FF0000", "#00FF00"));
}

}  // namespace
}  // namespace r47
