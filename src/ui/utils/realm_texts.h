// The names and descriptions of the map's cities, official posts and city functions.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"

namespace r47::UIUtils {

// The city function that is called after the hero who is visiting.
constexpr int TIGGER_HERO_ID = 17;

std::string GetCityTypeByInt(int cityType);
std::string GetCityTypeById(int id);
// The cities of an activity's "...|id:id:id"; null for an id without a row.
List<Ref<MapCityDefine>> GetCurrentActivityCity(std::string_view s);
// What holding the city gives, a line each.
List<std::string> GetFixPro(int cityId);

// Without the honours and punishments.
List<Ref<GuanZhiDefine>> FilterOfficial(const List<Ref<GuanZhiDefine>>& guanzhis);

// Both log a missing row and give an empty text.
std::string ToCityBtnUnlockName(const Ref<CityBtnUnlockDefine>& define);
std::string GetTiggerHeroName();

}  // namespace r47::UIUtils
