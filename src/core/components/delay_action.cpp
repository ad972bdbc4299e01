/*
 * Adds up frame time since the component was last enabled, and hides or destroys the node once the
 * sum exceeds Time.
 */
#include "core/components/delay_action.h"

#include "engine/scene/time.h"

namespace r47 {

R47_ENUM(DelayActionEnum, Hide, Destroy);
R47_COMPONENT(DelayAction, Component, Fields(Time, ActionEnum), Methods(Reset));

void DelayAction::Reset() {
    SetActive(false);
    SetActive(true);
}

void DelayAction::Update() {
    // The qualified name is needed because the field Time hides the engine's here.
    CurrentTime += r47::Time::DeltaTime();
    if (CurrentTime <= Time) {
        return;
    }
    if (ActionEnum == DelayActionEnum::Hide) {
        SetActive(false);
    } else if (ActionEnum == DelayActionEnum::Destroy) {
        Destroy(node());
    }
}

}  // namespace r47
