// What a march looks like: by its purpose (the server's troop type), the figure that walks its
// line and the sound it sets off with; by the server's colour code, the colour of its line. Each
// feature registers the kinds of its own marches from its folder, with `R47_MARCH_KIND` and
// `R47_MARCH_COLOUR`; a purpose that none registers walks as a plain army, and an unknown colour
// code draws a black line.
#pragma once

#include "base/base.h"
#include "catalog/ac_audio.h"

namespace r47 {

struct MarchKind {
    // The figure's frames in the map's atlas are this name followed by the frame's number.
    std::string figure;
    // Played as the march sets off, unless it waits.
    AC_Audio::Items sound = AC_Audio::Items::xingjun_jingxing;
};

namespace MarchKinds {

// The kind of the plain army, which every purpose without a kind of its own takes.
constexpr int Plain = -1;

// A second registration of a purpose or a code is refused: two features would draw one march.
bool Register(int troopType, MarchKind kind);
bool RegisterColour(int code, Color colour);

const MarchKind& Of(int troopType);
Color ColourOf(int code);

}  // namespace MarchKinds

}  // namespace r47

#define R47_MARCH_KIND(troopType, ...)                                  \
    [[maybe_unused]] static const bool R47_JOIN(marchKind_, __LINE__) = \
        ::r47::MarchKinds::Register(static_cast<int>(troopType), ::r47::MarchKind{__VA_ARGS__})
#define R47_MARCH_COLOUR(code, ...)                                       \
    [[maybe_unused]] static const bool R47_JOIN(marchColour_, __LINE__) = \
        ::r47::MarchKinds::RegisterColour(code, ::r47::Color(__VA_ARGS__))
