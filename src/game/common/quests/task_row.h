// What the rows of tasks share: a goal with its progress, a reward, a way to where the goal is met,
// and a claim. The quests, the hero-visit event's targets and the war's task each draw their own
// row, with their own looks, texts and order of steps, on these:
//
//     progress->SetText(TaskRow::Progress(quest.currentValue, quest.maxValue));
//     goBtn->SetActive(TaskRow::CanGo(define->quickOpen));
//     co_await TaskRow::Claim(claim_, {this, [id] { return Quests().QuestsAward(id); }},
//                             rewards, Texts::VisitClaimFailed);
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/common/claim_guard.h"

namespace r47 {
namespace TaskRow {

// What a row counts as done: the count, but no more than the goal.
int Done(int current, int goal);
// "done/goal".
std::string Progress(int current, int goal);

// Whether a task's quick-open data leads anywhere: its first entry is not empty.
bool CanGo(const List<std::string>& quickOpen);
// The same, where an entry of white space alone leads nowhere either.
bool CanGoPastBlank(const List<std::string>& quickOpen);
// Takes the lord where the task is done, through the quests' jump, when the data leads anywhere.
void Go(const List<std::string>& quickOpen);

// The claim of a task's reward, one at a time: while a claim of the same guard is under way a tap
// sends nothing and answers false. `rewards`, taken before the request goes since the row may show
// another task by the time it is answered, show as the tips of the resources among them once it is
// granted; a refusal shows the tip `refusedText`, or nothing where it is 0.
Task<bool> Claim(ClaimGuard guard, Callback<Task<bool>()> request, List<IntPair> rewards,
                 int refusedText);

}  // namespace TaskRow
}  // namespace r47
