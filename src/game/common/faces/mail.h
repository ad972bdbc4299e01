// What other features may ask of the mail: its window on a tab, and a message to write. Defined in
// game/mail/.
#pragma once

#include "game/common/mail/mail_manager.h"

namespace r47 {

namespace UIUtils {

// The mail window on a tab.
void ShowMail(ClientMailType mailType);
// The page that writes a message to the names, joined by ";"; the mail window that is open
// already, if there is one.
void ShowSendMail(const std::string& targetName);

}  // namespace UIUtils
}  // namespace r47
