// What the unlock rules, the badges and the display rules of ui/ ask of the features, which lie in
// a higher layer (ui/utils/fact.h). A manager answers from its OnGameDocInit:
//
//     facts::bagCount.Answer({this, &ItemManager::GetItemNumByConfigId});
//
// A fact that another layer asks is declared beside what asks it, as these are.
#pragma once

#include "ui/utils/fact.h"

namespace r47::facts {

struct Buff {
    int value = 0;
    // In ten-thousandths.
    int valuePer = 0;
};

// In milliseconds of the server's clock.
struct Period {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// The first two are nothing until the profile has arrived.
inline constexpr Fact<"playerLevel", std::optional<int>()> playerLevel;
inline constexpr Fact<"guildId", std::optional<int>()> guildId;
inline constexpr Fact<"vipLevel", int()> vipLevel;
inline constexpr Fact<"playerId", std::int64_t()> playerId;
inline constexpr Fact<"avatar", std::string()> avatar;
inline constexpr Fact<"officialRank", int()> officialRank;
inline constexpr Fact<"visitingHeroType", int()> visitingHeroType;
inline constexpr Fact<"buff", std::optional<Buff>(int additiveType)> buff;

inline constexpr Fact<"bagCount", int(int itemId)> bagCount;

// Nothing for a hero that the player lacks.
inline constexpr Fact<"heroAttribute", std::optional<float>(int heroId, int property)>
    heroAttribute;

// The guild's fund, from its house's stores.
inline constexpr Fact<"guildFund", int()> guildFund;

// The level is nothing without such a building; the bonus a fraction.
inline constexpr Fact<"buildingLevel", std::optional<int>(int buildingType)> buildingLevel;
inline constexpr Fact<"landBonus", float(int landId)> landBonus;

// Answered by the quests.
inline constexpr Fact<"isChapterQuestComplete", bool(int questId)> isChapterQuestComplete;
inline constexpr Fact<"isChapterQuestInState", bool(int questId, int state)> isChapterQuestInState;
inline constexpr Fact<"chapterOfQuest", int(int questId)> chapterOfQuest;
inline constexpr Fact<"currentChapter", int()> currentChapter;

// Answered by the campaign's break-through. A challenge is its difficulty * 1000 + its stage.
inline constexpr Fact<"isChallengeComplete", bool(int challenge)> isChallengeComplete;

// Whether a group of the tutorial runs, forced or not. Answered by the tutorial's driver.
inline constexpr Fact<"isGuiding", bool()> isGuiding;
// Runs the tutorial's groups of a type, after stopping any other; ends when they have run.
// Answered by the tutorial's driver.
inline constexpr Fact<"startGuide", Task<>(int guideType)> startGuide;
// The same from one group of the type on, skipping the groups before it.
inline constexpr Fact<"startGuideFrom", Task<>(int guideType, int firstGroupId)> startGuideFrom;
// Plays a dialogue of the Dialog table, and gives the index of the answer chosen; nothing when
// none was. Answered by the tutorial's dialogue manager, which also cancels the one shown.
inline constexpr Fact<"playDialogue", Task<std::optional<int>>(int dialogId, float autoCloseTime,
                                                               List<std::string> dynamicArgs)>
    playDialogue;
inline constexpr Fact<"cancelDialogue", void()> cancelDialogue;
// Answered by the tutorial's progress, GuideManager.
inline constexpr Fact<"mandatoryGuideProgress", int()> mandatoryGuideProgress;
inline constexpr Fact<"isUnlockRecorded", bool(int functionId)> isUnlockRecorded;
inline constexpr Fact<"recordUnlock", Task<bool>(int functionId)> recordUnlock;

// A battle scene is up and its fight still runs towards its end time.
inline constexpr Fact<"isBattleFighting", bool()> isBattleFighting;

// The period is that of the running activity of the sub-type.
inline constexpr Fact<"isActivityOpen", bool(int activityId)> isActivityOpen;
inline constexpr Fact<"activityPeriod", std::optional<Period>(int subType)> activityPeriod;

}  // namespace r47::facts
