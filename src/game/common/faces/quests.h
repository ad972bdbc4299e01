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
// The seven-day goals on the page of a day; a tip for a day that the table does not have.
void OpenWeeklyGoalWindowByDay(int day);

}  // namespace r47::UIUtils
