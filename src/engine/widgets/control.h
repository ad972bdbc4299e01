// The base of what can be pressed. It darkens its graphics while it is held, and greys them while
// it is not interactable.
#pragma once

#include "engine/input/event_system.h"
#include "engine/scene/node.h"

namespace r47 {

enum class Feedback { None, Tint };

class Control : public Component,
                public ISelectable,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerEnterHandler,
                public IPointerExitHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    Feedback feedback() const { return feedback_; }
    void SetFeedback(Feedback feedback);

    // Enabled, interactable, and under no canvas group that forbids it.
    bool TakesInput() const;
    // A press that began on it has not yet been released, nor turned into a drag.
    bool Held() const { return held_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Look { Normal, Pressed, Disabled };

    Look CurrentLook() const;
    void ShowLook();
    void Paint(const Node& part, Look look, bool withGrey) const;

    Feedback feedback_ = Feedback::Tint;
    bool interactable_ = true;
    bool held_ = false;
    bool inside_ = false;
    Look shown_ = Look::Normal;
};

}  // namespace r47
