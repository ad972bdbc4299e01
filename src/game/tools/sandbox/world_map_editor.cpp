/*
 * Carries a click from a palette button to whoever set OnSelect: the button finds the palette
 * among its parents and passes on its two names.
 */
#include "game/tools/sandbox/world_map_editor.h"

#include "catalog/ac_world_map.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace r47 {

R47_RECORD(WorldMapEditor::Templates, Optional(ImageItem));
R47_COMPONENT(WorldMapEditor, Component, Optional(templates));
R47_COMPONENT(WorldMapEditorItem, Component, Fields(imageName, typeName, picture),
              Methods(OnClick));

void WorldMapEditor::Choose(const std::string& imageName, const std::string& typeName) {
    // Without a listener the choice is dropped.
    if (OnSelect) {
        OnSelect(imageName, typeName);
    }
}

void WorldMapEditorItem::Start() {
    // imageName must be set before Start runs; "12" names the node "12" and loads the sprite
    // "Map_12".
    node()->name = imageName;
    picture->SetSprite(AC_WorldMap::Container()->GetAsset<Sprite>("Map_" + imageName));
}

void WorldMapEditorItem::OnClick() {
    if (const Handle<WorldMapEditor> palette = node()->GetComponentInParent<WorldMapEditor>()) {
        palette->Choose(imageName, typeName);
    }
}

}  // namespace r47
