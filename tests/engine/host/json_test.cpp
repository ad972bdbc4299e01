/*
 * Checks the JSON reader and writer, first on bare values and then on records. Text goes through
 * Parse or TryParse to a Json value, whose accessors convert or throw, and FromJson and ToJson map
 * such values to the structs registered below.
 */
#include "engine/host/json.h"

#include "engine/host/json_records.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

enum class Arm { Foot, Horse };

struct Troop {
    Arm arm = Arm::Foot;
    float morale = 1;
};

struct Roster {
    std::string name;
    int level = 1;
    bool ready = false;
    List<Troop> troops;
    Ref<Troop> reserve;
};

R47_ENUM(Arm, Foot, Horse);
R47_RECORD(Troop, Fields(arm, morale));
// Fields are written in the order given here.
R47_RECORD(Roster, Fields(name, level, ready, troops, reserve));

TEST(JsonTest, WritesBackWhatItReadInTheSameOrder) {
    // The first number is the greatest 64-bit integer, which a double could not hold exactly. The
    // keys are not in alphabetical order, and 2.0 must not turn into 2.
    const std::string text =
        R"({"z":9223372036854775807,"a":[1.5,2.0,-3,null,true,{},[]],"m":"关\"\\\n\u0001/"})";
    // A byte order mark and a blank before the text are skipped.
    EXPECT_EQ(Json::Parse("\xEF\xBB\xBF " + text).ToString(), text);
    EXPECT_EQ(Json::Parse(Json::Parse(text).ToIndentedString()), Json::Parse(text));
    EXPECT_EQ(Json::Object({{"b", List<int>{1}}, {"a", 0.1F}}).ToIndentedString(),
              "{\n  \"b\": [\n    1\n  ],\n  \"a\": 0.1\n}");
    EXPECT_EQ(Json::Array({"bad\xFF", std::nanf("")}).ToString(), "[\"bad\uFFFD\",null]");
}

TEST(JsonTest, RefusesWhatIsNotJson) {
    // The last text nests 100,000 lists and must be refused rather than exhaust the stack; 1e999
    // is too large for a double.
    for (const std::string& text :
         List<std::string>{"", "{", "[1,]", "{} x", "<html>", "\"\xFF\"", "1e999",
                           std::string(100'000, '[') + std::string(100'000, ']')}) {
        EXPECT_EQ(Json::TryParse(text), std::nullopt) << text.substr(0, 20);
    }
    EXPECT_THAT([] { Json::Parse("{\n\"pass\": hunter2}"); }, Fails<FormatError>("line 2"));
}

TEST(JsonTest, IsLenientAboutQuotesAndStrictAboutTheRest) {
    const Json json = Json::Parse(R"({"n":"7","s":7,"big":4294967296,"half":0.5,"list":[]})");
    EXPECT_EQ(json["n"].AsInt(), 7);
    EXPECT_EQ(json["s"].AsString(), "7");
    // A missing key gives a value that can itself be indexed, so a whole path needs just one
    // default at its end.
    EXPECT_EQ(json["no"]["such"].AsInt(-1), -1);
    EXPECT_TRUE(json["no"].Items().IsEmpty());
    // This is 2 to the power of 32; cut to 32 bits it would silently become 0.
    EXPECT_THROW(json["big"].AsInt(), FormatError);
    EXPECT_THROW(json["half"].AsLong(), FormatError);
    EXPECT_THROW(json["list"].AsString(), FormatError);
    EXPECT_THROW(json["list"]["name"], FormatError);
    EXPECT_THROW(json["list"][0], RangeError);
}

TEST(JsonTest, MapsRecordsByFieldName) {
    // The null level keeps its default of 1, the unknown key is ignored, and the empty troop takes
    // all its defaults. An arm is read by name or by number but written as a number.
    const auto roster = FromJson<Roster>(Json::Parse(
        R"({"troops":[{"arm":"Horse","morale":0.3},{}],"extra":1,"level":null,"name":"Wei"})"));
    EXPECT_EQ(ToJson(roster).ToString(),
              R"({"name":"Wei","level":1,"ready":false,)"
              R"("troops":[{"arm":1,"morale":0.3},{"arm":0,"morale":1.0}],"reserve":null})");
    EXPECT_EQ(FromJson<List<Roster>>(Json::Parse(R"([{"reserve":{"arm":1}}])"))[0].reserve->arm,
              Arm::Horse);
    // The message names the path to the bad value, from the outer field inwards.
    EXPECT_THAT([] { FromJson<Roster>(Json::Parse(R"({"troops":[{"morale":[]}]})")); },
                Fails<FormatError>("troops: morale:"));
}

}  // namespace
}  // namespace r47
