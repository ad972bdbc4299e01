/*
 * Checks date formatting, spans within a day, compact durations, the interval trigger and the
 * cycling stamp. The fixture sets a time zone with summer time, so that a fixed offset and the
 * current one give different hours, and removes it afterwards. The tests without the fixture do
 * not depend on a zone.
 */
#include "core/date_time_utils.h"

#include "core/interval_trigger.h"
#include "core/stamp_generator.h"
#include "engine/scene/time.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// Eight hours east, and nine in summer.
struct DateTimeUtilsTest : testing::Test {
    DateTimeUtilsTest() {
        setenv("TZ", "WIN-8SUM,M4.1.0,M10.1.0", 1);
        tzset();
    }
    ~DateTimeUtilsTest() override {
        unsetenv("TZ");
        tzset();
    }

    // 2024-07-01 12:00 UTC
    static constexpr std::int64_t Summer = 1'719'835'200'000;
};

TEST_F(DateTimeUtilsTest, TimestampsKeepTheOffsetOfTheEpochButTheClockDoesNot) {
    EXPECT_EQ(DateTimeUtils::ToMilliDateTimeStrFormat(0), "70/01/01 08:00:00");
    EXPECT_EQ(DateTimeUtils::ToSecDateTimeStrFormat(Summer / 1000, "MM-dd HH:mm"), "07-01 20:00");
    Time::UseManualClock(Summer + 500);
    // The clock follows summer time and shows 21:00, whereas the same hour formatted as a
    // timestamp above shows 20:00, with the eight hours of 1970.
    EXPECT_EQ(DateTimeUtils::DefaultNowDateTimeStr(), "2024_07_01_21_00_00");
    EXPECT_EQ(DateTimeUtils::NowDateTimestampInSec(), 1'719'835'200.5);
    EXPECT_THAT([] { DateTimeUtils::ToSecDataTime(Summer); }, Fails<RangeError>());
}

TEST_F(DateTimeUtilsTest, ASpanOfTheDayLeavesOutItsEnds) {
    EXPECT_TRUE(DateTimeUtils::InTheTimeSpan(Summer, "19:59", "20:00:01"));
    EXPECT_FALSE(DateTimeUtils::InTheTimeSpan(Summer, "20:00", "21:00"));
    EXPECT_FALSE(DateTimeUtils::InTheTimeSpan(Summer, "19:00", "20:00"));
    // A span does not run past midnight.
    EXPECT_FALSE(DateTimeUtils::InTheTimeSpan(Summer, "19:00", "02:00"));
    EXPECT_THAT([] { DateTimeUtils::InTheTimeSpan(0, "9:00", "dusk"); }, Fails<FormatError>());
}

TEST(TimeSpanUtils, WritesCompactDurations) {
    // Zero hours and minutes are left out but zero seconds are written, so 86400 gives 1d0s.
    const Dict<int, std::string> cases = {{3725, "1h2m5s"}, {90061, "1d1h1m1s"}, {60, "1m0s"},
                                          {86400, "1d0s"},  {0, "0s"},           {-65, "-5s"}};
    TimeSpanUtils::TimeSpanFormat format = TimeSpanUtils::DefaultTimeSpanFormat();
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimeSpanUtils::ToSecTimespanStrFormat(seconds, format), text);
    }
    format.Second = nullptr;
    EXPECT_EQ(TimeSpanUtils::ToMilliTimespanStrFormat(119'999, format), "1m");
}

TEST(IntervalTrigger, DropsTheSurplus) {
    int calls = 0;
    IntervalTrigger trigger(Unowned([&] { ++calls; }), 1);
    for (int i = 0; i < 12; ++i) {
        trigger.Tick(0.9F);
    }
    // Two ticks make 1.8, which fires once and drops the extra 0.8, so 12 ticks give 6 calls;
    // carrying it over would give 10.
    EXPECT_EQ(calls, 6);
}

TEST(StampGenerator, Cycles) {
    StampGenerator stamps(2);
    // Braces evaluate their items from left to right, which fixes the order of the four calls.
    EXPECT_EQ(
        (List<int>{stamps.GetStamp(), stamps.GetStamp(), stamps.GetStamp(), stamps.GetStamp()}),
        (List<int>{1, 2, 0, 1}));
}

}  // namespace
}  // namespace r47
