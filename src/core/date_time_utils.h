// Unix timestamps as local dates and as texts, and durations as texts.
#pragma once

#include "base/base.h"
#include "base/date_time.h"

namespace r47 {

namespace DateTimeUtils {

constexpr std::string_view DefaultFormat = "yy/MM/dd HH:mm:ss";

// What the device's own clock shows.
DateTime Now();
std::string DefaultNowDateTimeStr();
std::string SimpleNowDateTimeStr();

double NowDateTimestampInSec();
double NowDateTimestampInMilli();

// Every timestamp takes the offset that the device's time zone had at the epoch, whatever daylight
// saving says. Countdowns rely on that: two of these dates differ exactly as their timestamps do.
DateTime ToMilliDataTime(std::int64_t timestampInMilli);
DateTime ToSecDataTime(std::int64_t timestampInSec);
std::string ToMilliDateTimeStrFormat(std::int64_t timestampInMilli,
                                     std::string_view format = DefaultFormat);
std::string ToSecDateTimeStrFormat(std::int64_t timestampInSec,
                                   std::string_view format = DefaultFormat);

// Whether the local time of day lies strictly between two clock times such as "20:00". A span that
// crosses midnight holds nothing.
bool InTheTimeSpan(std::int64_t timestampInMilli, std::string_view startTime,
                   std::string_view endTime);

}  // namespace DateTimeUtils

namespace TimeSpanUtils {

// How each part of a duration is written; an empty one is left out.
struct TimeSpanFormat {
    using Piece = Callback<std::string(TimeSpan)>;

    std::string Format(TimeSpan duration) const;

    Piece Day;
    Piece Hour;
    Piece Minute;
    Piece Second;
};

// "1d2h3m4s", with only the seconds written when they are zero.
TimeSpanFormat DefaultTimeSpanFormat();

std::string ToSecTimespanStrFormat(int sec, const TimeSpanFormat& format);
std::string ToMilliTimespanStrFormat(int milli, const TimeSpanFormat& format);

}  // namespace TimeSpanUtils
}  // namespace r47
