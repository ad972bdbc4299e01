/*
 * Checks a reader made for one kind of table, the list of asset items, against the general JSON
 * reader. A case is only a name and a text. The general reader decides what is expected: where it
 * succeeds, both results are written back to JSON and compared, and where it fails, the table's
 * reader must fail as well. A new case therefore needs no expected value.
 */
#include "bundles/asset_item.h"

#include "engine/host/json.h"
#include "engine/host/json_records.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// The table's own reader must give what the general one gives through a tree, or fail where it
// fails.
struct ReadCase {
    // Only points at its text, which suits the string literals used below.
    std::string_view name;
    std::string text;
};

// Found by the test framework, which would otherwise print the bytes of the case in its messages.
void PrintTo(const ReadCase& read, std::ostream* out) { *out << read.name; }

// Brings both results into one form, so that a difference in a member, default values included,
// shows up as a difference in text.
std::string Describe(const AssetItemConfig& config) {
    return Json::Array(config.Items.Select([](const AssetItem& item) { return ToJson(item); }))
        .ToString();
}

class TableReadingTest : public testing::TestWithParam<ReadCase> {};

TEST_P(TableReadingTest, GivesWhatTheTreeGives) {
    const std::string& text = GetParam().text;
    // Stays empty when the general reader throws, and this selects the branch below.
    std::optional<std::string> general;
    try {
        general = Describe(FromJson<AssetItemConfig>(Json::Parse(text)));
    } catch (const Error&) {
    }
    if (general) {
        EXPECT_EQ(Describe(AssetItemConfig::Parse(text)), *general);
    } else {
        // Whatever kind of Error the general reader threw, this one must report a FormatError.
        EXPECT_THAT([&] { AssetItemConfig::Parse(text); }, Fails<FormatError>());
    }
}

// Some cases put the fault into a member the table does not use, such as the number 01 under "X",
// so unknown members have to be checked while they are skipped. TooDeep nests 200 arrays in such a
// member. The function at the end turns the name into part of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableReadingTest,
    testing::Values(
        ReadCase{"Plain", R"({"Items":[{"ItemName":"logo","AssetPath":"Assets/UI/logo.png",
                 "AssetBundleName":"ui_login","SpriteAtlasName":"","AssetTypeName":"Sprite"},
                 {"ItemName":"bag","AssetPath":"Assets/UI/bag.xml","AssetBundleName":"ui"}]})"},
        ReadCase{"Empty", R"( { "Items" : [ ] } )"}, ReadCase{"NoItems", "{}"},
        ReadCase{"NullsKeepDefaults", R"({"Items":[{"ItemName":null,"AssetPath":"a"}],"X":null})"},
        ReadCase{"NullItems", R"({"Items":null})"},
        ReadCase{
            "Escapes",
            R"({"Items":[{"ItemName":"a\"b\\c\/d\n\t\b\f\r","AssetPath":"\u00e9\u4e2d\ud83d\ude00"}]})"},
        ReadCase{"RawUtf8", "{\"Items\":[{\"ItemName\":\"\xE4\xB8\xAD\xE6\x96\x87\"}]}"},
        ReadCase{"UnknownMembersOfEveryKind",
                 R"({"Version":3,"Items":[{"Extra":{"a":[1,-2.5e+3,true,false,null,{}],"b":"x"},
                 "ItemName":"k","Size":0.25,"Tags":[[],["q"]]}],"Tail":[-0,1E2]})"},
        ReadCase{"Truncated", R"({"Items":[{"ItemName":"a")"}, ReadCase{"Torn", "{"},
        ReadCase{"Nothing", ""}, ReadCase{"TextAfter", R"({"Items":[]} x)"},
        ReadCase{"TrailingComma", R"({"Items":[{"ItemName":"a"},]})"},
        ReadCase{"TrailingCommaInObject", R"({"Items":[{"ItemName":"a",}]})"},
        ReadCase{"ItemsOfTheWrongKind", R"({"Items":{"ItemName":"a"}})"},
        ReadCase{"ItemOfTheWrongKind", R"({"Items":["a"]})"},
        ReadCase{"ScalarsForTexts",
                 R"({"Items":[{"ItemName":7,"AssetPath":true,"AssetBundleName":1.5e3}]})"},
        ReadCase{"BadEscape", R"({"Items":[{"ItemName":"\x41"}]})"},
        ReadCase{"LoneSurrogate", R"({"Items":[{"ItemName":"\ud83d"}]})"},
        ReadCase{"ControlCharacter", "{\"Items\":[{\"ItemName\":\"a\tb\"}]}"},
        ReadCase{"InvalidUtf8", "{\"Items\":[{\"ItemName\":\"\xC0\xAF\"}]}"},
        ReadCase{"LeadingZero", R"({"X":01,"Items":[]})"},
        ReadCase{"BareWord", R"({"X":nul,"Items":[]})"},
        ReadCase{"TooDeep", "{\"X\":" + std::string(200, '[') + std::string(200, ']') + "}"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The comparison above looks only at the type of error, so the message is checked here: an array
// where a text belongs must name its member.
TEST(TableReading, NamesTheMemberOfTheWrongKind) {
    EXPECT_THAT([] { AssetItemConfig::Parse(R"({"Items":[{"AssetPath":[]}]})"); },
                Fails<FormatError>("AssetPath"));
}

}  // namespace
}  // namespace r47
