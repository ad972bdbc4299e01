/*
 * Binds a view to its window and tab; the window counts as a host only if it implements
 * ISpringViewHost, otherwise Init touches no counter.
 */
#include "ui/pages/spring_view_base.h"

namespace r47 {

R47_COMPONENT(SpringViewBase, Component);

void SpringViewBase::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    mainWindow = std::move(mainwindow);
    tabItem = std::move(tabitem);
    if (ISpringViewHost* const host = Host()) {
        host->SetItemShow(-1, "");
    }
}

ISpringViewHost* SpringViewBase::Host() const {
    return mainWindow ? dynamic_cast<ISpringViewHost*>(mainWindow.Get()) : nullptr;
}

}  // namespace r47
