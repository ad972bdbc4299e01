/*
 * Turns table text into lists and pairs in two manners. The lenient readers go through LenientPair
 * and put 0 for a bad number; the strict ones go through StrictPair or ParseInt and throw.
 * ParseAttrStrToListParas reads strictly, but catches the error and looks up a name for each pair.
 */
#include "config/parse_excel_string_tool.h"

#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "core/language_lookup.h"

namespace r47::ParseExcelStringTool {
namespace {

// Each part falls back by itself, so "x" and "5" give (0, 5).
IntPair LenientPair(std::string_view x, std::string_view y) {
    return {TryParseInt(x).value_or(0), TryParseInt(y).value_or(0)};
}

// Without the blank test, Split would hand on one empty element, which StrictPair refuses.
List<std::string> Elements(std::string_view text) {
    return CommonUtils::IsNullOrAllSpace(text) ? List<std::string>() : Split(text, ',');
}

// "10:300" gives key 10 and val 300. A trailing comma leaves an empty last element, which throws
// here.
Paras StrictPair(const std::string& element) {
    const List<std::string> parts = Split(element, ':');
    if (parts.Count() < 2) {
        throw FormatError(Format("\"{0}\" is no pair", element));
    }
    return {.key = ParseInt(parts[0]), .val = ParseFloat(parts[1])};
}

void AddNamed(List<Paras>& attributes, Paras attribute) {
    const Ref<PropertyDefine> property = TabtoyLoaderExtension::ToPropertyDefine(attribute.key);
    if (!property) {
        Log::Error("key:{0}", attribute.key);
        Log::Error("the table Property has no such row");
        return;
    }
    attribute.strKey = LanguageLookup::ToLanguage(property->nameId);
    attributes.Add(std::move(attribute));
}

}  // namespace

List<Vec2<std::string, std::string>> GetStringVec2(std::string_view str, char listSeparator,
                                                   char pairSeparator) {
    if (str.empty()) {
        return {};
    }
    // "1:2,3" gives ("1", "2") and ("3", ""). Reading parts[0] unchecked relies on Split giving at
    // least one piece.
    return Split(str, listSeparator).Select([&](const std::string& element) {
        const List<std::string> parts = Split(element, pairSeparator);
        return Vec2<std::string, std::string>{parts[0], parts.GetOr(1)};
    });
}

List<IntPair> GetIntVec2(std::string_view str, char listSeparator, char pairSeparator) {
    List<IntPair> pairs;
    for (const auto& [x, y] : GetStringVec2(str, listSeparator, pairSeparator)) {
        // Blank parts are tested apart because LenientPair has already made them 0: "5:" is
        // dropped, yet "x:2" stays as (0, 2).
        if (const IntPair pair = LenientPair(x, y); !IsBlank(x) && !IsBlank(y) && pair.x >= 0) {
            pairs.Add(pair);
        }
    }
    return pairs;
}

// "10" gives null, but "10:" gives (10, 0).
Ref<IntPair> ToVec2(std::string_view str, char pairSeparator) {
    const List<std::string> parts = ToStringList(str, pairSeparator);
    return parts.Count() < 2 ? nullptr : Share(LenientPair(parts[0], parts[1]));
}

List<std::string> ToStringList(std::string_view str, char splitChar) {
    return IsBlank(str) ? List<std::string>() : Split(str, splitChar);
}

List<Paras> ParseAttrStrToListParas(std::string_view strData) {
    // Declared outside the try, so pairs read before a fault are still returned: "1:5,2,3:4" keeps
    // only the first.
    List<Paras> attributes;
    try {
        for (const std::string& element : Elements(strData)) {
            AddNamed(attributes, StrictPair(element));
        }
    } catch (const Error& error) {
        Log::Error("解析以下的字符串出错:");
        Log::Error(strData);
        Log::Error(error.what());
    }
    return attributes;
}

List<int> ToIntList(std::string_view str, char splitChar) {
    return ToStringList(str, splitChar).Select(ParseInt);
}

List<Paras> ParseItemStrToListParas(std::string_view strData) {
    return Elements(strData).Select(StrictPair);
}

List<Paras> ParseItemStrToListParas(std::string_view strData, std::string_view debugInfo) {
    try {
        return ParseItemStrToListParas(strData);
    } catch (const FormatError& error) {
        throw FormatError(Format("{0} {1} {2}", debugInfo, strData, error.what()));
    }
}

}  // namespace r47::ParseExcelStringTool
