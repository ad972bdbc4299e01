/*
 * Holds the looks of marches in two dictionaries, which the registration macros fill during static
 * initialisation and Of and ColourOf read.
 */
#include "game/common/world/march_kinds.h"

namespace r47::MarchKinds {
namespace {

// Filled while the program starts, before anything draws, and only read afterwards.
Dict<int, MarchKind>& Kinds() {
    // Built on the first call, so a registration from another source file finds it ready whatever
    // order the files initialise in.
    static Dict<int, MarchKind> kinds;
    return kinds;
}

Dict<int, Color>& Colours() {
    static Dict<int, Color> colours;
    return colours;
}

}  // namespace

bool Register(int troopType, MarchKind kind) {
    if (Kinds().ContainsKey(troopType)) {
        throw Error(Format("Two kinds of march were registered for the troop type {0}", troopType));
    }
    Kinds().Set(troopType, std::move(kind));
    // The value carries no news; the macros need one to initialise their static constant.
    return true;
}

bool RegisterColour(int code, Color colour) {
    if (Colours().ContainsKey(code)) {
        throw Error(Format("Two colours of march were registered for the code {0}", code));
    }
    Colours().Set(code, colour);
    return true;
}

const MarchKind& Of(int troopType) {
    if (const MarchKind* kind = Kinds().Find(troopType)) {
        return *kind;
    }
    // Without even a plain kind the caller still gets a valid reference, to a kind with an empty
    // figure name and the default sound.
    static const MarchKind none;
    const MarchKind* plain = Kinds().Find(Plain);
    return plain ? *plain : none;
}

Color ColourOf(int code) { return Colours().GetOr(code, Color(0, 0, 0, 1)); }

}  // namespace r47::MarchKinds
