// The text that the server pushes to the lord for display, shown whole over what is open.
#pragma once

#include "net/wire/debug.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;

class EnemyConsoleWindow : public WindowBase {
public:
    Handle<Label> txt;

    void Show(const wire::SC_GMmsg& message);
    void OnClose() { FinishWindow(); }
};

}  // namespace r47
