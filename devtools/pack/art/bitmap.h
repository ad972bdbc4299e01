// Pixels in memory, and their PNG form.
#pragma once

#include <vector>

#include "base/base.h"

namespace r47::pack {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

// Rows run from the top, and colours are not multiplied by alpha.
struct Bitmap {
    Bitmap(int width, int height) : width(width), height(height), pixels(width * height) {}

    static Bitmap FromPng(std::string_view png);
    // From rows of blue, green, red and alpha, premultiplied, as cairo and FreeType give them.
    static Bitmap FromPremultiplied(const unsigned char* rows, int width, int height, int stride);

    Pixel& At(int x, int y) { return pixels[y * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[y * width + x]; }

    // Gives clear pixels the colour of a neighbour, so that filtering leaves no dark fringe.
    void BleedColors();

    // Makes it opaque, as if laid over that colour.
    void Flatten(Pixel backdrop);

    // Also repeats the source's edge `margin` pixels outwards.
    void Paste(const Bitmap& source, int left, int top, int margin);

    std::string ToPng() const;

    int width;
    int height;
    std::vector<Pixel> pixels;
};

}  // namespace r47::pack
