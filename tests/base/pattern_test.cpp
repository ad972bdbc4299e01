/*
 * Checks regular expressions over UTF-8 text: matching a whole string, the groups and places of
 * matches, replacement by text or by callback, and the error for a malformed pattern. Lengths and
 * positions count characters, not bytes.
 */
#include "base/pattern.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(Pattern, CountsCharactersAndEndsAtTheVeryEnd) {
    const Pattern name("^[a-zA-Z0-9\\u4e00-\\u9fa5]{1,7}$");
    EXPECT_TRUE(name.IsMatch("常山赵子龙77"));
    for (const char* bad : {"", "常山赵子龙777", "a b", "name\n", "a\xFF"}) {
        EXPECT_FALSE(name.IsMatch(bad)) << bad;
    }
    // An escape takes four digits, so this range starts at "0".
    EXPECT_TRUE(Pattern("^[\\u20000-\\u2A6D6]$").IsMatch("?"));
}

TEST(Pattern, GivesGroupsAndPlaces) {
    const Pattern link("{a href=(.*?)}(.*?){/a}(!)?", {.singleLine = true});
    const List<PatternMatch> found = link.Matches("去{a href=1}洛\n阳{/a}!或{a href=2}{/a}");
    ASSERT_EQ(found.Count(), 2);
    EXPECT_EQ(found[0].groups, (List<std::string>{"{a href=1}洛\n阳{/a}!", "1", "洛\n阳", "!"}));
    EXPECT_EQ(found[1].groups[3], "");
    // The first match covers places 1 to 18 and 或 stands at 19, so the second match starts at 20.
    EXPECT_EQ(found[0].length, 18);
    EXPECT_EQ(found[1].index, 20);
}

TEST(Pattern, Replaces) {
    EXPECT_EQ(Pattern("</?b>", {.ignoreCase = true}).Replace("<B>魏</b>\xFF<b>", "$1"),
              "$1魏$1\xFF$1");
    // The empty matches before 魏, before 蜀 and at the end count beside the x itself, so four
    // dashes come out.
    EXPECT_EQ(Pattern("x*").Replace("魏x蜀", "-"), "-魏--蜀-");
    const auto doubled = [](const PatternMatch& match) {
        return match.groups[0] + match.groups[0];
    };
    EXPECT_EQ(Pattern("\\d").Replace("a1b2", doubled), "a11b22");
}

TEST(Pattern, ABadOneIsAnError) {
    EXPECT_THAT([] { Pattern("(a"); }, Fails<FormatError>("(a"));
}

}  // namespace
}  // namespace r47
