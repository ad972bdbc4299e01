/*
 * Makes textures that can be loaded again from a file, and draws frames to see whether the card
 * keeps them or what the screen shows. Rendering::Capture serves both to draw a frame and to read
 * it.
 */
#include "tests/support/engine/pictures.h"

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_file.h"
#include "engine/host/files.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/rendering.h"
#include "tests/support/test.h"

namespace r47 {

Ref<Texture> PictureOfItsOwnFile(const std::string& name, Color color, int side) {
    const std::filesystem::path file = TestFolder() / (name + ".bundle");
    Files::Write(file, BundleFile::Pack(
                           {{name + ".png", Bitmap(side, side, Rgba::From(color)).EncodePng()}}));
    const Ref<Texture> picture = New<Bundle>(file)->Load<Texture>(name);
    EXPECT_TRUE(picture && picture->CanReadAgain()) << name;
    return picture;
}

void DrawAFrameWith(const Texture& picture) {
    GlDevice::Get().Store().BindTexture(picture);
    Rendering::Capture();
}

bool HeldAfterAFrame(const Texture& picture) {
    // The frame must come first, since the question is what the card holds after it.
    Rendering::Capture();
    return GlDevice::Get().Store().IsCurrent(picture);
}

List<Rgba> ScreenPixelsInside(const Rect& rect, int inset) {
    const Bitmap picture = Rendering::Capture();
    // The picture's rows count from the bottom, as the screen's points do.
    List<Rgba> pixels;
    // With x 10, width 8 and inset 2, the columns are 12 to 15. A rectangle no wider than twice
    // the inset gives an empty list.
    for (int y = ToInt(rect.y) + inset; y < ToInt(rect.y + rect.height) - inset; ++y) {
        for (int x = ToInt(rect.x) + inset; x < ToInt(rect.x + rect.width) - inset; ++x) {
            pixels.Add(picture.At(x, y));
        }
    }
    return pixels;
}

int PixelsThatDiffer(const List<Rgba>& before, const List<Rgba>& after) {
    EXPECT_EQ(before.Count(), after.Count());
    int differ = 0;
    // Readings of unequal length fail the test above, and only their common part is compared.
    for (int i = 0; i < std::min(before.Count(), after.Count()); ++i) {
        differ += before[i] == after[i] ? 0 : 1;
    }
    return differ;
}

}  // namespace r47
