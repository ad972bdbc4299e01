/*
 * Gives task rows their progress text, their jump and their claim. Go checks the data itself, so a
 * row may call it without asking CanGo first.
 */
#include "game/common/quests/task_row.h"

#include "app/language_manager.h"
#include "game/common/jumps.h"
#include "ui/utils/tips.h"

namespace r47 {

int TaskRow::Done(int current, int goal) { return std::min(current, goal); }

std::string TaskRow::Progress(int current, int goal) {
    // The count stops at the goal: 7 of 5 shows as "5/5".
    return Format("{0}/{1}", Done(current, goal), goal);
}

bool TaskRow::CanGo(const List<std::string>& quickOpen) {
    return !quickOpen.IsEmpty() && !quickOpen.First().empty();
}

bool TaskRow::CanGoPastBlank(const List<std::string>& quickOpen) {
    return !quickOpen.IsEmpty() && !IsBlank(quickOpen.First());
}

void TaskRow::Go(const List<std::string>& quickOpen) {
    if (CanGo(quickOpen)) {
        Jumps::Open("QuestsQuickOpen", {.texts = quickOpen});
    }
}

Task<bool> TaskRow::Claim(ClaimGuard guard, Callback<Task<bool>()> request, List<IntPair> rewards,
                          int refusedText) {
    // Taken before the request goes out; an empty hold means another claim is still running.
    std::optional<ClaimGuard::Hold> hold = guard.Begin();
    if (!hold) {
        co_return false;
    }
    const bool granted = co_await request();
    // Released as soon as the answer is in, so the row can claim again before any tip shows.
    hold.reset();
    if (granted) {
        UIUtils::SimpleItemTipsResList(rewards);
    } else if (refusedText != 0) {
        UIUtils::SimpleTips(Localized(refusedText), 0.6F, 1.2F);
    }
    co_return granted;
}

}  // namespace r47
