// A row of the CityBtnUnlock table with its columns parsed.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/ui.h"

namespace r47 {

// "type:value|type:value". Empty pieces count: an empty text is one condition of one empty field.
struct BtnCondition {
    explicit BtnCondition(std::string_view text);

    List<List<std::string>> Conditions;
};

class CityBtnUnlockData {
public:
    explicit CityBtnUnlockData(Ref<CityBtnUnlockDefine> row);

    bool HasChapterCon() const;
    // Whether the row's quick jump starts a step of the tutorial.
    bool HasGuideStep() const;
    // The chapter of ChapterCon's quest is the quests' to tell (facts::chapterOfQuest), above
    // this layer.

    const Ref<CityBtnUnlockDefine> Define;
    const BtnCondition AndCon;
    const BtnCondition OrCon;
    // A quest and a state of it; null when there is no such condition.
    const Ref<IntPair> ChapterCon;
    // A group of locked buttons and the rank within it; null when there is none.
    const Ref<IntPair> ShowWeight;
};

}  // namespace r47
