/*
 * Plays a particle effect where a lone finger or the mouse goes down and hides it once that
 * pointer moves. The touch and mouse paths differ in how they notice movement, but share the steps
 * that show and hide.
 */
#include "ui/framework/ui_touch_effect.h"

#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"

namespace r47 {

R47_COMPONENT(UITouchEffect, Component, Fields(effect));

void UITouchEffect::MobileDeviceOperation() {
    // With a second finger down, the effect is left as it is.
    if (Input::TouchCount() != 1) {
        return;
    }
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        TouchDown(touch.position);
    } else if (touch.phase == TouchPhase::Moved) {
        HideEffect();
    }
}

void UITouchEffect::PCOperation() {
    if (Input::GetMouseButtonDown()) {
        // Kept as the press point: while the button is held, any other position hides the effect.
        mousePosition = Input::MousePosition();
        TouchDown(mousePosition);
    } else if (Input::GetMouseButton() && Input::MousePosition() != mousePosition) {
        HideEffect();
    }
}

void UITouchEffect::TouchDown(Vector2 touchPos) {
    // Off before it moves, so that an effect still showing from the last press starts afresh at
    // the new point.
    effect->SetActive(false);
    SetEffectPosition(touchPos);
    effect->SetActive(true);
    if (const Handle<ParticleSystem> particles = effect->GetComponent<ParticleSystem>()) {
        particles->Play(true);
    }
}

void UITouchEffect::HideEffect() {
    if (effect) {
        effect->SetActive(false);
    }
}

// A point that misses the canvas's plane puts the effect in the middle.
void UITouchEffect::SetEffectPosition(Vector2 touchPos) {
    const Vector2 local = Canvases::ScreenToLocal(effect->Parent(), touchPos).value_or(Vector2(0));
    effect->SetLocalPosition({local, 0});
}

}  // namespace r47
