// Durations, and dates with a time of day. Both count whole milliseconds.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace r47 {

class TimeSpan {
public:
    TimeSpan() = default;

    // These throw a RangeError beyond some 29,000 years.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * Second); }
    static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * Minute); }
    static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * Hour); }
    static TimeSpan FromDays(double days) { return FromMilliseconds(days * Day); }

    // The parts that a countdown shows; each has the sign of the whole.
    int Days() const { return static_cast<int>(milliseconds_ / Day); }
    int Hours() const { return static_cast<int>(milliseconds_ % Day / Hour); }
    int Minutes() const { return static_cast<int>(milliseconds_ % Hour / Minute); }
    int Seconds() const { return static_cast<int>(milliseconds_ % Minute / Second); }
    int Milliseconds() const { return static_cast<int>(milliseconds_ % Second); }

    double TotalDays() const { return static_cast<double>(milliseconds_) / Day; }
    double TotalHours() const { return static_cast<double>(milliseconds_) / Hour; }
    double TotalMinutes() const { return static_cast<double>(milliseconds_) / Minute; }
    double TotalSeconds() const { return static_cast<double>(milliseconds_) / Second; }
    std::int64_t TotalMilliseconds() const { return milliseconds_; }

    // Its length, without the sign.
    TimeSpan Duration() const { return milliseconds_ < 0 ? -*this : *this; }

    // "[-][d.]hh:mm:ss[.fff]"
    std::string ToString() const;
    // The letters are d, h, m, s and f, as for a DateTime; the sign is not written.
    std::string ToString(std::string_view format) const;

    auto operator<=>(const TimeSpan&) const = default;
    TimeSpan operator-() const { return TimeSpan(-milliseconds_); }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const { return *this + -other; }

private:
    static constexpr std::int64_t Second = 1000;
    static constexpr std::int64_t Minute = 60 * Second;
    static constexpr std::int64_t Hour = 60 * Minute;
    static constexpr std::int64_t Day = 24 * Hour;

    explicit TimeSpan(std::int64_t milliseconds) : milliseconds_(milliseconds) {}

    std::int64_t milliseconds_ = 0;
};

// What a calendar and a clock show, in no particular time zone. It starts as 1970-01-01 00:00, and
// whatever would take it outside the years 1 to 9999 throws a RangeError.
class DateTime {
public:
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // "2024-03-09", "2024/3/9 20:05:30" or "20:05"; a bare time falls on 1970-01-01. Throws a
    // FormatError for anything else.
    static DateTime Parse(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    // From 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }

    // The midnight that began the day, and the time since.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return *this - Date(); }

    // "yyyy/MM/dd HH:mm:ss"
    std::string ToString() const;
    // Runs of y, M, d, H (0 to 23), h (1 to 12), m, s and f (fractions) are numbers padded to the
    // run's length, and tt is AM or PM. A backslash protects the next character; all others are
    // copied.
    std::string ToString(std::string_view format) const;

    auto operator<=>(const DateTime&) const = default;
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return sinceEpoch_ - other.sinceEpoch_; }

private:
    TimeSpan sinceEpoch_;
};

}  // namespace r47
