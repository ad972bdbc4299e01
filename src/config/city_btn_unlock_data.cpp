/*
 * Parses the condition columns of a button's row once, at construction, so that readers find them
 * ready split or paired.
 */
#include "config/city_btn_unlock_data.h"

namespace r47 {
namespace {

constexpr std::string_view GuideStepJump = "6:";

}  // namespace

// "1:20|3:5" becomes two conditions, {"1", "20"} and {"3", "5"}; the fields stay text.
BtnCondition::BtnCondition(std::string_view text)
    : Conditions(Split(text, '|').Select([](const std::string& one) { return Split(one, ':'); })) {}

// Define has to stay the first member declared: members are initialised in that order, and the
// others read their columns through it.
CityBtnUnlockData::CityBtnUnlockData(Ref<CityBtnUnlockDefine> row)
    : Define(std::move(row)),
      AndCon(Define->con),
      OrCon(Define->orCon),
      ChapterCon(ParseExcelStringTool::ToVec2(Define->chapterCon)),
      ShowWeight(ParseExcelStringTool::ToVec2(Define->showLock)) {}

bool CityBtnUnlockData::HasChapterCon() const { return !IsBlank(Define->chapterCon); }

// The colon is part of the prefix, so a jump that starts with "61:" does not match.
bool CityBtnUnlockData::HasGuideStep() const { return Define->go.starts_with(GuideStepJump); }

}  // namespace r47
