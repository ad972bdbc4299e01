/*
 * Checks dates and spans at their edges: patterns, arithmetic across the epoch and at both ends of
 * the supported years, parsing, and the parts of a negative span. Values out of range throw
 * RangeError, while text that cannot be read throws FormatError.
 */
#include "base/date_time.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

TEST(DateTime, WritesPatterns) {
    // A leap day, with 70 milliseconds to show that fff pads to 070.
    const DateTime time = DateTime(2024, 2, 29, 15, 4, 9) + TimeSpan::FromMilliseconds(70);
    const Dict<std::string, std::string> cases = {
        {"{0}", "2024/02/29 15:04:09"},        {"{0:yy-MM-dd HH:mm}", "24-02-29 15:04"},
        {"{0:yyyyMMddHHmm}", "202402291504"},  {"{0:HH时mm分ss秒}", "15时04分09秒"},
        {"{0:M/d h:m:s tt}", "2/29 3:4:9 PM"}, {"{0:ss.fff\\s}", "09.070s"},
    };
    for (const auto& [pattern, text] : cases) {
        EXPECT_EQ(Format(pattern, time), text);
    }
    EXPECT_EQ(time.DayOfWeek(), 4);
}

TEST(DateTime, CountsBackBeforeTheEpochAndRefusesWhatIsNoDate) {
    EXPECT_EQ((DateTime() - TimeSpan::FromSeconds(1)).ToString(), "1969/12/31 23:59:59");
    EXPECT_EQ((DateTime(2023, 3, 1) - DateTime(2023, 2, 1)).TotalDays(), 28);
    const TimeSpan second = TimeSpan::FromSeconds(1);
    // One second past the last moment that can be held; the next check goes one before the first.
    EXPECT_THAT([&] { DateTime(9999, 12, 31, 23, 59, 59) + second; }, Fails<RangeError>());
    EXPECT_THAT([&] { DateTime(1, 1, 1) - second; }, Fails<RangeError>());
    EXPECT_THAT([] { DateTime(2023, 2, 29); }, Fails<RangeError>("2023-2-29"));
    EXPECT_THAT([] { TimeSpan::FromSeconds(std::nan("")); }, Fails<RangeError>());
}

TEST(DateTime, Parses) {
    EXPECT_EQ(DateTime::Parse("2024/3/9 20:05:30"), DateTime(2024, 3, 9, 20, 5, 30));
    EXPECT_EQ(DateTime::Parse("2024-03-09"), DateTime(2024, 3, 9));
    // A time may stand without a date and with spaces around it.
    EXPECT_EQ(DateTime::Parse(" 8:30 ").TimeOfDay(), TimeSpan::FromHours(8.5));
    for (const char* bad : {"", "noon", "20", "25:00", "2024-13-01", "2024-03-0920:00"}) {
        EXPECT_THAT([&] { DateTime::Parse(bad); }, Fails<FormatError>()) << bad;
    }
}

TEST(TimeSpan, PartsCarryTheSign) {
    // That is 86400 + 3600 + 60 + 1.5 seconds, so each part is 1 and carries the minus.
    const TimeSpan span = TimeSpan::FromSeconds(-90061.5);
    EXPECT_EQ((List<int>{span.Days(), span.Hours(), span.Minutes(), span.Seconds()}),
              (List<int>{-1, -1, -1, -1}));
    EXPECT_EQ(span.ToString(), "-1.01:01:01.500");
    EXPECT_EQ(Format("{0} {0:m\\:ss}", TimeSpan::FromSeconds(65)), "00:01:05 1:05");
}

}  // namespace
}  // namespace r47
