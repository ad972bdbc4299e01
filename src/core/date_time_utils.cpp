/*
 * Turns Unix timestamps into local dates and texts, and durations into short texts. A date is a
 * default DateTime, which stands for the epoch, plus the timestamp and a zone offset. Now takes
 * the offset in force at this moment, while given timestamps take that of the epoch, so the two
 * can differ where daylight saving applies. Durations go through the four pieces of a
 * TimeSpanFormat, joined from days to seconds.
 */
#include "core/date_time_utils.h"

#include <ctime>

#include "engine/scene/time.h"

namespace r47 {
namespace {

TimeSpan ZoneOffsetAt(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    // tm_gmtoff is in seconds east of UTC, so a zone two hours ahead gives 7200.
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

// In a zone that was one hour ahead at the epoch this is 01:00 on 1 January 1970.
DateTime LocalBaseTime() { return DateTime() + ZoneOffsetAt(0); }

std::string IfAny(std::string_view pattern, int amount) {
    // Zero and negative amounts leave the part out.
    return amount >= 1 ? Format(pattern, amount) : "";
}

}  // namespace

DateTime DateTimeUtils::Now() {
    const double now = NowDateTimestampInMilli();
    // The offset is looked up by whole seconds, the unit of time_t, while the date itself keeps
    // its milliseconds.
    return DateTime() + TimeSpan::FromMilliseconds(now) + ZoneOffsetAt(ToLong(now / 1000));
}

std::string DateTimeUtils::DefaultNowDateTimeStr() { return Now().ToString("yyyy_MM_dd_HH_mm_ss"); }

std::string DateTimeUtils::SimpleNowDateTimeStr() { return Now().ToString("yyyyMMddHHmm"); }

double DateTimeUtils::NowDateTimestampInSec() { return NowDateTimestampInMilli() / 1000; }

double DateTimeUtils::NowDateTimestampInMilli() {
    return static_cast<double>(Time::UnixMilliseconds());
}

DateTime DateTimeUtils::ToMilliDataTime(std::int64_t timestampInMilli) {
    return LocalBaseTime() + TimeSpan::FromMilliseconds(static_cast<double>(timestampInMilli));
}

DateTime DateTimeUtils::ToSecDataTime(std::int64_t timestampInSec) {
    return LocalBaseTime() + TimeSpan::FromSeconds(static_cast<double>(timestampInSec));
}

std::string DateTimeUtils::ToMilliDateTimeStrFormat(std::int64_t timestampInMilli,
                                                    std::string_view format) {
    return ToMilliDataTime(timestampInMilli).ToString(format);
}

std::string DateTimeUtils::ToSecDateTimeStrFormat(std::int64_t timestampInSec,
                                                  std::string_view format) {
    return ToSecDataTime(timestampInSec).ToString(format);
}

bool DateTimeUtils::InTheTimeSpan(std::int64_t timestampInMilli, std::string_view startTime,
                                  std::string_view endTime) {
    const TimeSpan start = DateTime::Parse(startTime).TimeOfDay();
    const TimeSpan end = DateTime::Parse(endTime).TimeOfDay();
    const TimeSpan time = ToMilliDataTime(timestampInMilli).TimeOfDay();
    return start < time && time < end;
}

std::string TimeSpanUtils::TimeSpanFormat::Format(TimeSpan duration) const {
    // Each of the four pieces is called, so a part that is not wanted needs a piece that returns
    // an empty text.
    return Day(duration) + Hour(duration) + Minute(duration) + Second(duration);
}

TimeSpanUtils::TimeSpanFormat TimeSpanUtils::DefaultTimeSpanFormat() {
    // The pieces write the parts of the duration, not its totals: 90061 seconds give "1d1h1m1s",
    // and 3600 give "1h0s", as the seconds are written even when zero.
    return {.Day = [](TimeSpan span) { return IfAny("{0}d", span.Days()); },
            .Hour = [](TimeSpan span) { return IfAny("{0}h", span.Hours()); },
            .Minute = [](TimeSpan span) { return IfAny("{0}m", span.Minutes()); },
            .Second = [](TimeSpan span) { return Format("{0}s", span.Seconds()); }};
}

std::string TimeSpanUtils::ToSecTimespanStrFormat(int sec, const TimeSpanFormat& format) {
    return format.Format(TimeSpan::FromSeconds(sec));
}

std::string TimeSpanUtils::ToMilliTimespanStrFormat(int milli, const TimeSpanFormat& format) {
    return format.Format(TimeSpan::FromMilliseconds(milli));
}

}  // namespace r47
