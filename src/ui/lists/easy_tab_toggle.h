// A tab drawn in one of two looks, and the group in which at most one tab is selected.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Button;
class EasyTabToggleGroup;
class Image;
class Label;
class Sprite;

class EasyTabToggle : public Component {
public:
    Handle<Image> image;
    Handle<Label> text;
    Handle<Button> button;
    Handle<EasyTabToggleGroup> group;
    // Sprite names of the UI container; empty for no picture.
    std::string unSelectImage;
    int unSelectTextId = 0;
    Color unSelectTextColor = Color(1, 1, 1, 1);
    std::string onSelectImage;
    int onSelectTextId = 0;
    Color onSelectTextColor = Color(1, 1, 1, 1);
    // In object mode the tab only shows `targetObj` while it is selected.
    bool objMode = false;
    Handle<Node> targetObj;
    bool isOn = false;
    // Stays in its group while it is switched off.
    bool noRemove = false;

    void SetSelect(bool flag);
    void OnClick() { SetSelect(true); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReSwitch();

    Ref<Sprite> onSelectSprite_;
    Ref<Sprite> unSelectSprite_;
};

class EasyTabToggleGroup : public Component {
public:
    List<Handle<EasyTabToggle>> toggles;

    void AddToggle(const Handle<EasyTabToggle>& toggle) { toggles.Add(toggle); }
    void RemoveToggle(const Handle<EasyTabToggle>& toggle) { toggles.Remove(toggle); }
    // Switches the others off.
    void SelectToggle(const Handle<EasyTabToggle>& toggle);
    void CancelSelect();
    // Selects the first, when there are two or more.
    void SetDefault();
};

}  // namespace r47
