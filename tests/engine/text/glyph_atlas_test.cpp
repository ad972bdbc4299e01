#include "engine/text/glyph_atlas.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

// The outline as it is defined: every pixel with some coverage raises each pixel within its
// square to the alpha of a disc of the radius and its coverage there.
Bitmap Thickened(std::span<const std::uint8_t> coverage, Vector2Int size, float radius) {
    const int reach = CeilToInt(radius);
    Bitmap thick(size.x + 2 * reach, size.y + 2 * reach, {.a = 0});
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const float covered = coverage[y * size.x + x] / 255.0F;
            if (covered <= 0) {
                continue;
            }
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const float inside = Clamp01(radius + covered - glm::length(Vector2(dx, dy)));
                    std::uint8_t& alpha = thick.At(x + reach + dx, y + reach + dy).a;
                    alpha = std::max(alpha, static_cast<std::uint8_t>(inside * 255));
                }
            }
        }
    }
    return thick;
}

struct Shape {
    std::string name;
    Vector2Int size;
    std::vector<std::uint8_t> coverage;
};

// A full block far wider than any outline, whose middle lies beyond the reach of its edges; a
// ring with soft edges; a hill of coverage that nowhere fills a pixel and changes slowly; a bar
// one pixel thin; and pixels of every coverage strewn with full runs.
List<Shape> Shapes() {
    List<Shape> shapes;
    shapes.Add({"block", {60, 50}, std::vector<std::uint8_t>(60 * 50, 255)});
    Shape ring{"ring", {41, 41}, std::vector<std::uint8_t>(41 * 41)};
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            const float off = std::abs(glm::length(Vector2(x - 20, y - 20)) - 14) - 4;
            ring.coverage[y * 41 + x] = static_cast<std::uint8_t>(Clamp01(0.5F - off) * 255);
        }
    }
    shapes.Add(std::move(ring));
    Shape hill{"hill", {31, 31}, std::vector<std::uint8_t>(31 * 31)};
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 31; ++x) {
            const float spread = glm::length(Vector2(x - 15, y - 15));
            hill.coverage[y * 31 + x] =
                static_cast<std::uint8_t>(200 * std::exp(-spread * spread / 200));
        }
    }
    shapes.Add(std::move(hill));
    Shape bar{"bar", {30, 3}, std::vector<std::uint8_t>(30 * 3)};
    std::fill_n(bar.coverage.begin() + 30, 30, 255);
    shapes.Add(std::move(bar));
    Shape strewn{"strewn", {37, 23}, std::vector<std::uint8_t>(37 * 23)};
    for (std::size_t i = 0; i < strewn.coverage.size(); ++i) {
        const std::size_t noise = i * 2654435761U % 509;
        strewn.coverage[i] = noise < 200 ? 255 : noise < 300 ? 0 : static_cast<std::uint8_t>(noise);
    }
    shapes.Add(std::move(strewn));
    return shapes;
}

TEST(GlyphAtlas, AnOutlineIsTheDiscOfItsRadiusAroundEveryPixelOfTheGlyph) {
    // The shapes of one radius one after another, as the glyphs of a text come.
    for (const float radius : {0.25F, 1.0F, 1.5F, 3.75F, 12.0F}) {
        for (const Shape& shape : Shapes()) {
            const Bitmap thick = ThickenCoverage(shape.coverage, shape.size, radius);
            EXPECT_TRUE(thick == Thickened(shape.coverage, shape.size, radius))
                << shape.name << " at " << radius;
        }
    }
    // Nothing to spread, and nothing at all.
    EXPECT_EQ(ThickenCoverage(std::vector<std::uint8_t>(6), {3, 2}, 2).At(4, 3).a, 0);
    EXPECT_EQ(ThickenCoverage({}, {0, 0}, 2).Width(), 4);
}

}  // namespace
}  // namespace r47
