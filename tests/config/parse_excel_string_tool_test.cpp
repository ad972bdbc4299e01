/*
 * Pins down how cell text such as 1:2,3:4 becomes pairs and lists. Lenient readers drop or zero
 * the pieces they cannot read, strict ones throw FormatError, and the attribute reader logs a bad
 * pair and returns what it had before it. Results are compared as whole lists, or through Shown as
 * one line of text.
 */
#include "config/parse_excel_string_tool.h"

#include "config/tables/common.h"
#include "core/language_lookup.h"
#include "tests/support/config/test_tables.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using namespace ParseExcelStringTool;

std::string Shown(const List<Paras>& pairs) {
    return Join(" ", pairs.Select([](const Paras& pair) {
        return Format("{0}={1}{2}", pair.key, pair.val, pair.strKey);
    }));
}

TEST(ParseExcelStringTool, LenientReadersSkipOrZeroWhatTheyCannotRead) {
    // A blank half drops the pair, but unreadable text counts as 0: a:5 becomes {0, 5}, while 7
    // with a blank value is lost. Parts after the second are ignored.
    const std::pair<const char*, List<IntPair>> cases[] = {
        {"1:2,,3:4:9", {{1, 2}, {3, 4}}},
        {"-1:5,2:x", {{2, 0}}},
        {"a:5, :6,7: ", {{0, 5}}},
        {"7", {}},
        {"", {}},
    };
    for (const auto& [text, pairs] : cases) {
        EXPECT_EQ(GetIntVec2(text), pairs) << text;
    }
    EXPECT_EQ(GetIntVec2("1#2;3#4", ';', '#'), (List<IntPair>{{1, 2}, {3, 4}}));
    EXPECT_EQ(GetStringVec2("a,,b:c:d"),
              (List<Vec2<std::string, std::string>>{{"a", ""}, {"", ""}, {"b", "c"}}));
    EXPECT_TRUE(GetStringVec2("").IsEmpty());

    EXPECT_FALSE(ToVec2("5"));
    EXPECT_EQ(*ToVec2("-4:x:3"), (IntPair{-4, 0}));
    EXPECT_EQ(ToStringList("a,,b"), (List<std::string>{"a", "", "b"}));
}

TEST(ParseExcelStringTool, StrictReadersRefuseAnyBadElement) {
    EXPECT_EQ(Shown(ParseItemStrToListParas("10:5, 12:2.5:x")), "10=5 12=2.5");
    EXPECT_TRUE(ParseItemStrToListParas(" \r").IsEmpty());
    // A tab is not taken for blank, a trailing comma leaves an empty element, and a key must be
    // whole even though a value may be 2.5.
    for (const char* text : {"\t", "10:5,", "10", "1.5:2", "1:x"}) {
        EXPECT_THROW(ParseItemStrToListParas(text), FormatError) << text;
    }
    EXPECT_EQ(ToIntList("7;-8", ';'), List({7, -8}));
    EXPECT_TRUE(ToIntList("   ").IsEmpty());
    EXPECT_THROW(ToIntList("1,2,"), FormatError);
}

TEST(ParseExcelStringTool, ARepeatedKeyKeepsItsFirstPlaceAndLastValue) {
    enum class Key {};
    const Dict<Key, float> values = ParseAttrToNewDic<Key>("1:2,3:4,1:5", "");
    EXPECT_EQ(values.Keys(), List({Key{1}, Key{3}}));
    EXPECT_EQ(values.Values(), List({5.f, 4.f}));
    EXPECT_THAT([] { ParseAttrToNewDic<Key>("1:2,3", "Guan Yu"); }, Fails("Guan Yu 1:2,3 "));
}

TEST(ParseExcelStringTool, AttributesSkipUnknownPropertiesAndStopAtABadPair) {
    // Property 99 has no row, so its pair is logged and skipped. The empty element after 1:2 ends
    // the parse, so 1:3 is not reached.
    TestTables::Install().Property.Add(Share(PropertyDefine{.id = 1, .nameId = 70}));
    LanguageLookup::Set([](int id) { return Format("#{0}", id); });
    TestLog::AllowErrors();
    EXPECT_EQ(Shown(ParseAttrStrToListParas("99:1,1:2,,1:3")), "1=2#70");
    EXPECT_THAT(TestLog::Lines(LogLevel::Error),
                testing::ElementsAre("key:99", testing::_, "解析以下的字符串出错:", "99:1,1:2,,1:3",
                                     testing::_));
}

}  // namespace
}  // namespace r47
