// What the convoys' windows ask of their layout.
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/scene/node.h"

namespace r47 {

// Whether the button's box lies within the panel that holds it, the parchment at its foot.
inline bool KeepsToItsPanel(const Ref<Node>& button) {
    const Handle<Node> panel = button->Parent()->Parent();
    const Rect inner = Canvases::ScreenRect(panel);
    const Rect box = Canvases::ScreenRect(button);
    constexpr float Slack = 0.5F;
    return box.x >= inner.x - Slack && box.y >= inner.y - Slack &&
           box.x + box.width <= inner.x + inner.width + Slack &&
           box.y + box.height <= inner.y + inner.height + Slack;
}

}  // namespace r47
