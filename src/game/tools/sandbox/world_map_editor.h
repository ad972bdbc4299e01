// The palette of the war map editor: one button for each picture that a map may stand on its land,
// each telling its picture's number and its kind, "Landform 1" for an obstruct, "Landform 2" for a
// tree.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Image;

class WorldMapEditor : public Component {
public:
    struct Templates {
        // The look of one button.
        Handle<Node> ImageItem;
    };

    Templates templates;
    Action<std::string, std::string> OnSelect;

    void Choose(const std::string& imageName, const std::string& typeName);
};

// One button of the palette.
class WorldMapEditorItem : public Component {
public:
    // The picture's number: the world map's sprite is "Map_" and the number.
    std::string imageName;
    std::string typeName;
    Handle<Image> picture;

    void OnClick();

protected:
    void Start() override;
};

}  // namespace r47
