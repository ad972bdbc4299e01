#include "engine/canvas/canvas_batches.h"

#include <cstring>
#include <random>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/draw_list.h"
#include "engine/canvas/effects.h"
#include "engine/canvas/mask.h"
#include "engine/math/extent.h"
#include "tests/engine/canvas/canvas_fixture.h"

namespace r47 {
namespace {

using testing::_;
using testing::FieldsAre;
class CanvasBatchesTest : public CanvasFixture {
protected:
    // A name tag as over a map: a group of `width` at `at` with a pill of the page and a name on
    // it, kept in `tags` and `names`.
    void AddTag(Vector2 at, float width, const Ref<Sprite>& page, std::string name) {
        const Handle<CanvasGroup> tag = Add<CanvasGroup>({at.x, at.y, width, 40});
        Add({0, 0, width, 24}, tag->node())->SetSprite(page);
        names.Add(Add<Label>({4, 2, width - 10, 20}, tag->node()));
        names.Last()->SetText(std::move(name));
        tags.Add(tag);
    }

    // The batches of the canvas's first sheet.
    std::span<const CanvasBatches::Batch> FirstBatches() const {
        return CanvasSystem::BatchedSheetsOf(*canvas)[0].batches->Batches();
    }

    List<Handle<CanvasGroup>> tags;
    List<Handle<Label>> names;
};

bool SameVertices(std::span<const Vertex> one, std::span<const Vertex> other) {
    return one.size() == other.size() &&
           std::memcmp(one.data(), other.data(), one.size_bytes()) == 0;
}

// Batches chosen as the canvas always has: each graphic scans back over at most 24 batches, joins
// the first that draws alike, and stops at the first that holds any graphic under it.
std::vector<CanvasBatches::Batch> BatchedByScanning(DrawList& list, const CanvasSpace& space,
                                                    float alpha) {
    std::vector<CanvasBatches::Batch> batches;
    std::vector<std::vector<Rect>> covered;
    for (const DrawList::Item& item : list.Items()) {
        const PlacedMesh& mesh = PlacedMesh::Of(*item.graphic, space, {.alpha = alpha});
        if (!mesh.Draws()) {
            continue;
        }
        std::optional<std::size_t> chosen;
        for (std::size_t back = 1; back <= std::min<std::size_t>(batches.size(), 24); ++back) {
            const std::size_t index = batches.size() - back;
            const CanvasBatches::Batch& batch = batches[index];
            if (batch.material == item.graphic->material() && batch.stencil == item.stencil &&
                (!batch.texture || !mesh.texture || batch.texture == mesh.texture)) {
                chosen = index;
                break;
            }
            if (std::ranges::any_of(covered[index], [&](const Rect& box) {
                    return box.x < mesh.bounds.x + mesh.bounds.width &&
                           mesh.bounds.x < box.x + box.width &&
                           box.y < mesh.bounds.y + mesh.bounds.height &&
                           mesh.bounds.y < box.y + box.height;
                })) {
                break;
            }
        }
        if (!chosen) {
            chosen = batches.size();
            batches.push_back({.material = item.graphic->material(), .stencil = item.stencil});
            covered.emplace_back();
        }
        CanvasBatches::Batch& batch = batches[*chosen];
        batch.texture = mesh.texture ? mesh.texture : batch.texture;
        mesh.AppendTo(batch.vertices, batch.indices);
        covered[*chosen].push_back(mesh.bounds);
    }
    return batches;
}

void ExpectSameBatches(std::span<const CanvasBatches::Batch> kept,
                       std::span<const CanvasBatches::Batch> fresh) {
    ASSERT_EQ(kept.size(), fresh.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const CanvasBatches::Batch& one = kept[i];
        const CanvasBatches::Batch& other = fresh[i];
        EXPECT_EQ(one.material, other.material) << "batch " << i;
        EXPECT_EQ(one.texture, other.texture) << "batch " << i;
        EXPECT_EQ(one.stencil, other.stencil) << "batch " << i;
        EXPECT_TRUE(SameVertices(one.vertices, other.vertices)) << "batch " << i;
        EXPECT_EQ(one.indices, other.indices) << "batch " << i;
    }
}

// The corners of the triangles that a batch draws, in order, but for those of one corner thrice,
// which cover nothing.
std::vector<Vertex> Drawn(const CanvasBatches::Batch& batch) {
    std::vector<Vertex> corners;
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
        const std::span<const std::uint32_t> triangle = std::span(batch.indices).subspan(i, 3);
        if (triangle[0] == triangle[1] && triangle[1] == triangle[2]) {
            continue;
        }
        for (const std::uint32_t index : triangle) {
            corners.push_back(batch.vertices.at(index));
        }
    }
    return corners;
}

// What the canvas draws now, against batches made from nothing out of the same list: a patch may
// leave vertices unused and triangles that cover nothing, but draws the same triangles in the same
// calls.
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
            EXPECT_TRUE(SameVertices(Drawn(one), Drawn(other))) << "batch " << i;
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
    // A group inside it, drawn before the outer group's own graphics, takes the outer alpha too.
    const Handle<CanvasGroup> inner = Add<CanvasGroup>({0, 0, 300, 40}, group->node());
    Add<Label>({0, 0, 300, 40}, inner->node())->SetText("inner");
    const Handle<Label> faded = Add<Label>({0, 0, 300, 100}, group->node());
    faded->SetText("faded");
    // Under layers, a group's graphics lie apart in the list.
    const Handle<Node> layered = Add<DrawLayers>({300, 100, 200, 100})->node();
    List<Handle<CanvasGroup>> badges;
    for (int i = 0; i < 2; ++i) {
        badges.Add(Add<CanvasGroup>({i * 60.0F, 0, 50, 50}, layered));
        Add({0, 0, 50, 50}, badges.Last()->node())->SetSprite(icon);
        AddBlock(Colors::Red, {30, 30, 20, 20}, badges.Last()->node())->SetDrawLayer(1);
    }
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
        {"emptied", [&] { counts[4]->SetText(""); }, true},
        {"filled again", [&] { counts[4]->SetText("4"); }, true},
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
        {"the first graphic's material",
         [&] { frames[0]->SetMaterial(New<Material>(Shader::Find(Shaders::UIEffect))); }, false},
        {"the group fades", [&] { group->SetAlpha(0.25F); }, true},
        {"and goes", [&] { group->SetAlpha(0); }, true},
        {"and comes back", [&] { group->SetAlpha(1); }, true},
        {"the group inside it fades", [&] { inner->SetAlpha(0.5F); }, true},
        {"and the group around it", [&] { group->SetAlpha(0.75F); }, true},
        {"a group under layers fades", [&] { badges[0]->SetAlpha(0.5F); }, false},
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

// Graphics of one look make one batch, which each joins whatever it overlaps: one that moves over
// the others, fades or changes colour is patched in its place and draws what a rebuild would.
TEST_F(CanvasBatchesTest, AGraphicOfTheOnlyBatchThatMovesOverOthersIsPatched) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    List<Handle<Image>> blocks;
    for (int i = 0; i < 12; ++i) {
        blocks.Add(Add({-300 + i * 50.0F, 0, 60, 60}))->SetSprite(page);
    }
    NextWork();
    ASSERT_EQ(FirstBatches().size(), 1U);
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"moves over its neighbours", [&] { blocks[2]->node()->SetOffsets({-60, 20}, {0, 80}); }},
        {"two move apart",
         [&] {
             blocks[5]->node()->SetOffsets({300, 200}, {360, 260});
             blocks[9]->node()->SetOffsets({-400, -200}, {-340, -140});
         }},
        {"fades", [&] { blocks[7]->SetColor(Colors::Red.WithAlpha(0.5F)); }},
        {"another colour", [&] { blocks[0]->SetColor(Colors::Blue); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        const CanvasStats work = NextWork();
        EXPECT_EQ(work.canvasesPatched, 1) << step;
        EXPECT_EQ(work.canvasesBatched, 0) << step;
        ExpectAsRebuilt(*canvas, step);
    }
}

// Tags that come, go, move and change over one another, as labels over a map do: each step is
// patched or batched anew, and either way draws what batches made from nothing would.
TEST_F(CanvasBatchesTest, TagsThatComeAndGoArePatchedAsARebuildWouldBatchThem) {
    std::mt19937 random(11);
    const List<Ref<Sprite>> pages{NewSprite(Colors::Red), NewSprite(Colors::Green),
                                  NewSprite(Colors::Blue)};
    struct Tag {
        Handle<CanvasGroup> group;
        Handle<Image> pill;
        Handle<Label> name;
        Handle<Image> icon;
    };
    std::uniform_real_distribution<float> across(-600, 500);
    const auto place = [&](const Tag& tag) {
        const Vector2 at{across(random), across(random) / 2};
        tag.group->node()->SetOffsets(at, at + Vector2(110, 40));
    };
    // A batch that no texture made, which the first picture of a tag gives its texture.
    AddLabel("tags", {-640, 320, 200, 40});
    List<Tag> tags;
    for (int i = 0; i < 60; ++i) {
        Tag tag;
        tag.group = Add<CanvasGroup>({0, 0, 110, 40});
        tag.pill = Add({0, 0, 110, 24}, tag.group->node());
        tag.pill->SetSprite(pages[i % 7 == 0 ? 1 : 0]);
        tag.name = Add<Label>({8, 2, 90, 20}, tag.group->node());
        tag.name->SetText(Format("tag {0}", i));
        tag.icon = Add({0, 24, 16, 16}, tag.group->node());
        tag.icon->SetSprite(pages[i % 3 == 0 ? 1 : 0]);
        place(tag);
        tag.group->SetAlpha(i % 4 == 0 ? 0 : 1);
        tags.Add(tag);
    }
    NextWork();

    int patched = 0;
    for (int step = 0; step < 300; ++step) {
        for (int change = 0; change < 1 + int(random() % 4); ++change) {
            const Tag& tag = tags[random() % tags.Count()];
            switch (random() % 6) {
            case 0:
            case 1:
                tag.group->SetAlpha(tag.group->Alpha() > 0 ? 0 : 1);
                break;
            case 2:
                // Comes where its object is now, as a label taken from the hidden ones.
                tag.group->SetAlpha(0);
                place(tag);
                tag.name->SetText(Format("{0}", random() % 1000));
                tag.group->SetAlpha(1);
                break;
            case 3:
                tag.name->SetText(random() % 5 == 0 ? "" : Format("n{0}", random() % 100));
                break;
            case 4:
                (random() % 2 == 0 ? tag.icon : tag.pill)->SetSprite(pages[random() % 3]);
                break;
            default:
                tag.group->SetAlpha(0.5F);
                break;
            }
        }
        patched += NextWork().canvasesPatched;
        ExpectAsRebuilt(*canvas, Format("step {0}", step));
        if (HasFailure()) {
            break;
        }
    }
    // Most steps are patched; the rest chose otherwise than the batches, and were batched anew.
    EXPECT_GT(patched, 150);
}

// Labels of one page, as over a map, are drawn in one batch, which the first of them makes: the
// first one that goes or comes again, and the last that goes, are patched like any other.
TEST_F(CanvasBatchesTest, TheGraphicThatMakesTheOnlyBatchComesAndGoesInAPatch) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    for (int i = 0; i < 12; ++i) {
        const Handle<CanvasGroup> tag = Add<CanvasGroup>({-600 + i * 100.0F, 0, 90, 40});
        // Only the first shows a picture: the batch takes its texture from it.
        if (i == 0) {
            Add({0, 0, 90, 24}, tag->node())->SetSprite(page);
        } else {
            Add<Label>({8, 2, 80, 20}, tag->node())->SetText(Format("tag {0}", i));
        }
        Add({0, 24, 16, 16}, tag->node())->SetSprite(i % 2 == 0 ? page : nullptr);
        tags.Add(tag);
    }
    NextWork();
    const auto batches = [&] { return CanvasSystem::BatchedSheetsOf(*canvas)[0].batches; };
    ASSERT_EQ(batches()->Batches().size(), 1U);
    struct Step {
        std::string_view what;
        std::vector<int> hide;
        std::vector<int> show;
    };
    std::vector<Step> steps{{"the first goes", {0}, {}},
                            {"the first comes again", {}, {0}},
                            {"the first two go", {0, 1}, {}},
                            {"the second comes before the one that made the batch", {}, {1}}};
    // One by one, each the one that made the batch, the last leaving none.
    for (int tag = 1; tag < tags.Count(); ++tag) {
        steps.push_back({"the first of those left goes", {tag}, {}});
    }
    for (const Step& step : steps) {
        for (const int tag : step.hide) {
            tags[tag]->SetAlpha(0);
        }
        for (const int tag : step.show) {
            tags[tag]->SetAlpha(1);
        }
        EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1)) << step.what;
        ExpectAsRebuilt(*canvas, std::string(step.what));
    }
    EXPECT_TRUE(batches()->Batches().empty());
    tags[0]->SetAlpha(1);
    NextWork();
    ExpectAsRebuilt(*canvas, "one comes");

    // And at random, the unused vertices batched away now and then.
    std::mt19937 random(5);
    int patched = 0;
    for (int step = 0; step < 200; ++step) {
        for (int change = 0; change < 1 + int(random() % 3); ++change) {
            const Handle<CanvasGroup>& tag = tags[random() % tags.Count()];
            tag->SetAlpha(tag->Alpha() > 0 ? 0 : 1);
        }
        patched += NextWork().canvasesPatched;
        ExpectAsRebuilt(*canvas, Format("step {0}", step));
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(patched, 150);
}

// A tag that goes keeps its place in its batch, drawing nothing there, and one that comes back to
// it with as many indices is written there: the other tags' indices stay where they are, and once
// all have come back the batches are those of a rebuild to the last index.
TEST_F(CanvasBatchesTest, TagsThatGoAndComeBackKeepTheirPlaceInTheBatch) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    for (int i = 0; i < 16; ++i) {
        AddTag({-600 + i * 70.0F, 0}, 60, page, Format("t{0}", i % 10));
    }
    NextWork();
    ASSERT_EQ(FirstBatches().size(), 1U);
    const std::vector<std::uint32_t> before = FirstBatches()[0].indices;
    const auto unchangedBut = [&](const std::string& step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(FirstBatches()[0].indices.size(), before.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            differ += FirstBatches()[0].indices[i] != before[i] ? 1 : 0;
        }
        // Each tag's quad and two glyphs: 18 indices a tag.
        EXPECT_LE(differ, 2 * 18U);
        ExpectAsRebuilt(*canvas, step);
    };
    for (const int tag : {0, 9}) {
        tags[tag]->SetAlpha(0);
    }
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    unchangedBut("two go");
    tags[9]->SetAlpha(1);
    names[0]->SetText("t7");
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    unchangedBut("one comes back, the other changes its text while it is away");
    tags[0]->SetAlpha(1);
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    unchangedBut("the other comes back");
    CanvasBatches fresh;
    const CanvasSystem::Sheet sheet = CanvasSystem::BatchedSheetsOf(*canvas)[0];
    fresh.Rebuild(*sheet.list, CanvasSystem::SpaceOf(*canvas), sheet.alpha);
    ExpectSameBatches(FirstBatches(), fresh.Batches());

    // One that comes back with more indices than its place holds has the batch written anew from
    // there on; one that is away meanwhile keeps its place through that, and comes back to it.
    tags[3]->SetAlpha(0);
    tags[12]->SetAlpha(0);
    NextWork();
    names[3]->SetText("t33");
    tags[3]->SetAlpha(1);
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    ExpectAsRebuilt(*canvas, "one comes back larger");
    const std::size_t larger = FirstBatches()[0].indices.size();
    EXPECT_EQ(larger, before.size() + 6);
    tags[12]->SetAlpha(1);
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    ExpectAsRebuilt(*canvas, "the other comes back after it");
    EXPECT_EQ(FirstBatches()[0].indices.size(), larger);
}

// A tag that moved, faded or changed its text while away comes back as a rebuild would draw it;
// one that comes back to its kept place unchanged leaves there the vertices it wrote before it
// went. The vertices that nothing draws are marked in the batch, where only a write would change
// them.
TEST_F(CanvasBatchesTest, TagsChangedWhileAwayComeBackAsRebuiltAndOneUnchangedWritesNothing) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    for (int i = 0; i < 16; ++i) {
        AddTag({-600 + i * 70.0F, 0}, 60, page, Format("t{0}", i % 10));
    }
    NextWork();
    ASSERT_EQ(FirstBatches().size(), 1U);
    for (const int tag : {2, 5, 8, 11}) {
        tags[tag]->SetAlpha(0);
    }
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    constexpr std::uint8_t Mark = 77;
    const auto markUndrawn = [&] {
        const CanvasBatches::Batch& batch = FirstBatches()[0];
        std::vector<bool> drawn(batch.vertices.size());
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            const std::span<const std::uint32_t> triangle = std::span(batch.indices).subspan(i, 3);
            if (triangle[0] != triangle[1] || triangle[1] != triangle[2]) {
                for (const std::uint32_t index : triangle) {
                    drawn[index] = true;
                }
            }
        }
        auto& vertices = const_cast<std::vector<Vertex>&>(batch.vertices);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            if (!drawn[i]) {
                vertices[i].color.a = Mark;
            }
        }
    };
    const auto marked = [&] {
        return std::ranges::count_if(Drawn(FirstBatches()[0]),
                                     [&](const Vertex& corner) { return corner.color.a == Mark; });
    };
    tags[5]->node()->SetAnchoredPosition(tags[5]->node()->AnchoredPosition() + Vector2(3, 1));
    names[8]->SetText("t88");
    tags[11]->SetAlpha(0.5F);
    tags[5]->SetAlpha(1);
    tags[8]->SetAlpha(1);
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    ExpectAsRebuilt(*canvas, "one moved, one faded and one with another text come back");
    markUndrawn();
    tags[2]->SetAlpha(1);
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1));
    // Its pill and its two glyphs, two triangles each, as they were before it went.
    EXPECT_EQ(marked(), 3 * 6);
}

// Of many tags in one batch, most may go away and come back, as the labels of a map that pans
// do at the screen's edge: the places they keep hold no waste, and each step is patched however
// many are away. Vertices that no graphic holds any more, as those that meshes grown out of
// their places leave behind, have the batch made anew once they pass a third of it.
TEST_F(CanvasBatchesTest, KeptPlacesOfTagsAwayAreNoWasteButVerticesLeftBehindAre) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    for (int i = 0; i < 120; ++i) {
        AddTag({-600 + (i % 12) * 100.0F, -300 + (i / 12) * 60.0F}, 90, page,
               Format("tag {0:000}", i));
    }
    NextWork();
    ASSERT_EQ(FirstBatches().size(), 1U);
    const std::vector<std::uint32_t> before = FirstBatches()[0].indices;
    for (int step = 0; step < 9; ++step) {
        for (int i = step * 10; i < step * 10 + 10; ++i) {
            tags[i]->SetAlpha(0);
        }
        EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1)) << "step " << step;
    }
    ExpectAsRebuilt(*canvas, "90 of 120 away");
    for (int step = 0; step < 9; ++step) {
        for (int i = step * 10; i < step * 10 + 10; ++i) {
            tags[i]->SetAlpha(1);
        }
        EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1)) << "step " << step;
    }
    EXPECT_EQ(FirstBatches()[0].indices, before);

    // Texts that grow out of their places each step, leaving their vertices behind.
    int rebuiltAt = -1;
    for (int step = 0; step < 8 && rebuiltAt < 0; ++step) {
        for (int i = 0; i < 30; ++i) {
            names[i]->SetText(Format("tag {0:000}", i) + std::string(4 * (step + 1), 'x'));
        }
        const CanvasStats work = NextWork();
        ExpectAsRebuilt(*canvas, Format("grown, step {0}", step));
        rebuiltAt = work.canvasesBatched > 0 ? step : -1;
    }
    EXPECT_GT(rebuiltAt, 0);
}

// A tag that comes back with fewer indices than its place holds, or whose text shrinks while it
// shows, keeps the rest of its place drawing nothing; one that grows again into that room moves
// none of the batch's other indices, and only one that outgrows it does.
TEST_F(CanvasBatchesTest, ATagOfFewerIndicesKeepsItsPlaceForMore) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    for (int i = 0; i < 12; ++i) {
        AddTag({-600 + i * 100.0F, 0}, 90, page, Format("tag{0}", i % 10));
    }
    NextWork();
    ASSERT_EQ(FirstBatches().size(), 1U);
    const std::size_t size = FirstBatches()[0].indices.size();
    const auto step = [&](const std::string& what, std::size_t wanted) {
        EXPECT_THAT(NextWork(), FieldsAre(_, _, 0, 1)) << what;
        EXPECT_EQ(FirstBatches()[0].indices.size(), wanted) << what;
        ExpectAsRebuilt(*canvas, what);
    };
    tags[3]->SetAlpha(0);
    step("one goes", size);
    names[3]->SetText("t");
    tags[3]->SetAlpha(1);
    step("it comes back shorter", size);
    names[3]->SetText("tag3");
    step("and grows back while it shows", size);
    names[5]->SetText("t5");
    step("another shrinks while it shows", size);
    names[5]->SetText("tag5");
    step("and grows back", size);
    // A glyph more than its place holds: six indices more, after its own.
    names[5]->SetText("tag55");
    step("and outgrows it", size + 6);
}

// Several tags that come at once, some to the places they kept and some with none, into batches
// of two pages, among others whose texts grow or shrink: most steps are one patch, and each draws
// what a rebuild would.
TEST_F(CanvasBatchesTest, ManyTagsThatComeAtOnceArePutInAmongTheirNeighbours) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    const Ref<Sprite> other = NewSprite(Colors::Green);
    for (int i = 0; i < 100; ++i) {
        // A picture of another page now and then, which makes batches of their own.
        AddTag({-620 + i % 20 * 62.0F, -300 + i / 20 * 120.0F}, 58, i % 9 == 4 ? other : page,
               Format("t{0}", i % 10));
        // Those hidden from the start have never had a place in a batch.
        tags.Last()->SetAlpha(i % 3 == 0 ? 0 : 1);
    }
    NextWork();
    std::mt19937 random(3);
    int patched = 0;
    for (int step = 0; step < 80; ++step) {
        for (int change = 0; change < 1 + int(random() % 6); ++change) {
            const int tag = int(random() % tags.Count());
            const bool comes = tags[tag]->Alpha() == 0;
            if (comes && random() % 2 == 0) {
                names[tag]->SetText(Format("{0}", random() % 1000));
            }
            tags[tag]->SetAlpha(comes ? 1 : 0);
        }
        for (int change = 0; change < int(random() % 4); ++change) {
            names[random() % names.Count()]->SetText(Format("{0}", random() % 1000));
        }
        patched += NextWork().canvasesPatched;
        ExpectAsRebuilt(*canvas, Format("step {0}", step));
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(patched, 60);
}

// A screen whose meshes are all built anew every frame keeps none of them after the second, and
// draws what it drew while it kept them; a mesh that is wanted again unchanged, as when its canvas
// is batched anew, is built once more and kept from then on.
TEST_F(CanvasBatchesTest, MeshesBuiltAnewEveryFrameAreNotKeptAndDrawTheSame) {
    const Ref<Sprite> frame = NewSprite(Colors::Red);
    frame->border = {8, 8, 8, 8};
    List<Handle<Graphic>> graphics;
    for (int cell = 0; cell < 4; ++cell) {
        const float x = -330 + cell * 110.0F;
        const Handle<Image> image = Add({x, 0, 100, 60});
        image->SetSprite(frame);
        graphics.Add(image);
        graphics.Add(AddLabel(Format("x{0}", cell * 7), {x + 10, 10, 80, 40}));
    }
    const Handle<Node> clip = Add<RectMask>({-300, -200, 150, 60})->node();
    const Handle<Label> clipped = Add<Label>({-20, 0, 400, 60}, clip);
    clipped->SetText("runs out of its box");
    graphics.Add(clipped);
    const Handle<Image> turned = AddBlock(Colors::Blue, {200, -200, 100, 100});
    turned->node()->SetLocalEulerAngles({0, 0, 30});
    graphics.Add(turned);
    const auto drawn = [&] {
        std::vector<std::vector<Vertex>> all;
        for (const CanvasSystem::Sheet& sheet : CanvasSystem::BatchedSheetsOf(*canvas)) {
            for (const CanvasBatches::Batch& batch : sheet.batches->Batches()) {
                all.push_back(Drawn(batch));
            }
        }
        return all;
    };
    const auto expectSame = [&](const std::vector<std::vector<Vertex>>& one, const char* step) {
        const std::vector<std::vector<Vertex>> now = drawn();
        ASSERT_EQ(now.size(), one.size()) << step;
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_TRUE(SameVertices(now[i], one[i])) << step << ", batch " << i;
        }
    };
    const auto rebuildAll = [&] {
        for (const Handle<Graphic>& graphic : graphics) {
            graphic->SetMeshDirty();
        }
        return NextWork();
    };
    // Batched anew with nothing changed: a graphic that draws nothing comes or goes, so that the
    // list is made anew otherwise than it was.
    const Handle<Image> spare = AddBlock(Colors::White, {200, 100, 10, 10});
    spare->SetTint(Colors::White.WithAlpha(0));
    const auto relist = [&] {
        spare->node()->SetActive(!spare->node()->ActiveSelf());
        return NextWork();
    };
    const int count = graphics.Count();
    NextWork();
    const std::vector<std::vector<Vertex>> first = drawn();
    ASSERT_FALSE(first.empty());

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_THAT(rebuildAll(), FieldsAre(count, count, 1, 0));
        expectSame(first, "built anew");
    }
    EXPECT_THAT(relist(), FieldsAre(count, count, 1, 0));
    expectSame(first, "wanted again");
    EXPECT_THAT(rebuildAll(), FieldsAre(count, count, 1, 0));
    EXPECT_THAT(relist(), FieldsAre(0, 0, 1, 0));
    expectSame(first, "kept again");

    // A graphic that keeps none builds it once more where it moves, or where a patch places it.
    for (int frame = 0; frame < 3; ++frame) {
        rebuildAll();
    }
    const Handle<Node> moving = graphics[2]->node();
    const Vector2 at = moving->AnchoredPosition();
    moving->SetAnchoredPosition(at + Vector2(3, 4));
    EXPECT_THAT(NextWork(), FieldsAre(1, 1, _, _));
    moving->SetAnchoredPosition(at);
    EXPECT_THAT(NextWork(), FieldsAre(0, 1, _, _));
    expectSame(first, "moved back");
    graphics[3]->SetTint(Colors::Gray);
    EXPECT_THAT(NextWork(), FieldsAre(1, 1, 0, 1));
    ExpectAsRebuilt(*canvas, "tinted");
}

// A window's canvas, which sorts itself, going and coming has the list of the canvas under it made
// anew as it was: that canvas is patched for what changed meanwhile, and only the window's own is
// batched anew, where the one under it was batched anew too. A list made otherwise is batched anew.
TEST_F(CanvasBatchesTest, AListMadeAnewAsItWasIsPatchedOnlyForWhatChangedMeanwhile) {
    for (int i = 0; i < 30; ++i) {
        AddBlock(i % 2 ? Colors::Red : Colors::Green, {-600 + i * 40.0F, -200, 30, 30});
    }
    const Handle<Label> label = AddLabel("one", {0, 0, 200, 40});
    const Handle<Node> window = Node::Create("Window", root);
    window->AddComponent<Canvas>()->SetOverrideSorting(true);
    AddBlock(Colors::Blue, {0, 100, 50, 50}, window);
    NextWork();
    window->SetActive(false);
    label->SetText("two");
    EXPECT_THAT(NextWork(), FieldsAre(1, 1, 0, 1));
    ExpectAsRebuilt(*canvas, "the window gone");
    window->SetActive(true);
    EXPECT_THAT(NextWork(), FieldsAre(_, 1, 1, 0));
    ExpectAsRebuilt(*canvas, "the window back");
    label->node()->SetActive(false);
    EXPECT_THAT(NextWork(), FieldsAre(_, _, 1, _));
    ExpectAsRebuilt(*canvas, "the label gone");
}

// A rebuild keeps in place what the graphics that take the same place wrote before, and moves
// only the vertices of those that moved: tags that move, fade, change their names, go and come,
// a few at a time, which the batches patch, and many at a time, which make them anew, draw after
// each rebuild the very vertices and indices of batches made from nothing.
TEST_F(CanvasBatchesTest, ARebuildKeepsWhatTheGraphicsThatStayWroteAndMovesWhatMoved) {
    const Ref<Sprite> page = NewSprite(Colors::Red);
    const Ref<Sprite> other = NewSprite(Colors::Green);
    for (int i = 0; i < 60; ++i) {
        AddTag({-620 + i % 15 * 82.0F, -300 + i / 15 * 120.0F}, 70, i % 7 == 3 ? other : page,
               Format("t{0}", i % 10));
    }
    NextWork();
    std::mt19937 random(5);
    int rebuilt = 0;
    int patched = 0;
    for (int step = 0; step < 60; ++step) {
        const int changes = step % 3 == 0 ? 20 + int(random() % 20) : 1 + int(random() % 3);
        for (int change = 0; change < changes; ++change) {
            const int tag = int(random() % tags.Count());
            const Handle<Node>& node = tags[tag]->node();
            switch (random() % 5) {
            case 0:
            case 1:
                node->SetAnchoredPosition(node->AnchoredPosition() +
                                          Vector2(float(random() % 7) - 3, 1));
                break;
            case 2:
                tags[tag]->SetAlpha(tags[tag]->Alpha() == 0 ? 1 : 0);
                break;
            case 3:
                names[tag]->SetText(Format("{0}", random() % 1000));
                break;
            default:
                tags[tag]->SetAlpha(0.5F);
                break;
            }
        }
        const CanvasStats work = NextWork();
        rebuilt += work.canvasesBatched;
        patched += work.canvasesPatched;
        if (work.canvasesBatched > 0) {
            const CanvasSystem::Sheet sheet = CanvasSystem::BatchedSheetsOf(*canvas)[0];
            const std::vector<CanvasBatches::Batch> kept(sheet.batches->Batches().begin(),
                                                         sheet.batches->Batches().end());
            CanvasBatches fresh;
            fresh.Rebuild(*sheet.list, CanvasSystem::SpaceOf(*canvas), sheet.alpha);
            SCOPED_TRACE(Format("step {0}", step));
            ExpectSameBatches(kept, fresh.Batches());
        } else {
            ExpectAsRebuilt(*canvas, Format("step {0}", step));
        }
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(rebuilt, 10);
    EXPECT_GT(patched, 10);
}

// Marks made anew for every placing, as the arrows of a map full of marches are, which give
// their quads as they come: four turned marks in a row, of two colours and two paints, and a
// transparent one.
class Marks : public Image {
public:
    // How many times the quads were given, rather than a mesh filled.
    int given = 0;

protected:
    void PopulateMesh(GraphicMesh& mesh) override {
        Make([&](const Quad& quad) { mesh.AddQuad(quad); });
    }
    bool PopulateQuads(FunctionRef<void(const Quad&)> add) override {
        ++given;
        Make(add);
        return true;
    }

private:
    static void Make(FunctionRef<void(const Quad&)> add) {
        for (int mark = 0; mark < 5; ++mark) {
            const float turn = glm::radians(25.0F * static_cast<float>(mark));
            Quad quad;
            for (std::size_t i = 0; i < quad.size(); ++i) {
                const Vector2 corner = (UnitCorners[i] - 0.5F) * 30.0F;
                quad[i] = {
                    .position = Vector2(static_cast<float>(mark) * 50.3F, 10.7F) +
                                Vector2(corner.x * std::cos(turn) - corner.y * std::sin(turn),
                                        corner.x * std::sin(turn) + corner.y * std::cos(turn)),
                    .color = mark == 4       ? Colors::Clear
                             : mark % 2 == 1 ? Colors::Yellow
                                             : Color(0.2F, 0.6F, 1, 0.85F),
                    .uv = UnitCorners[i] * 0.5F,
                    .paint = mark % 2 == 1 ? Paint::Texture : Paint::Plain};
            }
            add(quad);
        }
    }
};

R47_COMPONENT(Marks, Image);

// Marks that give their quads as they come draw, every frame that they are made anew, the
// vertices and triangles that their mesh would: alone, faded, and under a clip that holds the
// screen. Under a clip that cuts them, or with a modifier that rewrites their mesh, the mesh is
// made, and cut or rewritten, as before.
TEST_F(CanvasBatchesTest, QuadsPlacedAsTheyComeDrawWhatTheirMeshWould) {
    const Ref<Sprite> page = NewSprite(Colors::Green);
    AddBlock(Colors::Red, {-300, -100, 80, 80});
    const Handle<Node> screen = Add<RectMask>({-2000, -2000, 4000, 4000})->node();
    const Handle<Node> cutting = Add<RectMask>({-250, 100, 120, 40})->node();
    const Handle<CanvasGroup> group = Add<CanvasGroup>({0, 0, 10, 10});
    group->SetAlpha(0.5F);
    const struct {
        Handle<Marks> marks;
        bool given;
    } cases[] = {
        {Add<Marks>({-300, 0, 20, 20}), true},
        {Add<Marks>({10, 20, 20, 20}, group->node()), true},
        {Add<Marks>({100, -100, 20, 20}, screen), true},
        {Add<Marks>({50, 10, 20, 20}, cutting), false},
        {Add<Marks>({-100, -250, 20, 20}), false},
    };
    cases[4].marks->node()->AddComponent<Shadow>();
    for (const auto& each : cases) {
        each.marks->SetSprite(page);
    }
    NextWork();
    const auto makeAnew = [&] {
        for (const auto& each : cases) {
            each.marks->SetMeshDirty();
        }
        NextWork();
    };
    for (int round = 0; round < 2; ++round) {
        std::vector<int> given;
        for (const auto& each : cases) {
            given.push_back(each.marks->given);
        }
        // Made anew once, it keeps no mesh after the next time.
        makeAnew();
        makeAnew();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(cases[i].marks->given > given[i], cases[i].given)
                << "marks " << i << ", round " << round;
        }
        const CanvasSpace space = CanvasSystem::SpaceOf(*canvas);
        const CanvasSystem::Sheet sheet = CanvasSystem::BatchedSheetsOf(*canvas)[0];
        std::vector<CanvasBatches::Batch> kept(sheet.batches->Batches().begin(),
                                               sheet.batches->Batches().end());
        // Made from nothing, each from its mesh, which it then keeps until it is made anew.
        CanvasBatches fresh;
        fresh.Rebuild(*sheet.list, space, sheet.alpha);
        ExpectSameBatches(kept, fresh.Batches());
        if (HasFailure()) {
            break;
        }
    }
}

// Marks drawn as copies of one square, as the arrows of a map full of marches are, every frame
// that they are made anew: each copy a place in the node's space and an angle. Their mesh, which
// draws them where they are kept, holds the same squares.
class CopiedMarks : public Image {
public:
    std::vector<QuadCopy> marks;
    float turn = 0;

protected:
    void PopulateMesh(GraphicMesh& mesh) override {
        for (const QuadCopy& mark : marks) {
            const float radians = glm::radians(mark.angle + turn);
            Quad quad = Square();
            for (GraphicVertex& corner : quad) {
                const Vector2 at = corner.position;
                corner.position =
                    mark.at + Vector2(at.x * std::cos(radians) - at.y * std::sin(radians),
                                      at.x * std::sin(radians) + at.y * std::cos(radians));
            }
            mesh.AddQuad(quad);
        }
    }
    bool PopulateCopies(Copies& copies) override {
        copies.quad = Square();
        copies.turn = turn;
        copies.copies = marks;
        return true;
    }

private:
    Quad Square() const {
        Quad quad;
        for (std::size_t i = 0; i < quad.size(); ++i) {
            quad[i] = {.position = (UnitCorners[i] - 0.5F) * 30.0F,
                       .color = color(),
                       .uv = UnitCorners[i],
                       .paint = Paint::Plain};
        }
        return quad;
    }
};

R47_COMPONENT(CopiedMarks, Image);

// Each copy stands where it is placed, turned by its angle and the graphic's turn; one beyond the
// screen is left out. Neighbouring graphics of copies of the same quad share one batch of its four
// corners, another quad has a batch of its own, and a graphic drawn after them over a copy covers
// it, in a batch after theirs.
TEST_F(CanvasBatchesTest,
       CopiesOfAQuadStandWhereEachIsPlacedTurnedAndShareABatchWithTheirNeighbours) {
    List<Handle<CopiedMarks>> all;
    const auto marks = [&](Color color, std::vector<QuadCopy> copies, float turn = 0) {
        const Handle<CopiedMarks> made = all.Add(Add<CopiedMarks>({-10, -10, 20, 20}));
        made->SetColor(color);
        made->marks = std::move(copies);
        made->turn = turn;
        return made;
    };
    marks(Colors::Red, {{.at = {-200, 0}}, {.at = {-100, 0}}, {.at = {5000, 0}}}, 45);
    marks(Colors::Red, {{.at = {100, 0}}});
    marks(Colors::Green, {{.at = {200, 100}, .angle = 45}});
    AddBlock(Colors::Blue, {95, -5, 10, 10});
    NextWork();
    // Made anew once, they keep no mesh after the next time.
    for (int round = 0; round < 2; ++round) {
        for (const Handle<CopiedMarks>& each : all) {
            each->SetMeshDirty();
        }
        NextWork();
    }

    const std::span<const CanvasBatches::Batch> batches = FirstBatches();
    std::vector<std::size_t> copied;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (batches[i].drawsCopies) {
            copied.push_back(i);
        }
    }
    ASSERT_EQ(copied.size(), 2);
    const CanvasBatches::Batch& red = batches[copied[0]];
    EXPECT_EQ(red.copies.size(), 3);
    EXPECT_EQ(red.vertices.size(), 4);
    EXPECT_TRUE(red.indices.empty());
    EXPECT_EQ(batches[copied[1]].copies.size(), 1);
    EXPECT_FALSE(batches.back().drawsCopies);
    EXPECT_GT(batches.size() - 1, copied[1]);

    // Turned by 45 degrees, by the graphic's turn, the red squares reach 21 along the axes and not
    // their unturned corners; the green one, by its own angle, likewise.
    EXPECT_THAT(ColorsAt({{-200, 0},
                          {-100 + 19, 0},
                          {-100 + 14, 14},
                          {100, 0},
                          {100 + 12, 0},
                          {200 + 19, 100},
                          {200 + 14, 100 + 14},
                          {0, 0}}),
                testing::ElementsAre("#FF0000", "#FF0000", "#000000", "#0000FF", "#FF0000",
                                     "#00FF00", "#000000", "#000000"));
}

// A trail of copies of many angles, each run of an angle coming back after others, as the arrows
// of many roads do: every copy is turned by its own angle and the graphic's turn, whichever angles
// came before it, and reaches onto the screen by its own turned corners.
TEST_F(CanvasBatchesTest, EachCopyIsTurnedByItsOwnAngleHoweverManyAnglesComeBeforeIt) {
    const Handle<CopiedMarks> trail = Add<CopiedMarks>({-10, -10, 20, 20});
    trail->SetColor(Colors::Red);
    trail->turn = 10;
    // 300 angles, a fraction of a degree apart and in no order, in runs of three, each angle
    // twice, far apart.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 300; ++i) {
            const float angle = static_cast<float>(i * 37 % 300) * 1.2F - 180.5F;
            for (int k = 0; k < 3; ++k) {
                trail->marks.push_back(
                    {.at = {static_cast<float>(i % 20 * 30 - 300), static_cast<float>(k * 30)},
                     .angle = angle});
            }
        }
    }
    // One beyond the screen by its centre whose turned corner still reaches onto it: turned by 45
    // degrees the square's corner reaches 21 from its centre, unturned 15.
    trail->marks.push_back({.at = {-659, 0}, .angle = 35});
    NextWork();
    trail->SetMeshDirty();
    NextWork();

    const CanvasBatches::Batch* copies = nullptr;
    for (const CanvasBatches::Batch& batch : FirstBatches()) {
        copies = batch.drawsCopies ? &batch : copies;
    }
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->copies.size(), trail->marks.size());
    const Matrix4 world = trail->node()->LocalToWorld();
    for (std::size_t i = 0; i < trail->marks.size(); ++i) {
        const QuadCopy& mark = trail->marks[i];
        const float radians = glm::radians(mark.angle + trail->turn);
        // The square's right middle, 15 from its centre, turned.
        const Vector2 expected = mark.at + Vector2(std::cos(radians), std::sin(radians)) * 15.0F;
        const Vector4 placed = copies->copies[i].transform * Vector4(15, 0, 0, 1);
        const Vector4 wanted = world * Vector4(expected, 0, 1);
        ASSERT_NEAR(placed.x, wanted.x, 1e-3) << i << " at " << mark.angle;
        ASSERT_NEAR(placed.y, wanted.y, 1e-3) << i << " at " << mark.angle;
    }
}

// The changes to a list come in its order, each once, whether few or many.
TEST_F(CanvasBatchesTest, ChangesComeInTheListsOrderEachOnce) {
    List<Handle<Image>> blocks;
    for (int i = 0; i < 300; ++i) {
        blocks.Add(AddBlock(Colors::Red, {i * 2.0F - 300, 0, 2, 2}));
    }
    NextWork();
    const Ref<DrawList> list = CanvasSystem::SheetsOf(*canvas)[0].list;
    for (const int count : {5, 200}) {
        std::vector<int> expected;
        for (int k = count; k-- > 0;) {
            const int block = k * 7 % blocks.Count();
            blocks[block]->SetColor(Color(0, 0, 1.0F / count, 1));
            blocks[block]->SetTint(Color(1, 1, 1.0F / count, 1));
            expected.push_back(block);
        }
        std::ranges::sort(expected);
        EXPECT_EQ(list->TakeChanges().items, expected) << count;
    }
}

// A crowded screen: cells of a frame, an icon and a count, scattered pictures of four pages, plain
// blocks, turned ones, lines and points, large backgrounds, and a stencil mask.
TEST_F(CanvasBatchesTest, BatchesACrowdedScreenAsAScanOverEveryGraphicWould) {
    std::mt19937 random(7);
    const List<Ref<Sprite>> pages{NewSprite(Colors::Red), NewSprite(Colors::Green),
                                  NewSprite(Colors::Blue), NewSprite(Colors::Yellow)};
    for (int cell = 0; cell < 120; ++cell) {
        const Rect place{-600 + cell % 15 * 80.0F, -340 + cell / 15 * 85.0F, 76, 80};
        Add(place)->SetSprite(pages[0]);
        Add({place.x + 8, place.y + 8, 60, 60})->SetSprite(pages[1]);
        AddLabel(Format("{0}", cell), {place.x + 40, place.y, 36, 24});
    }
    std::uniform_real_distribution<float> across(-640, 640);
    std::uniform_int_distribution<int> size(0, 120);
    for (int i = 0; i < 240; ++i) {
        const Rect place{across(random), across(random) / 2, float(size(random)),
                         float(size(random) % 3 == 0 ? 0 : size(random))};
        switch (random() % 5) {
        case 0:
            AddBlock(Colors::White, place);
            break;
        case 1:
            AddLabel("x", place);
            break;
        case 2:
            Add(place)->node()->SetLocalEulerAngles({0, 0, 30});
            break;
        default:
            Add(place)->SetSprite(pages[random() % pages.Count()]);
            break;
        }
        if (i % 60 == 0) {
            Add({-640, -360, 1280, 720})->SetSprite(pages[3]);
        }
    }
    const Handle<Image> shape = AddBlock(Colors::Blue, {200, -200, 100, 100});
    shape->node()->AddComponent<Mask>();
    for (int i = 0; i < 6; ++i) {
        Add({-60 + i * 20.0F, -60, 30, 120}, shape->node())->SetSprite(pages[i % 2]);
    }
    NextWork();

    const CanvasSpace space = CanvasSystem::SpaceOf(*canvas);
    const List<CanvasSystem::Sheet> sheets = CanvasSystem::BatchedSheetsOf(*canvas);
    ASSERT_EQ(sheets.Count(), 1);
    for (const DrawList::Scope& scope : sheets[0].list->Scopes()) {
        ASSERT_TRUE(!scope.group && !scope.clipsDrawing);
    }
    const std::vector<CanvasBatches::Batch> scanned =
        BatchedByScanning(*sheets[0].list, space, sheets[0].alpha);
    EXPECT_GT(scanned.size(), 20U);
    ExpectSameBatches(sheets[0].batches->Batches(), scanned);
}

}  // namespace
}  // namespace r47
