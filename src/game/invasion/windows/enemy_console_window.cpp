/*
 * Puts the info text of a pushed GM message, unaltered, into the window's label.
 */
#include "game/invasion/windows/enemy_console_window.h"

#include "engine/canvas/label.h"

namespace r47 {

R47_COMPONENT(EnemyConsoleWindow, WindowBase, Fields(txt), Methods(OnClose));

void EnemyConsoleWindow::Show(const wire::SC_GMmsg& message) { txt->SetText(message.info); }

}  // namespace r47
