// What the unlock rules, the badges and the display rules ask of the features, which lie in a
// higher layer. A manager answers from its OnGameDocInit:
//
//     Facts().bagCount = {this, &ItemManager::GetItemNumByConfigId};
//
// An answer ends with its manager. Without one a fact is 0, false, empty or nothing.
#pragma once

#include "base/base.h"

namespace r47 {

struct GameFacts {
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
    Callback<std::optional<int>()> playerLevel;
    Callback<std::optional<int>()> guildId;
    Callback<int()> vipLevel;
    Callback<std::int64_t()> playerId;
    Callback<std::string()> avatar;
    Callback<int()> officialRank;
    Callback<int()> visitingHeroType;
    Callback<std::optional<Buff>(int additiveType)> buff;

    Callback<int(int itemId)> bagCount;

    // Nothing for a hero that the player lacks.
    Callback<std::optional<float>(int heroId, int property)> heroAttribute;

    // The guild's fund, from its house's stores.
    Callback<int()> guildFund;

    // The level is nothing without such a building; the bonus a fraction.
    Callback<std::optional<int>(int buildingType)> buildingLevel;
    Callback<float(int landId)> landBonus;

    // TODO(quests): answer these.
    Callback<bool(int questId)> isChapterQuestComplete;
    Callback<bool(int questId, int state)> isChapterQuestInState;
    Callback<int(int questId)> chapterOfQuest;
    Callback<int()> currentChapter;

    // TODO(campaign): answer this. A challenge is its difficulty * 1000 + its stage.
    Callback<bool(int challenge)> isChallengeComplete;

    // TODO(tutorial): answer this with IsGuide or IsMustGuide.
    Callback<bool()> isGuiding;
    Callback<int()> mandatoryGuideProgress;
    Callback<bool(int functionId)> isUnlockRecorded;
    Callback<Task<bool>(int functionId)> recordUnlock;

    // A battle scene is up and its fight still runs towards its end time.
    Callback<bool()> isBattleFighting;

    // The period is that of the running activity of the sub-type.
    Callback<bool(int activityId)> isActivityOpen;
    Callback<std::optional<Period>(int subType)> activityPeriod;
};

inline GameFacts& Facts() { return AppState<GameFacts>(); }

}  // namespace r47
