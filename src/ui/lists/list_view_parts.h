// What a window's template sets beside a list view: markers of more entries, a bar that follows
// and moves it, and surfaces that throw it.
#pragma once

#include "core/bindable_property.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/node.h"

namespace r47 {

class Image;
class ListView;
class Scrollbar;
class Slider;

// Shows its symbol while there are entries beyond that end of the list.
class ListViewArrow : public Component {
public:
    // The marker of entries below; else of those above.
    bool IsDown = true;
    Handle<Node> Symbol;
    Handle<r47::ListView> ListView;

private:
    void Update() override;
};

// A bar beside a list, whose handle is as long as the part in view and stands where the list is.
class ListViewSlider : public Component {
public:
    Handle<ListView> listView;
    Handle<Slider> slider;
    Handle<Image> handle;
    Handle<Image> bgImg;
    // The two ends of the handle's way.
    Handle<Node> Top;
    Handle<Node> Bottom;
    // How many entries the list shows at once.
    int MaxInViewCount = 1;
    // The scroll fraction that the bar and the list share.
    BindableProperty<float> Val;

    int MaxCount() const { return maxCount_; }
    // The bar fades out while every entry fits in view.
    void SetMaxCount(int count);

    // The slider was moved.
    void OnValChange(float);

protected:
    void Awake() override;

private:
    void Update() override;
    void Follow(float, float value);

    Vector2 defHandleSize_{0};
    int maxCount_ = 0;
    // Val is following the list, which then need not be moved.
    bool following_ = false;
};

// Drags on it scroll a list: its own, or the nearest one above it.
class UGUIListViewDrager : public Component, public IDragHandler {
public:
    Handle<ListView> mListView;

    void Set(Handle<ListView> listView) { mListView = std::move(listView); }

    void OnDrag(const PointerEvent& event) override;

protected:
    void Start() override;
};

// A scrollbar that moves a list, and that the list's owner may move.
class UGUIScrollbar : public Component {
public:
    Handle<ListView> view;
    Handle<Scrollbar> bar;

    void UpdateVal(float val);

protected:
    void Start() override;

private:
    void OnBarMoved(float value);
};

}  // namespace r47
