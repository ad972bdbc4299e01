// A title and a text of any length.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Label;

class MessageBoxWindow : public WindowBase {
public:
    Handle<Label> titleLbl;
    Handle<Label> contentLbl;

    void Show(std::string title, std::string content);
};

}  // namespace r47
