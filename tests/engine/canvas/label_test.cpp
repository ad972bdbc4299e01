#include "engine/canvas/effects.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_mesh.h"
#include "tests/engine/canvas/canvas_fixture.h"

namespace r47 {
namespace {

using testing::ElementsAre;
using LabelTest = CanvasFixture;

// The height at which a character was drawn into the atlas.
float TexelHeight(Label& label) {
    Canvases::Prepare();
    return label.CurrentMesh().vertices[0].uv.y - label.CurrentMesh().vertices[3].uv.y;
}

int CountPixels(const Bitmap& picture, Color color) {
    return static_cast<int>(std::ranges::count(picture.Pixels(), Rgba::From(color)));
}

TEST_F(LabelTest, KnowsItsSizeAtOnceEvenWhenHidden) {
    const Handle<Label> label = AddLabel("", {0, 0, 61, 30});
    label->SetActive(false);
    label->SetText("天下大势");
    EXPECT_EQ(label->PreferredWidth(), 80);
    EXPECT_EQ(label->PreferredHeight(), 50);
    EXPECT_TRUE(label->Overflows());

    label->SetText("Reinforce the garrison");
    label->node()->SetWidth(label->PreferredWidth());
    EXPECT_EQ(label->PreferredHeight(), 25);
    EXPECT_FALSE(label->Overflows());
}

TEST_F(LabelTest, BestFitTakesTheLargestSizeThatHasRoom) {
    const Handle<Label> label = AddLabel("天下大势", {0, 0, 61, 25});
    label->SetBestFit(true);
    const auto size = [&] { return label->Arranged().Characters()[0].size; };
    EXPECT_FLOAT_EQ(size(), 15);
    label->node()->SetHeight(200);
    EXPECT_FLOAT_EQ(size(), 20);
    label->SetText("Barracks");
    EXPECT_EQ(label->Arranged().Lines().Count(), 1);
    label->node()->SetSize({5, 5});
    EXPECT_FLOAT_EQ(size(), 10);
}

TEST_F(LabelTest, GivesEachCharacterItsQuad) {
    const Handle<Label> label = AddLabel("f i\n<color=red>fi</color>", {0, 0, 200, 60});
    label->SetColor(Colors::Blue.WithAlpha(0.5F));
    const List<GraphicVertex>& vertices = label->CurrentMesh().vertices;
    ASSERT_EQ(vertices.Count(), 4 * Length(label->Text()));
    List<int> inked;
    for (int i = 0; i < vertices.Count(); i += 4) {
        if (vertices[i].position.x < vertices[i + 2].position.x &&
            vertices[i].position.y > vertices[i + 2].position.y) {
            inked.Add(i / 4);
        }
    }
    EXPECT_THAT(inked, ElementsAre(0, 2, 15, 16));
    EXPECT_EQ(vertices[0].color, label->color());
    EXPECT_EQ(vertices[15 * 4].color, Colors::Red.WithAlpha(0.5F));
}

TEST_F(LabelTest, IsDrawnAtTheSizeItHasOnTheScreen) {
    const Handle<Label> label = AddLabel("国", {0, 0, 100, 30});
    const float plain = TexelHeight(*label);
    Screen::SetSize({2560, 1440});
    EXPECT_NEAR(TexelHeight(*label), plain * 2, 4);
    Screen::SetSize({1280, 720});
    EXPECT_EQ(TexelHeight(*label), plain);

    for (const float scale : {0.2F, 0.5F, 1.1F, 1.3F}) {
        FrameLoop::Step(0.02F);
        label->node()->SetLocalScale(scale);
        EXPECT_EQ(TexelHeight(*label), plain) << "while it grows";
    }
    FrameLoop::Step(0.02F);
    EXPECT_NEAR(TexelHeight(*label), plain * 1.3F, 2);

    // Shown again at another scale, as a pooled number rises from its first size: it grows, and
    // a label shown for the first time does not.
    label->SetActive(false);
    FrameLoop::Step(0.02F);
    label->node()->SetLocalScale(1.1F);
    label->SetActive(true);
    EXPECT_EQ(TexelHeight(*label), plain);
    FrameLoop::Step(0.02F);
    EXPECT_NEAR(TexelHeight(*label), plain * 1.1F, 2);
    const Handle<Label> fresh = AddLabel("国", {0, 0, 100, 30});
    fresh->node()->SetLocalScale(1.1F);
    EXPECT_NEAR(TexelHeight(*fresh), plain * 1.1F, 2);
}

TEST_F(LabelTest, LooksTheSameBetweenPixelsAndAfterTheAtlasHasFilled) {
    const Handle<Label> label = AddLabel("Lord 主公 🌾", {0, 0, 200, 30});
    const Bitmap first = Rendering::Capture();
    EXPECT_GT(CountPixels(first, Colors::White), 20);
    label->node()->SetAnchoredPosition(label->node()->AnchoredPosition() + 0.3F);
    EXPECT_TRUE(Rendering::Capture() == first);

    const Handle<Label> filler = AddLabel("", {5000, 0, 0, 0});
    filler->SetFontSize(250);
    for (char32_t code = U'一'; AppState<GlyphAtlas>().Generation() == 1; ++code) {
        filler->SetText(Utf8::Encode(code));
        NextWork();
    }
    EXPECT_TRUE(Rendering::Capture() == first);
}

TEST_F(LabelTest, TheAtlasHoldsOnlyWhatIsShownOnceASceneIsLeft) {
    const Handle<Label> label = AddLabel("Lord 主公", {0, 0, 200, 30});
    const Bitmap first = Rendering::Capture();
    const int small = AppState<GlyphAtlas>().texture()->Height();
    // The numbers of a battle, at many sizes.
    List<Handle<Label>> numbers;
    for (int size = 40; size < 200; size += 8) {
        numbers.Add(AddLabel("1234567890", {0, 0, 1200, 300}))->SetFontSize(size);
    }
    Rendering::Capture();
    ASSERT_GT(AppState<GlyphAtlas>().texture()->Height(), small);
    for (const Handle<Label>& number : numbers) {
        Destroy(number->node());
    }
    NextWork();
    Rendering::ReleaseUndrawnAfterNextFrame();
    EXPECT_TRUE(Rendering::Capture() == first);
    // The glyphs shown come back into the texture, which then shrinks to what they take.
    NextWork();
    EXPECT_TRUE(Rendering::Capture() == first);
    NextWork();
    EXPECT_EQ(AppState<GlyphAtlas>().texture()->Height(), small);
    EXPECT_TRUE(Rendering::Capture() == first);
}

TEST_F(LabelTest, WhatIsShownAgainAfterTheAtlasIsRenewedComesBackByACopy) {
    const Handle<Label> label = AddLabel("Lord主公", {0, 0, 200, 30});
    label->SetFontSize(24);
    const Handle<Outline> outline = label->node()->AddComponent<Outline>();
    outline->SetEffectColor(Colors::Red);
    outline->SetWidth(2);
    const Bitmap first = Rendering::Capture();
    GlyphAtlas& atlas = AppState<GlyphAtlas>();
    const int drawn = atlas.Drawn();
    ASSERT_GT(drawn, 0);
    // A scene is left: the atlas drops its glyphs, and the label's come back the frame after. (A
    // blank would be drawn again, at no cost.)
    Rendering::ReleaseUndrawnAfterNextFrame();
    const int generation = atlas.Generation();
    EXPECT_TRUE(Rendering::Capture() == first);
    NextWork();
    EXPECT_TRUE(Rendering::Capture() == first);
    EXPECT_NE(atlas.Generation(), generation);
    EXPECT_EQ(atlas.Drawn(), drawn);
    // What comes later, or after a frame that did not show it, is drawn anew.
    label->SetText("Lord主公2");
    NextWork();
    Rendering::Capture();
    EXPECT_GT(atlas.Drawn(), drawn);
    label->SetActive(false);
    Rendering::ReleaseUndrawnAfterNextFrame();
    Rendering::Capture();
    NextWork();
    Rendering::Capture();
    NextWork();
    label->SetActive(true);
    const int before = atlas.Drawn();
    Rendering::Capture();
    EXPECT_GT(atlas.Drawn(), before);
}

TEST_F(LabelTest, GlyphsOfNearlyOneHeightShareTheirRowsOfTheAtlas) {
    // A number that grows as it rises, at forty sizes: a shelf for each four rows of their heights
    // took 4,096 rows.
    for (int size = 40; size < 200; size += 4) {
        AddLabel("29", {0, 0, 400, 300})->SetFontSize(size);
    }
    Canvases::Prepare();
    EXPECT_LE(AppState<GlyphAtlas>().texture()->Height(), 2048);
}

// The texture, and its copy on the graphics card, grow to a quarter more than the glyphs take, in
// steps of 64 rows, where growing to twice their height left up to half of both unused.
TEST_F(LabelTest, TheAtlasGrowsToAQuarterMoreThanItsGlyphsTake) {
    const GlyphAtlas& atlas = AppState<GlyphAtlas>();
    for (const int largest : {60, 88, 140, 200}) {
        for (int size = 40; size < largest; size += 4) {
            AddLabel("0123456789", {0, 0, 1200, 300})->SetFontSize(size);
        }
        Canvases::Prepare();
        const int used = atlas.UsedRows();
        const int height = atlas.texture()->Height();
        ASSERT_GT(used, 128) << largest;
        EXPECT_GE(height, used) << largest;
        EXPECT_LT(height, used + used / 4 + 64) << largest;
        EXPECT_EQ(height % 64, 0) << largest;
    }
}

TEST_F(LabelTest, OutlineAndShadowLieBehindTheLetters) {
    const Handle<Label> label = AddLabel("■", {-50, -50, 100, 100});
    label->SetFontSize(100);
    const Handle<Shadow> shadow = label->node()->AddComponent<Shadow>();
    shadow->SetEffectColor(Colors::Blue);
    shadow->SetOffset({0, -200});
    const int square = CountPixels(Rendering::Capture(), Colors::White);
    EXPECT_EQ(CountPixels(Rendering::Capture(), Colors::Blue), square);

    shadow->SetEnabled(false);
    const Handle<Outline> outline = label->node()->AddComponent<Outline>();
    outline->SetEffectColor(Colors::Red);
    outline->SetWidth(4);
    const Bitmap picture = Rendering::Capture();
    EXPECT_EQ(CountPixels(picture, Colors::White), square);
    EXPECT_EQ(CountPixels(picture, Colors::Blue), 0);
    EXPECT_NEAR(CountPixels(picture, Colors::Red), std::sqrt(square) * 4 * 4, 300);
}

TEST_F(LabelTest, ATextMeshStandsInTheWorld) {
    const Handle<TextMesh> mesh = Node::Create("tag")->AddComponent<TextMesh>();
    mesh->text = "■";
    mesh->fontSize = 200;
    mesh->characterSize = 0.1F;
    mesh->anchor = TextAnchor::MiddleCenter;
    mesh->color = Colors::Red;
    EXPECT_THAT(ColorsAt({{-45, 45}, {45, -45}, {75, 0}}),
                ElementsAre("#FF0000", "#FF0000", "#000000"));
    mesh->text = "<color=blue>■";
    EXPECT_THAT(ColorsAt({{0, 0}}), ElementsAre("#0000FF"));
    // Once the atlas has dropped its glyphs, a ring takes the place of the square in the same
    // texture.
    Rendering::ReleaseUndrawnAfterNextFrame();
    Rendering::Capture();
    NextWork();
    AddLabel("O", {5000, 0, 200, 200})->SetFontSize(100);
    EXPECT_THAT(ColorsAt({{0, 0}, {75, 0}}), ElementsAre("#0000FF", "#000000"));
}

}  // namespace
}  // namespace r47
