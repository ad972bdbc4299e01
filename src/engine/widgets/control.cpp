/*
 * Tracks whether a control is held, hovered and interactable, and derives one look from that. The
 * pointer handlers and setters change a flag and call ShowLook, which repaints the graphics below
 * the node when the look has changed.
 */
#include "engine/widgets/control.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"

namespace r47 {
namespace {

constexpr float PressedShade = 0.75F;
constexpr float DisabledShade = 0.8F;

}  // namespace

R47_ENUM(Feedback, None, Tint);
R47_COMPONENT(Control, Component, Property(feedback, SetFeedback), Properties(Interactable));

void Control::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ShowLook();
}

void Control::SetFeedback(Feedback feedback) {
    feedback_ = feedback;
    ShowLook();
}

bool Control::TakesInput() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(node());
}

void Control::OnPointerDown(const PointerEvent&) {
    // Both flags are needed for the pressed look: sliding off while holding shows the normal look,
    // and sliding back shows the pressed one again.
    held_ = inside_ = TakesInput();
    ShowLook();
}

void Control::OnPointerUp(const PointerEvent&) {
    held_ = false;
    ShowLook();
}

void Control::OnPointerEnter(const PointerEvent&) {
    inside_ = true;
    ShowLook();
}

void Control::OnPointerExit(const PointerEvent&) {
    inside_ = false;
    ShowLook();
}

void Control::OnEnable() {
    shown_ = CurrentLook();
    // The look may have been set before there was a node to paint, so a disabled one is painted
    // here even if it has not changed.
    if (shown_ == Look::Disabled) {
        Paint(*node(), shown_, true);
    }
}

void Control::OnDisable() {
    // A disabled control may miss the release, so the press is dropped here.
    held_ = false;
    ShowLook();
}

Control::Look Control::CurrentLook() const {
    if (feedback_ == Feedback::None) {
        return Look::Normal;
    }
    // Disabled wins over Pressed, so a control switched off while held turns grey.
    return !interactable_ ? Look::Disabled : held_ && inside_ ? Look::Pressed : Look::Normal;
}

void Control::ShowLook() {
    const Look before = std::exchange(shown_, CurrentLook());
    if (shown_ != before && node()) {
        // Grey is touched just on entering or leaving the disabled look; a mere press leaves it as
        // it was.
        Paint(*node(), shown_, shown_ == Look::Disabled || before == Look::Disabled);
    }
}

void Control::Paint(const Node& part, Look look, bool withGrey) const {
    const float shade = look == Look::Normal    ? 1
                        : look == Look::Pressed ? PressedShade
                                                : DisabledShade;
    for (const Handle<Graphic>& graphic : part.GetComponents<Graphic>()) {
        // The alpha is kept, so fading by other code survives.
        graphic->SetTint({shade, shade, shade, graphic->Tint().a});
        if (withGrey) {
            graphic->SetGrey(look == Look::Disabled);
        }
    }
    for (const Ref<Node>& child : part.Children()) {
        // A nested control paints its own part by its own state, so the walk stops there.
        if (!child->GetComponent<Control>()) {
            Paint(*child, look, withGrey);
        }
    }
}

}  // namespace r47
