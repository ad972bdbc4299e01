/*
 * Lets a callback describe an overlay anew each frame while the nodes behind it are kept. RunPass
 * resets the position and runs the callback; its drawing calls go through Take, which reuses the
 * item at that position or makes one. Widget events are stored in the item between passes and
 * handed back by the matching call. Rectangles and font sizes arrive in screen pixels and are
 * divided by the canvas scale.
 */
#include "engine/widgets/immediate_gui.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

namespace r47 {
namespace {

void Stretch(const Handle<Node>& node) {
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    node->SetAnchoredPosition({0, 0});
}

}  // namespace

float ImmediateGui::ScaleFactor() const {
    const Handle<Canvas> canvas = Canvas::RootOf(node());
    // Falls back to 1 where there is no canvas or its scale is not positive, since callers divide
    // by this.
    return canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
}

Vector2 ImmediateGui::ScreenSize() const { return node()->Size() * ScaleFactor(); }

void ImmediateGui::RunPass() {
    used_ = 0;
    color = {1, 1, 1, 1};
    if (onGui) {
        // If the callback throws, the pass ends early, and whatever it had not reached is hidden
        // below.
        Guard("a debug overlay", [&] { onGui(*this); });
    }
    for (int i = used_; i < items_.Count(); ++i) {
        if (items_[i]->node && items_[i]->node->ActiveSelf()) {
            // Hidden items keep their place, so a later pass that names them again need not
            // rebuild them.
            items_[i]->node->SetActive(false);
        }
    }
}

// Builds the nodes alone. Take attaches the callbacks, because they need the item's lasting Ref
// and not this returned value.
ImmediateGui::Item ImmediateGui::Make(Kind kind) {
    Item item{.kind = kind, .node = Node::Create("gui", node())};
    // Anchor and pivot both sit at the top left, which lets Take use a rectangle's corner directly
    // as the position.
    item.node->SetAnchors({0, 1}, {0, 1});
    item.node->SetPivot({0, 1});
    if (kind != Kind::Label) {
        item.image = item.node->AddComponent<Image>();
        // Boxes let the pointer through; buttons and sliders must catch it.
        item.image->raycastTarget = kind != Kind::Box;
    }
    if (kind == Kind::Label || kind == Kind::Button) {
        const Handle<Node> text =
            kind == Kind::Label ? item.node : Node::Create("label", item.node);
        if (kind == Kind::Button) {
            Stretch(text);
        }
        // The `r47::` is needed because the method of the same name hides the component's type.
        item.label = text->AddComponent<r47::Label>();
        item.label->SetFont(Font::Sans);
        item.label->SetRichText(true);
        // A button's label stays on one line, made smaller where the button is too narrow for it.
        item.label->SetWrap(kind == Kind::Label);
        item.label->SetBestFit(kind == Kind::Button);
    }
    if (kind == Kind::Slider) {
        item.image->SetColor({0.2F, 0.2F, 0.24F, 0.85F});
        const Handle<Node> handle = Node::Create("handle", item.node);
        handle->AddComponent<Image>()->SetColor({0.85F, 0.85F, 0.9F, 1});
        // In canvas units, so unlike the rectangles it is not divided by the scale.
        handle->SetSizeDelta({24, 0});
        item.slider = item.node->AddComponent<r47::Slider>();
        item.slider->handle = handle;
    }
    return item;
}

ImmediateGui::Item& ImmediateGui::Take(Kind kind, const GuiRect& rect) {
    // If the items are Box, Button, Label and the pass now names Box, Label, Label, the last two
    // are destroyed and made again. A click or drag still stored in them is lost.
    if (used_ < items_.Count() && items_[used_]->kind != kind) {
        // What the pass names here has changed kind: all after it is made anew.
        for (int i = used_; i < items_.Count(); ++i) {
            if (items_[i]->node) {
                Destroy(items_[i]->node);
            }
        }
        items_.RemoveRange(used_, items_.Count() - used_);
    }
    if (used_ == items_.Count()) {
        const Ref<Item> made = New<Item>(Make(kind));
        if (made->kind == Kind::Button) {
            // The callback holds its own Ref, so the item stays valid for it even after the list
            // has dropped it.
            made->node->AddComponent<r47::Button>()->onClick.Add(this,
                                                                 [made] { made->clicked = true; });
        }
        if (made->kind == Kind::Slider) {
            made->slider->onValueChanged.Add(this, [made](float value) { made->moved = value; });
        }
        items_.Add(made);
    }
    Item& item = *items_[used_++];
    const float scale = ScaleFactor();
    // Canvas y points up while the rectangle's y points down: at scale 2, the corner (100, 40)
    // becomes (50, -20).
    item.node->SetAnchoredPosition({rect.x / scale, -rect.y / scale});
    item.node->SetSizeDelta({rect.width / scale, rect.height / scale});
    if (!item.node->ActiveSelf()) {
        item.node->SetActive(true);
    }
    return item;
}

void ImmediateGui::Box(const GuiRect& rect, Color fill) {
    Item& item = Take(Kind::Box, rect);
    item.image->SetColor(fill * color);
}

void ImmediateGui::Label(const GuiRect& rect, std::string_view text, int fontSize,
                         TextAnchor anchor) {
    Item& item = Take(Kind::Label, rect);
    item.label->SetText(std::string(text));
    // A size of 30 at scale 1.5 becomes 20; the floor of 1 guards against rounding down to
    // nothing.
    item.label->SetFontSize(std::max(1, RoundHalfAwayToInt(fontSize / ScaleFactor())));
    item.label->SetColor(color);
    item.label->SetAlignment(anchor);
}

bool ImmediateGui::Button(const GuiRect& rect, std::string_view text, int fontSize, Color fill) {
    Item& item = Take(Kind::Button, rect);
    // Buttons take their fill as given; `color` does not tint them.
    item.image->SetColor(fill);
    item.label->SetText(std::string(text));
    item.label->SetFontSize(std::max(1, RoundHalfAwayToInt(fontSize / ScaleFactor())));
    item.label->SetColor({1, 1, 1, 1});
    item.label->SetAlignment(TextAnchor::MiddleCenter);
    // Reading clears the click, so it is reported once; two clicks between passes count as one.
    return std::exchange(item.clicked, false);
}

float ImmediateGui::HorizontalSlider(const GuiRect& rect, float value, float min, float max) {
    Item& item = Take(Kind::Slider, rect);
    item.slider->SetMinValue(min);
    item.slider->SetMaxValue(max);
    // A drag since the last pass overrides the caller's value, so the caller must store the result
    // or the handle jumps back in the next pass.
    if (item.moved) {
        value = *std::exchange(item.moved, std::nullopt);
    }
    // Set silently, since a notification would be stored as a drag and override the caller's value
    // in the next pass.
    item.slider->SetValueWithoutNotify(value);
    return value;
}

}  // namespace r47
