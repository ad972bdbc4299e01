/*
 * Turns counts of milliseconds into calendar dates and text, and text back into dates. A DateTime
 * holds nothing but its TimeSpan since 1970-01-01, so year, month, day and weekday are worked out
 * on each call from the midnight that Date() finds. Both kinds of ToString share Print, which
 * splits a format into runs of one character and asks SpanField or DateField for each; these leave
 * the letters they share to ClockField.
 */
#include "base/date_time.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "base/pattern.h"
#include "base/strings.h"

namespace r47 {
namespace {

// Two spans within this limit add up to less than 2^53, so their sum cannot overflow and turns
// into a double exactly.
constexpr double MaxMilliseconds = 9.2e14;
// 0001-01-01 and 10000-01-01, in days from 1970-01-01.
constexpr int FirstDay = -719162;
constexpr int EndDay = 2932897;

std::chrono::sys_days DayOf(DateTime time) {
    // Date() is a midnight, so Days(), which cuts towards zero, loses nothing even before 1970.
    return std::chrono::sys_days(std::chrono::days((time.Date() - DateTime()).Days()));
}

std::chrono::year_month_day CalendarOf(DateTime time) { return DayOf(time); }

std::string Padded(int number, int width) { return PadLeft(ToString(number), width, '0'); }

// The letters that mean the same in a duration and in a time of day.
std::optional<std::string> ClockField(TimeSpan time, char letter, int width) {
    switch (letter) {
    case 'm':
        return Padded(time.Minutes(), width);
    case 's':
        return Padded(time.Seconds(), width);
    case 'f':
        // The fraction is cut, not rounded: 45 ms is "045", which gives "04" for ff and "04500"
        // for fffff.
        return Truncate(PadRight(Padded(time.Milliseconds(), 3), width, '0'), width);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> SpanField(TimeSpan span, char letter, int width) {
    if (letter == 'd' || letter == 'h') {
        return Padded(letter == 'd' ? span.Days() : span.Hours(), width);
    }
    return ClockField(span, letter, width);
}

std::optional<std::string> DateField(DateTime time, char letter, int width) {
    switch (letter) {
    case 'y':
        return Padded(width <= 2 ? time.Year() % 100 : time.Year(), width);
    case 'M':
        return Padded(time.Month(), width);
    case 'd':
        return Padded(time.Day(), width);
    case 'H':
        return Padded(time.Hour(), width);
    case 'h':
        // Hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 12 and hour 13 gives 1.
        return Padded((time.Hour() + 11) % 12 + 1, width);
    case 't':
        return Truncate(time.Hour() < 12 ? "AM" : "PM", width);
    default:
        return ClockField(time.TimeOfDay(), letter, width);
    }
}

template <class T>
std::string Print(const T& value, std::string_view format,
                  std::optional<std::string> (*field)(T, char, int)) {
    std::string text;
    while (!format.empty()) {
        // At 09:05, HH\h mm prints 09h 05. A backslash at the very end has nothing to protect and
        // is copied.
        if (format[0] == '\\' && format.size() > 1) {
            text += format[1];
            format.remove_prefix(2);
            continue;
        }
        const std::string_view run =
            format.substr(0, format[0] == '\\' ? 1 : format.find_first_not_of(format[0]));
        text += field(value, run[0], static_cast<int>(run.size())).value_or(std::string(run));
        format.remove_prefix(run.size());
    }
    return text;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(std::abs(milliseconds) <= MaxMilliseconds)) {
        throw RangeError(Format("{0} ms is too long a time", milliseconds));
    }
    return TimeSpan(std::llround(milliseconds));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return FromMilliseconds(static_cast<double>(milliseconds_ + other.milliseconds_));
}

std::string TimeSpan::ToString() const {
    // The sign is taken from the whole, since the other ToString formats Duration(). For
    // -90,061,001 ms the result is -1.01:01:01.001.
    return (milliseconds_ < 0 ? "-" : "") + ToString(Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
           (Milliseconds() != 0 ? ToString(".fff") : "");
}

std::string TimeSpan::ToString(std::string_view format) const {
    return Print(Duration(), format, SpanField);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    // The bounds are tested on the plain ints because chrono's narrow fields may turn a huge
    // number into a valid one; date.ok() then refuses days such as February 30.
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !date.ok() ||
        !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) {
        throw RangeError(
            Format("there is no {0}-{1}-{2} {3}:{4}:{5}", year, month, day, hour, minute, second));
    }
    const auto days = static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
    sinceEpoch_ =
        TimeSpan::FromDays(days) + TimeSpan::FromSeconds(hour * 3600 + minute * 60 + second);
}

DateTime DateTime::Parse(std::string_view text) {
    // Date and time are both optional, so the lookahead is what keeps an empty text from matching.
    static const Pattern Form(R"(^(?=\d)(?:(\d{4})[-/.](\d\d?)[-/.](\d\d?)(?:[ T]+|$))?)"
                              R"((?:(\d\d?):(\d\d?)(?::(\d\d?))?)?$)");
    if (const std::optional<PatternMatch> match = Form.Match(Trim(text))) {
        const auto part = [&](int group, int absent) {
            return TryParseInt(match->groups[group]).value_or(absent);
        };
        try {
            return {part(1, 1970), part(2, 1), part(3, 1), part(4, 0), part(5, 0), part(6, 0)};
        } catch (const RangeError& error) {
            // 2024-02-30 fits the pattern but not the calendar; the constructor's error becomes
            // the kind that Parse promises.
            throw FormatError(error.what());
        }
    }
    throw FormatError(Format("\"{0}\" is no date or time", text));
}

int DateTime::Year() const { return static_cast<int>(CalendarOf(*this).year()); }

int DateTime::Month() const { return static_cast<int>(unsigned(CalendarOf(*this).month())); }

int DateTime::Day() const { return static_cast<int>(unsigned(CalendarOf(*this).day())); }

int DateTime::DayOfWeek() const {
    return static_cast<int>(std::chrono::weekday(DayOf(*this)).c_encoding());
}

DateTime DateTime::Date() const {
    // Floor, not truncation: one hour before 1970 lies on day -1 at 23:00, so TimeOfDay() is not
    // negative.
    return DateTime() + TimeSpan::FromDays(std::floor(sinceEpoch_.TotalDays()));
}

std::string DateTime::ToString() const { return ToString("yyyy/MM/dd HH:mm:ss"); }

std::string DateTime::ToString(std::string_view format) const {
    return Print(*this, format, DateField);
}

DateTime DateTime::operator+(TimeSpan span) const {
    DateTime sum;
    sum.sinceEpoch_ = sinceEpoch_ + span;
    if (sum.sinceEpoch_.TotalDays() < FirstDay || sum.sinceEpoch_.TotalDays() >= EndDay) {
        throw RangeError("the date lies outside the years 1 to 9999");
    }
    return sum;
}

}  // namespace r47
