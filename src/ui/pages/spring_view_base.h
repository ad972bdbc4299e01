// The views that an event window of several tabs shows one at a time. The host makes a view from
// its tab's template the first time the tab is chosen, then calls its Init each time the tab is
// chosen; its close button calls CloseWindow of the view shown, which closes the host or refuses.
//
//     class DiceView : public SpringViewBase {
//         void Init(Handle<Component> host, Handle<Component> tab) override {
//             SpringViewBase::Init(host, tab);
//             Load(Host()->ActiveId());
//         }
//     };
//
// The host is a window that implements ISpringViewHost. A view may also stand in a window of its
// own, which leaves both fields empty.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

// What a view may ask of the window that hosts it.
class ISpringViewHost {
public:
    virtual ~ISpringViewHost() = default;
    // The activity, or the opener's parameter, of the tab shown.
    virtual int ActiveId() const = 0;
    // The item counter beside the title: -1 hides it; an empty name keeps the counter's icon.
    virtual void SetItemShow(int num, const std::string& spriteName) = 0;
    // Chooses the first tab of that activity, unless it is shown already.
    virtual void JumpToActive(int activityId) = 0;
    // Closes the window and forgets its views.
    virtual void CloseUI() = 0;
};

class SpringViewBase : public Component {
public:
    // Empty while the view stands in a window of its own.
    Handle<Component> mainWindow;
    Handle<Component> tabItem;

    // Keeps both and hides the host's item counter. An override calls it first, then asks for
    // its data without waiting for it.
    virtual void Init(Handle<Component> mainwindow, Handle<Component> tabitem);
    // The host's close button, while this view is shown. An override closes the host through
    // CloseUI, or refuses with a tip.
    virtual void CloseWindow() {}

    // Null while the view stands alone.
    ISpringViewHost* Host() const;
};

}  // namespace r47
