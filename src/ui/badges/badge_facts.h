// What the badges ask of the features, which lie in a higher layer (ui/utils/fact.h). A manager
// answers from its OnGameDocInit, and an answer ends with its manager:
//
//     badges::newHero.Answer({this, &HeroTrainManager::IsNewInHero});
//     RedPointItem::Follow(this, OnChange, {RedPointTypeUtils::QuestMainBtn});
//
// Without an answer a fact is 0, false or nothing, and its badge stays off.
#pragma once

#include "ui/utils/fact.h"

namespace r47::badges {

struct Wish {
    // In milliseconds of the client's clock.
    std::int64_t freeTime = 0;
    bool hasRewardToClaim = false;
};

// Both are awaited before the client asks the server for all its badges.
inline constexpr Fact<"askPrayInfo", Task<>()> askPrayInfo;
// The title panel, and the VIP boxes and items of the player.
inline constexpr Fact<"askTitlePanel", Task<>()> askTitlePanel;
inline constexpr Fact<"isVipNew", bool()> isVipNew;
inline constexpr Fact<"isVipItemUse", bool()> isVipItemUse;

// Answered by the quests, the achievements and the seven-day goals, whose managers follow their
// own events for these badges (RedPointItem::Follow).
inline constexpr Fact<"newMainQuestCount", int()> newMainQuestCount;
inline constexpr Fact<"newGuildQuestCount", int()> newGuildQuestCount;
// 1 main, 2 daily, 3 random, 4 guild team, 5 guild city.
inline constexpr Fact<"newQuestCount", int(int questType)> newQuestCount;
inline constexpr Fact<"achievementCount", int(int kind)> achievementCount;
// 1 army, 2 development, 3 assistant.
inline constexpr Fact<"honorsReceivable", bool(int honorType)> honorsReceivable;
inline constexpr Fact<"allHonorsReceivable", bool()> allHonorsReceivable;
inline constexpr Fact<"weeklyGoalDue", bool(int day)> weeklyGoalDue;

// Salary and duty are nothing without the house's data and the guild's active info.
inline constexpr Fact<"guildSalary", std::optional<int>()> guildSalary;
inline constexpr Fact<"guildDuty", std::optional<int>()> guildDuty;
// Made and allowed.
inline constexpr Fact<"guildScienceDonations", std::pair<int, int>()> guildScienceDonations;
inline constexpr Fact<"guildHelpCount", int()> guildHelpCount;

// Each is nothing without its feature's data. The timed chests' follows their panels, the wish
// pool's its panel.
inline constexpr Fact<"prayDue", std::optional<bool>()> prayDue;
inline constexpr Fact<"wish", std::optional<Wish>()> wish;
inline constexpr Fact<"onlineLimitDue", Task<bool>()> onlineLimitDue;

// Nothing without the cards' data; false when they list no days, else whether one of them
// can be claimed.
inline constexpr Fact<"monthCardDue", std::optional<bool>()> monthCardDue;

inline constexpr Fact<"newHero", bool()> newHero;
inline constexpr Fact<"newItem", bool()> newItem;
// Mails in a read state: 0 unread, 1 read.
inline constexpr Fact<"mailCount", int(int state)> mailCount;
// Whether a chat channel has lines that the player has not seen.
inline constexpr Fact<"hasUnreadChat", bool()> hasUnreadChat;

}  // namespace r47::badges
