// How amounts and numerals are written. An amount is never rounded up.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"

namespace r47::UIUtils {

// "12.3K", or in ten-thousands for Chinese and Korean.
std::string ResourceFormat(double resQuatity);
inline std::string ResourceFormatByInt(int resQuatity) { return ResourceFormat(resQuatity); }
// Always with K, M, B and T.
std::string ResourceFormatOtherLannguage(double resQuatity);
// Cuts after the first decimal.
double NumberDot(double num);

// A count, level, rank or power that the server gives, in all its digits. None of them can be
// below zero: a server that sends less is shown as 0, rather than as a number that no lord has.
// Every screen writes the server's counts with it.
std::string CountText(std::int64_t value);
// A count in all its digits, its thousands set apart: "30,000". Below zero is 0, as with a count.
std::string GroupedCount(std::int64_t value);
// A hero's or a building's level as the screens write it: "Lv. 30", and in Chinese the number and
// its suffix. Below zero is 0, as with a count. Its blanks do not break: a line parts before it.
std::string LevelText(std::int64_t level);

// Short, except for the currencies that are counted to the last coin.
std::string GetItemNumStringByConfigId(int itemConfigId, int value);
// "held/needed", with the held count in green or red.
std::string GetItemNumHaveAndNeedString(int needNum, int itemId);
// Red when the player has too few; otherwise green with `needColor`.
std::string GetItemNumNeedString(int needNum, int itemId, bool needColor);

std::string ToPropertyDesc(int propertyValue, const Ref<PropertyDefine>& define);

// 0 for what is no number.
inline int ToInt(std::string_view s) { return TryParseInt(s).value_or(0); }
using r47::ToInt;

// The digits and full stops, and the rest without its white space.
std::pair<std::string, std::string> String2Num(std::string_view inputStr);

std::string NumToChinese(int value);
// Empty outside 0 to 9999.
std::string ToChineseWithinTenThousand(int value);

}  // namespace r47::UIUtils
