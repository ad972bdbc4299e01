// A guild's banner drawn from its three choices of the flag table: the style gives the pole and
// the cloth, the pattern the emblem and the colour tints the cloth.
#pragma once

#include "engine/scene/component.h"
#include "net/wire/guild.h"

namespace r47 {

class Image;

class ForceFlag : public Component {
public:
    // Nothing changes for a missing record.
    void ShowFlag(const Ref<wire::FlagData>& flagData);
    // Style, pattern and colour; nothing changes while any is 0 or unknown.
    void ShowFlag(int flagId, int Design, int colorId);

    Handle<Image> design;
    Handle<Image> flag;
    Handle<Image> flagpole;
    Color currColor = Color(1, 1, 1, 1);
};

}  // namespace r47
