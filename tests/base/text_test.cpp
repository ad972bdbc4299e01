/*
 * Checks the text and number helpers: placeholder formatting, parsing, conversions and divisions
 * at the limits of their types, and UTF-8 strings measured in characters. Valid input is compared
 * with exact results. Input that does not fit either throws an error naming the culprit, gives an
 * empty result from the Try forms, or is clamped or replaced, depending on the helper.
 */
#include <climits>
#include <cmath>

#include "tests/support/test.h"

namespace r47 {
namespace {

enum class Season { Spring, Autumn = 5 };
R47_ENUM(Season, Spring, Autumn);

TEST(Format, FillsPlaceholders) {
    // Each pair holds the formatted text and what it must be. Halves round away from zero, so 2.5
    // becomes 3, and 2.675F gives 2.68 although the stored float lies just below 2.675. Rounding
    // may carry, as 9999.96 to 10,000.0, and a result of zero loses its minus sign. In "00:00" the
    // digits fill the places from the right, so 930 reads 09:30. An enum value without a name
    // prints its number, and spare arguments are ignored.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{1}{{{0}}}{1}", 5, "-", "spare"), "-{5}-"},
        {Format("[{0,4}|{0,-4}]", "主公"), "[  主公|主公  ]"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0} {0:D} {1}", Season::Autumn, Season{2}), "Autumn 5 2"},
        {Format("{0:00}:{1:00}:{2:00}", 5, 123, -7), "05:123:-07"},
        {Format("{0:00:00}", 930), "09:30"},
        {Format("{0:X2} {1:x2} {2:X} {3:D3}", 10, 255, -1, -4), "0A ff FFFFFFFF -004"},
        {Format("{0:N0} {0:N} {1:n1}", 1234567, 9999.96), "1,234,567 1,234,567.00 10,000.0"},
        {Format("{0:F2} {1:F0} {2:F1} {3:f}", 2.675F, 2.5, -0.04, 0), "2.68 3 0.0 0.00"},
        {Format("{0:P0} {0:0.00%} {1:00%} {2:P1}", 0.125F, 0.05, 0), "13% 12.50% 05% 0.0%"},
        {Format("{0:0.##} {1:0.##} {2:#,##0.0} {3:#.#}", 3.0, 0.256, 1234.56, 0.5),
         "3 0.26 1,234.6 .5"},
        {Format("{0} {1} {2} {3}", 0.1F, 1.0F / 3, 100.0F, 0.0F), "0.1 0.3333333 100 0"},
        {Format("{0} {1} {2} {3}", 1e7F, 0.0001F, 0.00001F, 0.1 + 0.2), "1E+07 0.0001 1E-05 0.3"},
        {Format("{0} {1}", LLONG_MIN, NAN), "-9223372036854775808 NaN"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Format, NamesTheBadPattern) {
    // One argument is given, so "{1}" already points past the end; the last pattern fails for its
    // excessive width.
    for (const char* pattern : {"{1}", "{", "a}", "{}", "{x}", "{-1}", "{0,}", "{0,99999999}"}) {
        EXPECT_THAT([&] { Format(pattern, 1); }, Fails<FormatError>(pattern));
    }
    EXPECT_THAT([] { Format("{0:X}", 1.5); }, Fails<FormatError>("\"X\""));
}

TEST(Numbers, ParseOnlyWholeNumbersThatFit) {
    EXPECT_EQ(ParseInt(" +42 "), 42);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150);
    for (const char* text : {"", "4x", "1.0", "+-1", "2147483648", "0x10"}) {
        EXPECT_FALSE(TryParseInt(text)) << text;
    }
    EXPECT_FALSE(TryParseFloat("nan"));
    EXPECT_THAT([] { ParseInt("ten"); }, Fails<FormatError>("\"ten\""));
}

TEST(Numbers, AreDefinedAtTheExtremes) {
    EXPECT_EQ(ToInt(1e30), INT_MAX);
    EXPECT_EQ(ToLong(-INFINITY), LLONG_MIN);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(RoundHalfEvenToInt(2.5), 2);
    EXPECT_EQ(RoundHalfAwayToInt(-2.5), -3);
    // The true quotient is one more than INT_MAX, and the plain operator would be undefined here;
    // the helper wraps around to INT_MIN.
    EXPECT_EQ(Divide(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Remainder(INT_MIN, -1), 0);
    // Adding the divisor before dividing would overflow here. Rounding is towards positive
    // infinity, so -3.5 becomes -3 below.
    EXPECT_EQ(DivideUp(INT_MAX, 2), 1 << 30);
    EXPECT_EQ(DivideUp(-7, 2), -3);
    EXPECT_THAT([] { Remainder(1, 0); }, Fails<RangeError>("zero"));
}

TEST(Strings, CountCharacters) {
    const std::string text = "a主公🐎z";
    EXPECT_EQ(Length(text), 5);
    EXPECT_EQ(Utf8::Utf16Units(text), 6) << "the horse is two units";
    EXPECT_EQ(Utf8::Utf16Units("\xFF\uFFFF"), 2) << "a bad byte and the last of the basic plane";
    EXPECT_EQ(Substring(text, 1, 3), "主公🐎");
    EXPECT_EQ(IndexOf(text, "z"), 4);
    EXPECT_EQ(Truncate(text, 2), "a主");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    EXPECT_EQ(Trim("\u3000 主 公\n"), "主 公");
    // Place 4 holds the last of five characters, so asking for two runs past the end.
    EXPECT_THAT([&] { Substring(text, 4, 2); }, Fails<RangeError>());
}

TEST(Strings, BadBytesBecomeReplacements) {
    // In turn: a sequence cut short, an overlong form, an encoded surrogate, a byte that UTF-8
    // does not use, and a continuation byte without a start.
    for (const char* bad : {"\xE4\xB8", "\xC0\x80", "\xED\xA0\x80", "\xFF", "\x80"}) {
        EXPECT_FALSE(Utf8::IsValid(bad));
        EXPECT_EQ(Utf8::Decode(bad).front(), Utf8::Replacement);
    }
    // The replacement character may stand in good text, so finding it after decoding does not
    // prove that the bytes were bad.
    EXPECT_TRUE(Utf8::IsValid("\uFFFD"));
}

TEST(Strings, SplitKeepsEmptyPieces) {
    EXPECT_EQ(Split(",a,,", ','), (List<std::string>{"", "a", "", ""}));
    EXPECT_EQ(Split("", ',').Count(), 1);
}

}  // namespace
}  // namespace r47
