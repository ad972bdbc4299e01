/*
 * Gives a tab one of two looks and keeps a group to one selection. SetSelect stores the flag and
 * ReSwitch applies it; a tab that turns on also asks its group to turn the others off, and the
 * calls end there because a tab that is off does not call the group. Awake finds the parts that
 * were not set, Start loads the sprites and draws the first look, and OnEnable and OnDisable keep
 * the group's list in step.
 */
#include "ui/lists/easy_tab_toggle.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"

namespace r47 {

R47_COMPONENT(EasyTabToggle, Component,
              Fields(unSelectImage, unSelectTextId, unSelectTextColor, onSelectImage,
                     onSelectTextId, onSelectTextColor, objMode, isOn, noRemove),
              Optional(image, text, button, group, targetObj), Methods(SetSelect, OnClick));
R47_COMPONENT(EasyTabToggleGroup, Component, Optional(toggles),
              Methods(SelectToggle, CancelSelect, SetDefault));

void EasyTabToggle::SetSelect(bool flag) {
    isOn = flag;
    ReSwitch();
}

void EasyTabToggle::Awake() {
    if (!image) {
        image = node()->GetComponent<Image>();
    }
    if (!button) {
        button = node()->GetComponent<Button>();
    }
    if (!text) {
        text = node()->GetComponentInChildren<Label>(Search::All);
    }
    if (button) {
        button->onClick.Add(this, &EasyTabToggle::OnClick);
    }
}

void EasyTabToggle::OnEnable() {
    // A tab that stayed listed through noRemove, or was listed beforehand, must not be added
    // twice.
    if (group && !group->toggles.Contains(this)) {
        group->AddToggle(this);
    }
}

void EasyTabToggle::OnDisable() {
    if (group && !noRemove) {
        group->RemoveToggle(this);
    }
}

// Until this runs both sprites are null, so a selection made earlier gets its picture from the
// ReSwitch here.
void EasyTabToggle::Start() {
    if (!onSelectImage.empty()) {
        onSelectSprite_ = AC_UI::GetAssetFromUI<Sprite>(onSelectImage);
    }
    if (!unSelectImage.empty()) {
        unSelectSprite_ = AC_UI::GetAssetFromUI<Sprite>(unSelectImage);
    }
    ReSwitch();
}

void EasyTabToggle::OnDestroy() {
    if (button) {
        button->onClick.RemoveAll(this);
    }
}

void EasyTabToggle::ReSwitch() {
    if (isOn && group) {
        group->SelectToggle(this);
    }
    // Object mode leaves the image and the text untouched, even when targetObj is not set.
    if (objMode) {
        if (targetObj) {
            targetObj->SetActive(isOn);
        }
        return;
    }
    if (image) {
        image->SetSprite(isOn ? onSelectSprite_ : unSelectSprite_);
        // A nine-sliced look has no size of its own: the tab keeps the size it was given.
        const Ref<Sprite>& shown = image->ShownSprite();
        if (!(shown && image->Type() != ImageType::Simple && shown->HasBorder())) {
            image->SetNativeSize();
        }
        image->SetEnabled(!(isOn ? onSelectImage : unSelectImage).empty());
    }
    if (text) {
        text->SetText(Localized(isOn ? onSelectTextId : unSelectTextId));
        text->SetColor(isOn ? onSelectTextColor : unSelectTextColor);
    }
}

void EasyTabToggleGroup::SelectToggle(const Handle<EasyTabToggle>& toggle) {
    // Loops over a copy, because switching a tab off may hide nodes, and a tab disabled by that
    // removes itself from toggles during the loop.
    for (const Handle<EasyTabToggle>& other : List<Handle<EasyTabToggle>>(toggles)) {
        if (other && other != toggle) {
            other->SetSelect(false);
        }
    }
}

void EasyTabToggleGroup::CancelSelect() {
    for (const Handle<EasyTabToggle>& toggle : List<Handle<EasyTabToggle>>(toggles)) {
        toggle->SetSelect(false);
    }
}

void EasyTabToggleGroup::SetDefault() {
    if (toggles.Count() > 1) {
        toggles.First()->SetSelect(true);
    }
}

}  // namespace r47
