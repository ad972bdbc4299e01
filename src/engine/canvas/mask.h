// Masks limit what is drawn and hit below their node.
#pragma once

#include "engine/canvas/canvas_element.h"

namespace r47 {

// Cuts to the node's rectangle, at no cost in draw calls.
class RectMask : public CanvasElement {
protected:
    void OnRectChanged() override { NotifyLooks(); }
    void OnTransformChanged() override { NotifyLooks(); }
};

// Cuts to the opaque part of the graphic on its node. Hits are cut to the rectangle.
class Mask : public CanvasElement {
public:
    bool ShowGraphic() const { return showGraphic_; }
    void SetShowGraphic(bool show);

private:
    bool showGraphic_ = true;
};

}  // namespace r47
