// What the badges ask of the features, which lie in a higher layer. As with GameFacts, a manager
// answers from its OnGameDocInit, and an answer ends with its manager:
//
//     BadgeSources().newHero = {this, &HeroTrainManager::IsNewInHero};
//     RedPointItem::Follow(this, OnChange, {RedPointTypeUtils::QuestMainBtn});
//
// Without an answer a fact is 0, false or nothing, and its badge stays off.
#pragma once

#include "base/base.h"

namespace r47 {

struct BadgeFacts {
    struct Wish {
        // In milliseconds of the client's clock.
        std::int64_t freeTime = 0;
        bool hasRewardToClaim = false;
    };

    // Both are awaited before the client asks the server for all its badges.
    Callback<Task<>()> askPrayInfo;
    // The title panel, and the VIP boxes and items of the player.
    Callback<Task<>()> askTitlePanel;
    Callback<bool()> isVipNew;
    Callback<bool()> isVipItemUse;

    // TODO(quests): answer these, and follow the events of the quests, achievements and seven-day
    // goals for their badges.
    Callback<int()> newMainQuestCount;
    Callback<int()> newGuildQuestCount;
    // 1 main, 2 daily, 3 random, 4 guild team, 5 guild city.
    Callback<int(int questType)> newQuestCount;
    Callback<int(int kind)> achievementCount;
    // 1 army, 2 development, 3 assistant.
    Callback<bool(int honorType)> honorsReceivable;
    Callback<bool()> allHonorsReceivable;
    Callback<bool(int day)> weeklyGoalDue;

    // Salary and duty are nothing without the house's data and the guild's active info.
    Callback<std::optional<int>()> guildSalary;
    Callback<std::optional<int>()> guildDuty;
    // Made and allowed.
    Callback<std::pair<int, int>()> guildScienceDonations;
    Callback<int()> guildHelpCount;

    // Each is nothing without its feature's data. The timed chests' follows their panels, the wish
    // pool's its panel.
    Callback<std::optional<bool>()> prayDue;
    Callback<std::optional<Wish>()> wish;
    Callback<Task<bool>()> onlineLimitDue;

    // Nothing without the cards' data; false when they list no days, else whether one of them
    // can be claimed.
    Callback<std::optional<bool>()> monthCardDue;

    Callback<bool()> newHero;
    Callback<bool()> newItem;
    // Mails in a read state: 0 unread, 1 read.
    Callback<int(int state)> mailCount;
    // Whether a chat channel has lines that the player has not seen.
    Callback<bool()> hasUnreadChat;
};

inline BadgeFacts& BadgeSources() { return AppState<BadgeFacts>(); }

}  // namespace r47
