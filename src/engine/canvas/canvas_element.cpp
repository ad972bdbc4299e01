/*
 * Passes an element's changes on to the canvas that last listed it: a new order invalidates the
 * whole list, while new looks only touch the list as it stands.
 */
#include "engine/canvas/canvas_element.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/draw_list.h"

namespace r47 {

void CanvasElement::NotifyOrder() {
    if (listedBy_) {
        listedBy_->list_->Invalidate();
    }
    // `listedBy_` may be empty or still the canvas it left.
    if (IsActiveAndEnabled()) {
        Canvas::Relist(node());
    }
}

void CanvasElement::NotifyLooks() {
    if (Canvas* canvas = listedBy_.Get()) {
        canvas->list_->Touch();
    }
}

void CanvasElement::NotifyLooks(const Graphic& graphic) {
    if (Canvas* canvas = listedBy_.Get()) {
        canvas->list_->Touch(graphic);
    }
}

void CanvasElement::NotifyLooks(const CanvasGroup& group) {
    if (Canvas* canvas = listedBy_.Get()) {
        canvas->list_->Touch(group);
    }
}

}  // namespace r47
