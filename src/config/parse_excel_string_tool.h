// Reads the lists and pairs that table columns hold as text, such as "10:300,12:5000". Splitting
// keeps empty pieces, and what follows the second part of a pair is ignored.
#pragma once

#include "base/dict.h"
#include "core/pairs.h"

namespace r47 {

using IntPair = Vec2<int, int>;

namespace ParseExcelStringTool {

struct Paras {
    int key = 0;
    float val = 0;
    // The property's name; only ParseAttrStrToListParas gives it.
    std::string strKey;
};

// The lenient readers never throw: what is no number reads as 0.

// A pair without a second part gets an empty one.
List<Vec2<std::string, std::string>> GetStringVec2(std::string_view str, char listSeparator = ',',
                                                   char pairSeparator = ':');
// Leaves out pairs with a blank part or a negative first number.
List<IntPair> GetIntVec2(std::string_view str, char listSeparator = ',', char pairSeparator = ':');
// Null unless there are two parts.
Ref<IntPair> ToVec2(std::string_view str, char pairSeparator = ':');
List<std::string> ToStringList(std::string_view str, char splitChar = ',');

// "propertyId:value,...". Faults are logged: an unknown property is left out, and a malformed pair
// ends the list.
List<Paras> ParseAttrStrToListParas(std::string_view strData);

// The strict readers take a blank text as empty, and throw a FormatError for any bad element.

List<int> ToIntList(std::string_view str, char splitChar = ',');
// "key:value,..."
List<Paras> ParseItemStrToListParas(std::string_view strData);
// The same, with `debugInfo` and the text before an error's message.
List<Paras> ParseItemStrToListParas(std::string_view strData, std::string_view debugInfo);

// "key:value,..." by an enumeration. A repeated key keeps its first place and its last value.
template <class T>
Dict<T, float> ParseAttrToNewDic(std::string_view strData, std::string_view debugInfo) {
    Dict<T, float> values;
    for (const Paras& pair : ParseItemStrToListParas(strData, debugInfo)) {
        values.Set(static_cast<T>(pair.key), pair.val);
    }
    return values;
}

}  // namespace ParseExcelStringTool
}  // namespace r47
