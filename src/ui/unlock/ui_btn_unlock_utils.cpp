/*
 * Answers whether a city function is open, and words the conditions of one that is not. A question
 * by id or row leads to the row's data; IsUnlockData then picks between the server's record and
 * the row's own conditions, which Condition checks one by one against the game facts. GetDesc goes
 * through the same condition types to build text instead of an answer. Nothing is cached here, so
 * an answer reflects the facts at the time of the call. The last functions open the windows and
 * dialogues that announce a function.
 */
#include "ui/unlock/ui_btn_unlock_utils.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "config/tables/officials.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/script/script_slots.h"
#include "texts/ui_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/unlock_btn_window.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// The numbers are the first field of a condition in the table, so the order must stay as it is.
// "2:30" asks for player level 30.
enum ConditionType { ChapterQuest = 1, PlayerLevel, Challenge, OfficialRank, MandatoryGuide };

constexpr int ServerDecides = 1;
constexpr int StagesPerDifficulty = 1000;
// Indexed by difficulty, starting at 0, so the order matters here too.
constexpr int DifficultyNames[] = {Texts::ChallengeNormal, Texts::ChallengeHard,
                                   Texts::ChallengeHeroic, Texts::ChallengeLegendary};

std::string Red(std::string_view text) { return ColorUtils::withColor(text, ColorUtils::RED); }

bool IsLockedByBuild(int id) { return AppSettings::Value().LockMaincityBtnId.Contains(id); }

}  // namespace

bool UIBtnUnlockUtils::IsUnlockId(int id) { return IsUnlockData(ToCityBtnUnlockData(id)); }

// Goes by the row's id alone: the data is looked up again, and the other fields of the row passed
// in have no say. The row must not be null.
bool UIBtnUnlockUtils::IsUnlock(const Ref<CityBtnUnlockDefine>& define) {
    return IsUnlockId(define->id);
}

bool UIBtnUnlockUtils::IsUnlockData(const Ref<CityBtnUnlockData>& data) {
    // A function that the table does not know stays closed.
    if (!data || IsLockedByBuild(data->Define->id)) {
        return false;
    }
    if (data->Define->conServer == ServerDecides) {
        return IsServerCondition(*data);
    }
    return IsChapterCondition(*data) && IsCommonConditionData(*data);
}

// Wraps the row in temporary data and leaves out its chapter condition and `conServer`, so this
// can be true for a function that IsUnlock still calls closed.
bool UIBtnUnlockUtils::IsCommonUnlock(const Ref<CityBtnUnlockDefine>& define) {
    return IsCommonConditionData(CityBtnUnlockData(define));
}

bool UIBtnUnlockUtils::IsCommonCondition(const Ref<CityBtnUnlockDefine>& define) {
    return !IsLockedByBuild(define->id) && IsCommonUnlock(define);
}

// Either column is enough. If `con` asks for level 30 and `orCon` offers challenge 2015, a player
// of level 25 who has completed 2015 passes.
bool UIBtnUnlockUtils::IsCommonConditionData(const CityBtnUnlockData& data) {
    return IsAndCon(data.AndCon) || IsOrCon(data.OrCon);
}

bool UIBtnUnlockUtils::IsAndCon(const BtnCondition& condition) {
    return condition.Conditions.All(Condition);
}

bool UIBtnUnlockUtils::IsOrCon(const BtnCondition& condition) {
    return condition.Conditions.Exists(Condition);
}

// The count is checked before the fields are read, so an empty condition is simply false. With the
// fields "2" and "30" the player's level is compared with 30. A type added here needs its text in
// GetCommonDesc as well.
bool UIBtnUnlockUtils::Condition(const List<std::string>& fields) {
    if (fields.Count() < 2) {
        return false;
    }
    const int value = UIUtils::ToInt(fields[1]);
    switch (UIUtils::ToInt(fields[0])) {
    case ChapterQuest:
        return IsChapterComplete(value);
    case PlayerLevel: {
        const std::optional<int> level = facts::playerLevel();
        // While no level is known the condition fails, whatever `value` is.
        return level && *level >= value;
    }
    case Challenge:
        return IsChallengeComplete(value);
    case OfficialRank:
        return IsOfficialComplete(value);
    case MandatoryGuide:
        return IsMustGuide(value);
    default:
        // The scripts get the whole list, so a type of theirs may use more than two fields.
        return IsHotFixCondition(fields);
    }
}

bool UIBtnUnlockUtils::IsHotFixCondition(const List<std::string>& fields) {
    return ScriptSlots::Ask<bool>("UIBtnUnlockUtils.IsHotFixCondition", fields).value_or(false);
}

bool UIBtnUnlockUtils::IsChapterCondition(const CityBtnUnlockData& data) {
    if (!data.HasChapterCon() || !data.ChapterCon) {
        return true;
    }
    // A quest that is complete may have left `state` behind, so completion counts as well. The
    // pair 12 and 2 passes while quest 12 is in state 2, and still passes once it is complete.
    const auto [quest, state] = *data.ChapterCon;
    return IsChapterComplete(quest) || IsChapterInState(quest, state);
}

bool UIBtnUnlockUtils::IsServerCondition(const CityBtnUnlockData& data) {
    return facts::isUnlockRecorded(data.Define->id);
}

bool UIBtnUnlockUtils::IsChapterComplete(int id) { return facts::isChapterQuestComplete(id); }

bool UIBtnUnlockUtils::IsChapterInState(int id, int state) {
    return facts::isChapterQuestInState(id, state);
}

bool UIBtnUnlockUtils::IsChallengeComplete(int id) { return facts::isChallengeComplete(id); }

// Ranks are compared by their number, so a higher rank also meets the condition for a lower one.
bool UIBtnUnlockUtils::IsOfficialComplete(int officialId) {
    return facts::officialRank() >= officialId;
}

// Progress past the guide counts too: 7 meets a condition for 5.
bool UIBtnUnlockUtils::IsMustGuide(int mustId) { return facts::mandatoryGuideProgress() >= mustId; }

std::string UIBtnUnlockUtils::GetDesc(int id) { return GetDesc(ToCityBtnUnlockData(id)); }

std::string UIBtnUnlockUtils::GetDesc(const Ref<CityBtnUnlockDefine>& define) {
    return define ? GetDesc(New<CityBtnUnlockData>(define)) : "";
}

// Names conditions without testing them, so one that is already met is named too. A chapter
// condition is described alone, and `orCon` is not described at all.
std::string UIBtnUnlockUtils::GetDesc(const Ref<CityBtnUnlockData>& data) {
    if (!data) {
        return "";
    }
    if (data->HasChapterCon() && data->ChapterCon) {
        return GetChapterDesc(data->ChapterCon->x);
    }
    std::string desc;
    for (const List<std::string>& fields : data->AndCon.Conditions) {
        desc += GetCommonDesc(fields);
    }
    return desc;
}

// A quest without a row leaves its name blank but still yields the sentence with its chapter.
std::string UIBtnUnlockUtils::GetChapterDesc(int questId) {
    const Ref<QuestsDefine> quest = ToQuestsDefine(questId);
    const std::string desc = quest ? LanguageManager::ToLanguage(quest->descId) : "";
    return Localized(Texts::UnlockNeedsChapter, facts::chapterOfQuest(questId), Red(desc));
}

std::string UIBtnUnlockUtils::GetPlayerLevel(std::string_view level) {
    return Localized(Texts::UnlockNeedsLevel, Red(level));
}

// Undoes the packing of difficulty and stage: 2015 gives difficulty 2, the third name, and stage
// 15. A difficulty without a name is written as its number, so 5003 shows 5 and 3.
std::string UIBtnUnlockUtils::GetBreakThroughDesc(int value) {
    const int difficulty = value / StagesPerDifficulty;
    const std::string name = difficulty >= 0 && difficulty < std::ssize(DifficultyNames)
                                 ? Localized(DifficultyNames[difficulty])
                                 : ToString(difficulty);
    return Localized(Texts::UnlockNeedsChallenge, Red(name),
                     Red(ToString(value % StagesPerDifficulty)));
}

std::string UIBtnUnlockUtils::GetOfficialDesc(int officialId) {
    const Ref<GuanZhiDefine> rank = ToGuanZhiDefine(officialId);
    return Localized(Texts::UnlockNeedsOfficialRank,
                     Red(rank ? LanguageManager::ToLanguage(rank->nameId) : ""));
}

// Types without a text here, the mandatory guide and those left to the scripts, give an empty
// string and so add nothing to GetDesc.
std::string UIBtnUnlockUtils::GetCommonDesc(const List<std::string>& fields) {
    if (fields.Count() < 2) {
        return "";
    }
    const int value = UIUtils::ToInt(fields[1]);
    switch (UIUtils::ToInt(fields[0])) {
    case ChapterQuest:
        return GetChapterDesc(value);
    case PlayerLevel:
        return GetPlayerLevel(fields[1]);
    case Challenge:
        return GetBreakThroughDesc(value);
    case OfficialRank:
        return GetOfficialDesc(value);
    default:
        return "";
    }
}

Task<bool> UIBtnUnlockUtils::SetUnlockIdToServer(int id) { return facts::recordUnlock(id); }

// The list is taken by value because the coroutine goes on after the caller's argument may be
// gone. If no window opens, the task ends without waiting.
Task<> UIBtnUnlockUtils::OpenUnlockShowWindow(List<Ref<CityBtnUnlockData>> datas, bool animation) {
    if (const auto window = UIManager::Instance().OpenWindow<UnlockBtnWindow>(PopUp)) {
        co_await window->Show(std::move(datas), animation);
    }
}

Task<> UIBtnUnlockUtils::OpenUnlockShowWindow(int id, bool animation) {
    if (const auto window = UIManager::Instance().OpenWindow<UnlockBtnWindow>(PopUp)) {
        co_await window->Show(id, animation);
    }
}

// Hands on the task of the overload below, which plays a dialogue for an id above 0 and otherwise
// ends at once. `data` must not be null.
Task<> UIBtnUnlockUtils::OpenDialogWindow(Ref<CityBtnUnlockData> data) {
    return OpenDialogWindow(data->Define);
}

Task<> UIBtnUnlockUtils::OpenDialogWindow(Ref<CityBtnUnlockDefine> define) {
    if (define->dialog > 0) {
        co_await UIUtils::ShowDialog(define->dialog, 0, {});
    }
}

}  // namespace r47
