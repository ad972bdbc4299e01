// A stand-in node for a drawn cell of a map, which is no scene node of its own: it stands where the
// cell is drawn, so that the tutorial's hand and hole find it, and passes a tap on to the cell.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace r47 {

class WorldMapItem;

class GuideMapTarget : public Component, public IPointerClickHandler {
public:
    // The one stand-in, moved onto the cell; null without the cell or its map.
    static Handle<Node> For(const Handle<WorldMapItem>& item);

    void OnPointerClick(const PointerEvent& event) override;

    Handle<WorldMapItem> item;
};

}  // namespace r47
