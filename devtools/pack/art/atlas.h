// Lays sprites out on the pages of an atlas. Sprites that look the same share their pixels.
#pragma once

#include "devtools/pack/art/picture.h"
#include "devtools/pack/plan.h"

namespace r47::pack {

struct SpriteSource {
    std::string name;
    Picture picture;
    // Top, right, bottom, left.
    List<float> border;
    List<float> pivot;
    float pixelsPerUnit = 100;
};

struct Page {
    struct Spot {
        Picture picture;
        int x = 0;
        int y = 0;
    };

    std::string Key() const;
    Bitmap Draw(const Cache& cache) const;

    int width = 0;
    int height = 0;
    // By the picture's key.
    Dict<std::string, Spot> spots;
};

// Puts the pictures in rows, the tallest first, on as many pages as they need.
List<Page> LayOut(List<Picture> pictures);

// A name that more families draw is everybody's.
constexpr int MaxFamilies = 3;

// For each name that templates mention, the families of windows that draw it in order, where they
// are few. A window's family is its feature. Any other template's families are its own
// feature and those of every template that names it, through any number of others.
Dict<std::string, List<std::string>> FamiliesDrawing(const Plan& plan);

// The atlas file at `path`, and its pages beside it.
List<Entry> AtlasEntries(const std::string& path, const List<SpriteSource>& sprites,
                         const Cache& cache);

}  // namespace r47::pack
