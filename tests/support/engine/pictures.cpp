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
    Rendering::Capture();
    return GlDevice::Get().Store().IsCurrent(picture);
}

}  // namespace r47
