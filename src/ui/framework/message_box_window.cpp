/*
 * Puts a title and a text into two labels; each Show replaces what the one before wrote.
 */
#include "ui/framework/message_box_window.h"

#include "engine/canvas/label.h"

namespace r47 {

R47_COMPONENT(MessageBoxWindow, WindowBase, Fields(titleLbl, contentLbl));

void MessageBoxWindow::Show(std::string title, std::string content) {
    titleLbl->SetText(std::move(title));
    contentLbl->SetText(std::move(content));
}

}  // namespace r47
