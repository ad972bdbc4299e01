/*
 * Converts pictures between PNG bytes, premultiplied rows and the plain RGBA pixels of Bitmap, and
 * edits those pixels in place. The PNG work goes through libpng's simplified interface, whose
 * failures are thrown as errors with its message. Pixels are reached through At, which checks no
 * bounds, so each loop keeps its own coordinates in range.
 */
#include "devtools/pack/art/bitmap.h"

#include <png.h>

namespace r47::pack {

Bitmap Bitmap::FromPng(std::string_view png) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        // The format must be set between the two calls: the first fills in the header's own, the
        // second converts to the one found here.
        image.format = PNG_FORMAT_RGBA;
        Bitmap bitmap(image.width, image.height);
        if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) {
            return bitmap;
        }
    }
    throw FormatError(Format("not a PNG picture: {0}", image.message));
}

Bitmap Bitmap::FromPremultiplied(const unsigned char* rows, int width, int height, int stride) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The stride counts bytes and may exceed width * 4, so rows are not assumed to be
            // adjacent.
            const unsigned char* bgra = rows + y * stride + x * 4;
            const auto channel = [&](int index) -> std::uint8_t {
                // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128
                // gives (16320 + 64) / 128 = 128.
                return std::min(255, (bgra[index] * 255 + bgra[3] / 2) / bgra[3]);
            };
            // Fully clear pixels stay zero; dividing by their alpha would be a division by zero.
            if (bgra[3] > 0) {
                bitmap.At(x, y) = {channel(2), channel(1), channel(0), bgra[3]};
            }
        }
    }
    return bitmap;
}

// Takes the colour of the most opaque pixel within two steps. Writing in place is fine because
// filled pixels keep alpha 0 and so are never picked as the strongest. With nothing visible in
// reach, the pixel becomes clear black.
void Bitmap::BleedColors() {
    constexpr int Reach = 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y).a > 0) {
                continue;
            }
            Pixel strongest;
            for (int v = std::max(y - Reach, 0); v <= std::min(y + Reach, height - 1); ++v) {
                for (int u = std::max(x - Reach, 0); u <= std::min(x + Reach, width - 1); ++u) {
                    strongest = At(u, v).a > strongest.a ? At(u, v) : strongest;
                }
            }
            At(x, y) = {strongest.r, strongest.g, strongest.b, 0};
        }
    }
}

void Bitmap::Flatten(Pixel backdrop) {
    for (Pixel& pixel : pixels) {
        const auto mix = [&](int over, int under) -> std::uint8_t {
            // At alpha 128, 200 over 100 gives (25600 + 12700) / 255 = 150.
            return (over * pixel.a + under * (255 - pixel.a)) / 255;
        };
        pixel = {mix(pixel.r, backdrop.r), mix(pixel.g, backdrop.g), mix(pixel.b, backdrop.b), 255};
    }
}

// Overwrites without blending. The target must have room for the margin on all four sides, and the
// source must not be empty. Column -1 repeats column 0.
void Bitmap::Paste(const Bitmap& source, int left, int top, int margin) {
    for (int y = -margin; y < source.height + margin; ++y) {
        for (int x = -margin; x < source.width + margin; ++x) {
            At(left + x, top + y) =
                source.At(Clamp(x, 0, source.width - 1), Clamp(y, 0, source.height - 1));
        }
    }
}

std::string Bitmap::ToPng() const {
    png_image image{.version = PNG_IMAGE_VERSION, .format = PNG_FORMAT_RGBA};
    image.width = width;
    image.height = height;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound for the buffer; the write then sets size to the bytes used, and the string is
    // cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw Error(Format("cannot encode a picture: {0}", image.message));
    }
    png.resize(size);
    return png;
}

}  // namespace r47::pack
