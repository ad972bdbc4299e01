// The rules by which the city's functions open up, one row of the CityBtnUnlock table each.
#pragma once

#include "config/city_btn_unlock_data.h"

namespace r47::UIBtnUnlockUtils {

// The functions that the world map's attack, relics and counties wait for.
constexpr int CITY_UNLOCK＿ID = 19;
constexpr int RELIC_UNLOCK＿ID = 20;
constexpr int COUNTY_UNLOCK_ID = 32;

// A build's lock list wins; a row that the server decides waits only for its record there; any
// other needs its chapter condition, and all of `con` or one of `orCon`. Since an empty column is
// one empty condition, which fails, a row with both empty never opens on its conditions.
bool IsUnlockId(int id);
bool IsUnlock(const Ref<CityBtnUnlockDefine>& define);
bool IsUnlockData(const Ref<CityBtnUnlockData>& data);

// The conditions alone; the second also heeds the lock list.
bool IsCommonUnlock(const Ref<CityBtnUnlockDefine>& define);
bool IsCommonCondition(const Ref<CityBtnUnlockDefine>& define);
bool IsCommonConditionData(const CityBtnUnlockData& data);
// True without conditions; false without conditions.
bool IsAndCon(const BtnCondition& condition);
bool IsOrCon(const BtnCondition& condition);
// "type:value"; one with fewer fields fails, and further fields are ignored.
bool Condition(const List<std::string>& fields);
// A slot for the scripts: a type that the table does not know, false without one.
bool IsHotFixCondition(const List<std::string>& fields);
bool IsChapterCondition(const CityBtnUnlockData& data);
bool IsServerCondition(const CityBtnUnlockData& data);

bool IsChapterComplete(int id);
bool IsChapterInState(int id, int state);
// A challenge is its difficulty * 1000 + its stage.
bool IsChallengeComplete(int id);
bool IsOfficialComplete(int officialId);
bool IsMustGuide(int mustId);

// What is still missing: the chapter, when the row has one, else each condition of `con`.
std::string GetDesc(int id);
std::string GetDesc(const Ref<CityBtnUnlockDefine>& define);
std::string GetDesc(const Ref<CityBtnUnlockData>& data);
std::string GetChapterDesc(int questId);
std::string GetPlayerLevel(std::string_view level);
std::string GetBreakThroughDesc(int value);
std::string GetOfficialDesc(int officialId);
std::string GetCommonDesc(const List<std::string>& fields);

// Tells the server that the function has opened; true once it has answered.
Task<bool> SetUnlockIdToServer(int id);
// Over the window on top; ends when the player has closed it.
Task<> OpenUnlockShowWindow(List<Ref<CityBtnUnlockData>> datas, bool animation);
Task<> OpenUnlockShowWindow(int id, bool animation);
// Plays the row's dialogue, if it has one.
Task<> OpenDialogWindow(Ref<CityBtnUnlockData> data);
Task<> OpenDialogWindow(Ref<CityBtnUnlockDefine> define);

}  // namespace r47::UIBtnUnlockUtils
