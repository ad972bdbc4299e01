/*
 * Checks the helpers that turn sizes, values and properties into text, cut text and draw random
 * values. They are called directly with literal input, and the cases sit mostly at the edges:
 * rounding, empty lists, counts beyond the length and reversed ranges.
 */
#include "core/debug_utils.h"
#include "core/property_str.h"
#include "core/random_utils.h"
#include "core/string_utils.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(StringUtils, WritesSizes) {
    // Units are 1024 apart, but the next one is taken as soon as the rounded number reaches 1000.
    // So 1000 is 0.977 KB, shown as 1.0, and 1023999 is 999.999 KB, which rounds to 1000.0 and
    // moves on to MB. INT64_MIN has no positive counterpart in 64 bits, so it cannot simply be
    // negated first.
    const Dict<std::int64_t, std::string> cases = {{0, "0.0 bytes"},      {999, "999.0 bytes"},
                                                   {1000, "1.0 KB"},      {1536, "1.5 KB"},
                                                   {1'023'999, "1.0 MB"}, {INT64_MIN, "-8.0 EB"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(StringUtils::ToSizeSuffix(bytes), text);
    }
    EXPECT_EQ(StringUtils::ToSizeSuffix(1000, 2), "0.98 KB");
    EXPECT_EQ(StringUtils::ToSizeSuffix("-1536", 2), "-1.5 KB");
    // A fractional number is not read as a size and gives zero.
    EXPECT_EQ(StringUtils::ToSizeSuffix(1.5), "0.0 bytes");
}

TEST(StringUtils, FindsAndCuts) {
    // The first number wins, so 415.0 is ignored.
    EXPECT_EQ(StringUtils::FindFloat("OpenGL ES 3.2 V@415.0"), 3.2F);
    EXPECT_EQ(StringUtils::FindFloat("none."), 0);
    // Characters are counted, not bytes: these two take six bytes in UTF-8.
    EXPECT_EQ(StringUtils::LastStr("魏蜀吴", 2), "蜀吴");
    EXPECT_EQ(StringUtils::LastStr("ab", 5), "ab");
    EXPECT_EQ(StringUtils::ToRepeatStr("ab", 2), "abab");
    EXPECT_THAT([] { StringUtils::LastStr("ab", -1); }, Fails<RangeError>());
}

TEST(RandomUtils, StaysInItsRangesAndReachesTheirEnds) {
    // A fixed seed makes the draws the same in every run, so reaching all three items does not
    // depend on luck.
    Random::Seed(7);
    HashSet<int> items;
    for (int i = 0; i < 200; ++i) {
        items.Add(RandomUtils::RandomItem<int>({1, 2, 3}));
        EXPECT_THAT(RandomUtils::RandomInt(-2, 1), testing::AnyOf(-2, -1, 0));
        EXPECT_FALSE(RandomUtils::RandomHit(0));
    }
    EXPECT_THAT(items.ToList(), testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_THAT(RandomUtils::RandomStr(50), testing::MatchesRegex("[A-Z]{50}"));
    // The upper bound is exclusive, yet an empty range gives its lower bound. Only a reversed one
    // is an error.
    EXPECT_EQ(RandomUtils::RandomInt(4, 4), 4);
    EXPECT_THAT([] { RandomUtils::RandomInt(4, 3); }, Fails<RangeError>());
    EXPECT_EQ(RandomUtils::RandomItem<int>({}), 0);
    // Items are drawn without repeats, so asking for 9 of 3 gives the three.
    EXPECT_THAT(RandomUtils::RandomItems<int>({1, 2, 3}, 9),
                testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_EQ(RandomUtils::RandomItems<int>({1, 2, 3}, 2).Count(), 2);
}

TEST(DebugUtils, JoinsValues) {
    // The first value is not a format string; its braces are printed as they stand.
    DebugUtils::Log("{0}", 1, true);
    EXPECT_EQ(TestLog::Lines(LogLevel::Info), List<std::string>{"{0}, 1, True"});
    EXPECT_EQ(DebugUtils::ToDebuggingStr(List<int>{}), "[]");
    EXPECT_EQ(DebugUtils::ToDebuggingStr(Dict<int, char>{{1, 'a'}, {2, 'b'}}), "[1:a, 2:b]");
}

TEST(PropertyStr, GrowsIntoANewBuilder) {
    const PropertyStr first("a", 1);
    EXPECT_EQ(first.And("b", "two").ToString(), "a = 1\nb = two");
    EXPECT_EQ(first.ToString(), "a = 1");
}

}  // namespace
}  // namespace r47
