// The health of a march over the map: one bar and its share that follow the march on screen, on
// the heads-up window, while the march is drawn.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class ArmyItinerary;
class Image;
class Label;

class WorldMapDynamicVctUI : public Component {
public:
    // Makes the label on a node of the map's windows; the one made before stays.
    static Handle<WorldMapDynamicVctUI> Create(Handle<Node> parent);
    static void Destroy();
    // The label while the map is shown, else null.
    static Handle<WorldMapDynamicVctUI> Current();

    // `percent` is a share, 1 for full health; nought hides the label.
    void ShowHP(float percent, Handle<ArmyItinerary> target);
    void Hide();
    // After the frame's updates: over the march, or hidden once it is no longer drawn.
    void RefreshPosition();

    Handle<Image> hp;
    Handle<Label> hp_value;
    Handle<ArmyItinerary> followTarget;

private:
    void LateUpdate() override { RefreshPosition(); }
};

}  // namespace r47
