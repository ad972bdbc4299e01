// What the other features ask of the quests: their windows, and the chapter window's buttons that
// the tutorial's hand points at.
#pragma once

#include "base/base.h"

namespace r47::UIUtils {

void OpenQuestsWindow();
// The current chapter's quests.
void OpenChapterWindow();
// The open chapter window's button of a quest: its claim while it can be claimed, else its go;
// nothing when no chapter window is open or it does not list the quest.
Handle<Node> GetGuideQuestBtn(int questId);

}  // namespace r47::UIUtils
