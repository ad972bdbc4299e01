// The official posts, the palace court and the prison, for the features that open them.
#pragma once

namespace r47::UIUtils {

// The window of the post ladder on a post, or -1 for the player's own. It asks the server for the
// player's post first, and opens nothing, with a tip, when no answer comes.
void OpenOfficalWindow(int defaultOpenLv = -1);

}  // namespace r47::UIUtils
