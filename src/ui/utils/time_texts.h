// The server's clock, and how durations and count-downs are written. Timestamps are milliseconds of
// that clock.
#pragma once

#include "base/base.h"
#include "base/date_time.h"

namespace r47 {

class Label;

namespace UIUtils {

int ClientTime();
std::int64_t ClientTimeMillisecond();
// In the device's time zone, to the second.
DateTime GetServerDateTime();
// The device's own clock, which it also logs.
double LogTime();
// Rounded; negative once the time has passed.
int EndSeconds(std::int64_t timestamp);

// How long ago, in the largest unit that fits: "3 hours ago".
std::string ConvertTimeToShowTime(int time);
std::string ConvertMilliTimeToShowTime(std::int64_t time);

// The whole seconds of a time of `milliseconds`, cut, as the formats below take them: none below
// zero, and a time longer than the longest they write, 2^31-1 seconds (24855 days), as that
// longest, so that a server's "forever" reads as the furthest time and never wraps round.
int SecondsToShow(std::int64_t milliseconds);

// "1d 2h 3m 4s". Without `showSeconds` they appear only under a minute.
std::string ToTimespanFormatStr(int seconds, bool showSeconds = true);
// The two largest of those parts.
std::string ToTimespanFormatStrWithNoMinute(int seconds);
// "02:03:04", and beyond a day "1d 02:03" unless the seconds are forced.
std::string ToTimespanFormatStrInShort(int seconds, bool forceShowSeconds = false);
// The time left as "03:04" or "02:03:04", without its days. Calls `Complete` when none is left.
std::string CurrentTimeStr(std::int64_t timestamp, const Action<>& Complete = nullptr);

// From when to when the running activity of the sub-type lasts.
std::string ToActiveTimeString(int subType);
std::string GetWishActiveTimeString();
std::string GetDialActiveTimeString();

// These keep a label counting down, to an end or for a number of milliseconds, in place of any
// earlier count. `Complete` runs once, and at once if no time is left. The first two write as
// ToTimespanFormatStrInShort does, the others as ToTimespanFormatStr without seconds.
void SetCountDownTimeWithEnd(const Handle<Label>& text, std::int64_t time,
                             Action<> Complete = nullptr);
void SetCountDownTimeWithDuration(const Handle<Label>& text, std::int64_t time,
                                  Action<> Complete = nullptr);
void SetCountDownTimeWithEndCh(const Handle<Label>& text, std::int64_t time,
                               Action<> Complete = nullptr);
void SetCountDownTimeWithDurationCh(const Handle<Label>& text, std::int64_t time,
                                    Action<> Complete = nullptr);
// The label keeps what it shows.
void StopCountDownText(const Handle<Label>& text);

}  // namespace UIUtils
}  // namespace r47
