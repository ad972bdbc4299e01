/*
 * Checks the meshes that images build for their sprite, type, size and fill, and the colours that
 * end up on screen. Geometry is read through CurrentMesh, either one quad at a time or as the
 * bounds of the whole mesh, and ColorsAt samples drawn points. Each test changes a single image
 * step by step, so later expectations rest on the settings made before them.
 */
#include "engine/math/extent.h"
#include "tests/engine/canvas/canvas_fixture.h"

namespace r47 {
namespace {

using testing::ElementsAre;
using ImageTest = CanvasFixture;

Rect BoundsOf(const GraphicMesh& mesh) {
    Extent box;
    for (const GraphicVertex& vertex : mesh.vertices) {
        // Rounds to whole units, so that the bounds can be compared exactly despite small float
        // errors.
        box.Add(glm::round(vertex.position));
    }
    return box.ToRect();
}

TEST_F(ImageTest, SlicesAndTiles) {
    const Handle<Image> image = Add({0, 0, 45, 100});
    image->SetSprite(NewSprite());
    image->sprite()->border = {10, 10, 10, 10};
    // Asks for the mesh anew on each call, so it sees the changes made since the last one.
    // Vertices 0 and 2 of a quad are opposite corners.
    const auto firstQuad = [&] { return image->CurrentMesh().vertices.GetRange(0, 4); };
    EXPECT_EQ(image->CurrentMesh().vertices.Count(), 9 * 4);
    EXPECT_EQ(firstQuad()[2].position - firstQuad()[0].position, Vector2(10));
    EXPECT_FLOAT_EQ(firstQuad()[2].uv.x, 1 / 3.0F);

    image->SetType(ImageType::Tiled);
    // The borders leave 25 by 80 units for a middle tile of 10 by 10: three columns, the last cut
    // short, and eight rows. With two border columns and two border rows that is 5 * 10 quads.
    EXPECT_EQ(image->CurrentMesh().vertices.Count(), (2 + 3) * (2 + 8) * 4);
    // The fourth quad is the third middle column, which has room for 5 of its 10 units. The middle
    // third of the sprite is thus half shown: 1/3 + 1/6 = 0.5.
    EXPECT_FLOAT_EQ(image->CurrentMesh().vertices[3 * 4 + 2].uv.x, 0.5F);

    // Two borders of 10 do not fit into a width of 10, so they shrink by half, and the corner
    // keeps its shape by shrinking in height as well.
    image->node()->SetWidth(10);
    EXPECT_EQ(firstQuad()[2].position - firstQuad()[0].position, Vector2(5));
}

TEST_F(ImageTest, KeepsItsAspectAndTakesItsNativeSize) {
    const Handle<Image> image = Add({0, 0, 200, 100});
    image->SetSprite(NewSprite());
    image->SetPreserveAspect(true);
    EXPECT_EQ(BoundsOf(image->CurrentMesh()), (Rect{-50, -50, 100, 100}));

    image->SetOverrideSprite(NewSprite());
    // At density 2 the sprite takes half as many units, and the size comes from the override, not
    // from the sprite beneath it.
    image->OverrideSprite()->density = 2;
    image->SetNativeSize();
    EXPECT_EQ(image->node()->Size(), Vector2(15));
}

TEST_F(ImageTest, FillsFromEachOrigin) {
    // With y pointing up, a quarter from the left of 200 units is 50 wide, and a quarter from the
    // top is the strip from 25 to 50. A radial quarter clockwise from the top is the upper right
    // one. An amount of NaN fills nothing, and 7 counts as 1.
    const struct {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        Rect bounds;
    } cases[] = {
        {FillMethod::Linear, FillOrigin::Left, true, 0.25F, {-100, -50, 50, 100}},
        {FillMethod::Linear, FillOrigin::Top, true, 0.25F, {-100, 25, 200, 25}},
        {FillMethod::Linear, FillOrigin::Right, true, NAN, {}},
        {FillMethod::Radial, FillOrigin::Top, true, 0.25F, {0, 0, 100, 50}},
        {FillMethod::Radial, FillOrigin::Top, false, 0.5F, {-100, -50, 100, 100}},
        {FillMethod::Radial, FillOrigin::Bottom, true, 7, {-100, -50, 200, 100}},
    };
    const Handle<Image> image = Add({-100, -50, 200, 100});
    image->SetType(ImageType::Filled);
    for (const auto& row : cases) {
        image->SetFillMethod(row.method);
        image->SetFillOrigin(row.origin);
        image->SetFillClockwise(row.clockwise);
        image->SetFillAmount(row.amount);
        EXPECT_EQ(BoundsOf(image->CurrentMesh()), row.bounds) << &row - cases;
    }
    // The last row's settings still hold: clockwise from the bottom, three quarters pass left, top
    // and right, leaving only the lower right empty.
    image->SetFillAmount(0.75F);
    EXPECT_THAT(ColorsAt({{-20, 20}, {20, 20}, {20, -20}}),
                ElementsAre("#FFFFFF", "#FFFFFF", "#000000"));
}

TEST_F(ImageTest, ARawImageShowsPartOfItsTextureThroughAMaterial) {
    Bitmap halves(4, 1, Rgba::From(Colors::Red));
    halves.At(2, 0) = halves.At(3, 0) = Rgba::From(Colors::Green);
    const Handle<RawImage> image = Add<RawImage>({-50, -50, 100, 100});
    image->SetTexture(New<Texture>(halves));
    // The point at -40 lies a tenth of the way across, so it shows u = 0.7 + 0.03 = 0.73, in the
    // green half. Without the rectangle it would show u = 0.1, which is red.
    image->SetUvRect({0.7F, 0, 0.3F, 1});
    EXPECT_THAT(ColorsAt({{-40, 0}}), ElementsAre("#00FF00"));

    image->SetMaterial(New<Material>(Shader::Find(Shaders::UIEffect)));
    image->material()->SetFloat("_ImageSaturation", 0);
    EXPECT_THAT(ColorsAt({{-40, 0}}), ElementsAre("#969696"));
}

}  // namespace
}  // namespace r47
