// A title's badge: its plate, and its lettering in the player's language.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Image;

class TitleModule : public Component {
public:
    Handle<Image> Img_Back;
    Handle<Image> Img_Font;

    // Hides the badge for an id that the table lacks.
    void SetTitle(int id);
};

}  // namespace r47
