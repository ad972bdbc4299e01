/*
 * Checks the unlock conditions of activities and words them for the player. A condition is a pair
 * of kind and value: Holds tests it against the game facts, GetUnlockString describes it, and
 * AnalysisUnlockLevel does both for one table entry. The two switches must cover the same kinds.
 */
#include "ui/utils/activities.h"

#include "app/language_manager.h"
#include "config/tables/activities.h"
#include "config/tables/city.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader_extension.h"
#include "texts/ui_utils.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/rich_texts.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

// Answered without asking the game facts.
constexpr int AlwaysOpenCode = 10086;

// Any higher kind is a building type.
enum ConditionKind { PlayerLevel = 1, InGuild, ChapterDone };

bool Holds(IntPair condition) {
    const auto [kind, value] = condition;
    switch (kind) {
    case PlayerLevel:
        // An unknown level is an empty optional, which compares as less than any number, so the
        // condition fails.
        return facts::playerLevel() >= value;
    case InGuild:
        return facts::guildId() > 0;
    case ChapterDone:
        // It is negative once the last chapter is done.
        return facts::currentChapter() < 0 || facts::currentChapter() > value;
    default:
        // A kind of 0 or less is no condition: it holds, and GetUnlockString gives it no text.
        return kind <= 0 || facts::buildingLevel(kind) >= value;
    }
}

template <class Row>
std::string NameOf(const Ref<Row>& row) {
    return row ? Localized(row->nameId) : "";
}

std::string ChapterNumber(int chapter) {
    return UIUtils::WritesHanCharacters() ? UIUtils::NumToChinese(chapter) : ToString(chapter);
}

}  // namespace

bool UIUtils::CheckActivityIsOpen(int code) {
    return code == AlwaysOpenCode || facts::isActivityOpen(code);
}

bool UIUtils::CheckActivityIsOpenBySubType(int subType) {
    return facts::activityPeriod(subType).has_value();
}

// An entry that yields no pair counts as met. `str` is set even when the condition holds, so go by
// the result, not by the text.
bool UIUtils::AnalysisUnlockLevel(std::string_view item, std::string& str) {
    const Ref<IntPair> condition = ParseExcelStringTool::ToVec2(item);
    str = condition ? GetUnlockString(*condition) : "";
    return !condition || Holds(*condition);
}

std::string UIUtils::GetUnlockString(IntPair pair) {
    const auto [kind, value] = pair;
    switch (kind) {
    case PlayerLevel:
        return Localized(Texts::NeedsLordLevel, value);
    case InGuild:
        return Localized(Texts::NeedsGuild, value);
    case ChapterDone:
        return Localized(Texts::NeedsChapter, ChapterNumber(value),
                         NameOf(ToQuestsChapterDefine(value)));
    default:
        return kind <= 0 ? ""
                         : Localized(Texts::NeedsBuildingLevel,
                                     NameOf(ToBuildingConfigDefine(kind)), value);
    }
}

bool UIUtils::AnalysisAllUnlockLevel(const Ref<ActivityDefine>& define, std::string& str) {
    List<std::string> missing;
    std::string lockText;
    // Gathers only the texts of conditions that fail: with level met and guild missing, `str`
    // names the guild alone.
    for (const std::string& condition : define->unlock) {
        if (!AnalysisUnlockLevel(condition, lockText)) {
            missing.Add(lockText);
        }
    }
    str = JoinPhrases(missing);
    return missing.IsEmpty() || define->orUnlock.All([&](const std::string& condition) {
        return !IsBlank(condition) && AnalysisUnlockLevel(condition, lockText);
    });
}

bool UIUtils::AnalysisAllUnlockLevel(const Ref<ActivityDefine>& define) {
    std::string unused;
    return AnalysisAllUnlockLevel(define, unused);
}

}  // namespace r47
