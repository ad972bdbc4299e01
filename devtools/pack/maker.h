// A maker turns a recipe into a file: a sound, a figure, a skeleton. Each registers itself:
//
//     const MakerRegistration Registration({"beep", ".wav", {{"pitch", "440"}}, MakeBeep});
#pragma once

#include "devtools/pack/recipe.h"

namespace r47::pack {

struct Maker {
    // What recipes write in place of a shape.
    std::string name;
    std::string extension;
    // Every option that a recipe may set.
    Options defaults;
    // Runs on any thread, and goes by the options alone: equal recipes share one file.
    std::string (*make)(const Recipe& recipe);
    // Whether its files refer to assets of the theme, or to those that the options name.
    bool namesAssets = false;
};

struct MakerRegistration {
    explicit MakerRegistration(Maker maker);
};

const Maker* FindMaker(const std::string& name);

}  // namespace r47::pack
