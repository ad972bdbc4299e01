/*
 * Hooks the sound to whichever of a button and a toggle the node has when it starts; a toggle's
 * changes are filtered first and then take the button's path.
 */
#include "ui/framework/ui_button_audio.h"

#include "core/audio_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"

namespace r47 {

R47_COMPONENT(UIButtonAudio, Component, Fields(audioItem));

void UIButtonAudio::Start() {
    if (const Handle<Button> button = node()->GetComponent<Button>()) {
        button->onClick.AddPermanent({this, &UIButtonAudio::PlaySound});
    }
    if (const Handle<Toggle> toggle = node()->GetComponent<Toggle>()) {
        toggle->onValueChanged.AddPermanent({this, &UIButtonAudio::OnToggled});
    }
}

void UIButtonAudio::PlaySound() const {
    // The dialogs of start-up have buttons before there is any sound.
    if (!audioItem.empty() && AudioManager::IsInited()) {
        AudioManager::PlaySound(audioItem);
    }
}

void UIButtonAudio::OnToggled(bool isOn) const {
    // Where switching one toggle on switches another off, both report a change, and only one
    // sounds.
    if (isOn) {
        PlaySound();
    }
}

}  // namespace r47
