/*
 * Turns server time into text for labels, on demand or as a running count-down. The clock readers
 * sit at the bottom: remaining seconds and count-down ends are worked out from
 * ClientTimeMillisecond. Plain seconds go through Written with a format taken from the shared
 * State(), while ages pick a localized unit instead. The four count-down setters narrow to
 * CountDown, which leaves the ticking to a UITextTime component on the label's node, and
 * StopCountDownText looks for that same component. Durations become absolute ends before they get
 * there, so only one kind of count-down exists underneath.
 */
#include "ui/utils/time_texts.h"

#include <algorithm>
#include <limits>

#include "app/language_manager.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "net/server_connector.h"
#include "net/server_time.h"
#include "texts/ui_utils.h"
#include "ui/utils/activities.h"
#include "ui/utils/facade_state.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/rich_texts.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {
namespace {

// The end of a count-down of that many milliseconds from now; one that the server sent too long
// ends at the end of time.
std::int64_t EndOf(std::int64_t duration) {
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    // The room left is compared instead of the sum, because adding a huge duration first would
    // already overflow.
    return duration > std::numeric_limits<std::int64_t>::max() - now
               ? std::numeric_limits<std::int64_t>::max()
               : now + duration;
}

constexpr int Minute = 60;
constexpr int Hour = 60 * Minute;
constexpr int Day = 24 * Hour;
// Months and years here are round lengths, not calendar ones: a year is 12 * 30 = 360 days, so 359
// days still read as 359 / 30 = 11 months.
constexpr int Month = 30 * Day;
constexpr int Year = 12 * Month;

std::string Written(int seconds, const TimeSpanUtils::TimeSpanFormat& format) {
    return Trim(TimeSpanUtils::ToSecTimespanStrFormat(seconds, format));
}

// Takes an absolute end in server milliseconds. Since the ticker is fetched or added on the
// label's own node, a second call on the same label reuses the component and does not put a rival
// beside it.
void CountDown(const Handle<Label>& text, std::int64_t end, std::string (*write)(int, bool),
               Action<> complete) {
    // Everything is captured by value, since the tick goes on running after this function has
    // returned.
    const auto tick = [text, write, complete](std::int64_t remaining) {
        // The flag is passed outright because a function pointer carries no default arguments. It
        // means "do not force seconds" to the short writer and "leave seconds out" to the long
        // one.
        text->SetText(write(UIUtils::SecondsToShow(remaining), false));
        // Tested on the milliseconds and not on the written seconds: with 400 ms left the label
        // already shows zero seconds, but completion waits until the time is really up.
        if (remaining <= 0) {
            complete();
        }
    };
    text->node()->GetOrAddComponent<UITextTime>()->SetTimeWithTarMilliTimestamp(end, {text, tick});
}

}  // namespace

int UIUtils::ClientTime() { return ServerConnector::GameSvrTime().ClientTime(); }

std::int64_t UIUtils::ClientTimeMillisecond() {
    return ServerConnector::GameSvrTime().ClientTimeMillisecond();
}

DateTime UIUtils::GetServerDateTime() {
    return DateTimeUtils::ToSecDataTime(ClientTimeMillisecond() / 1000);
}

double UIUtils::LogTime() {
    const double now = DateTimeUtils::NowDateTimestampInMilli();
    Log::Info(ToString(now));
    return now;
}

// Half seconds go to the even neighbour: 2500 ms ahead gives 2, and 3500 ms gives 4. SecondsToShow
// cuts instead, so the two can differ by one for the same moment.
int UIUtils::EndSeconds(std::int64_t timestamp) {
    // In doubles: a timestamp at either end of the range must not overflow the difference.
    return RoundHalfEvenToInt(
        (static_cast<double>(timestamp) - static_cast<double>(ClientTimeMillisecond())) / 1000);
}

int UIUtils::SecondsToShow(std::int64_t milliseconds) {
    const std::int64_t seconds = milliseconds / 1000;
    // The limit is applied in 64 bits before narrowing: 3,000,000,000,000 ms are 3,000,000,000
    // seconds, which an int cannot hold, and come out as 2,147,483,647.
    return seconds <= 0
               ? 0
               : static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max()));
}

std::string UIUtils::ConvertTimeToShowTime(int time) {
    // Must stay ordered from longest to shortest, since the first unit that fits wins. With Minute
    // in front, two hours would read as 120 minutes.
    static constexpr std::pair<int, int> Units[] = {{Year, Texts::YearsAgo},
                                                    {Month, Texts::MonthsAgo},
                                                    {Day, Texts::DaysAgo},
                                                    {Hour, Texts::HoursAgo},
                                                    {Minute, Texts::MinutesAgo}};
    for (const auto& [length, textId] : Units) {
        if (time >= length) {
            // Integer division drops the rest: 7300 seconds fit an Hour and give 7300 / 3600 = 2.
            return Localized(textId, time / length);
        }
    }
    // Reached by anything under a minute, and by negative ages too, as when a timestamp lies
    // slightly ahead of the clock.
    return Localized(Texts::JustNow);
}

std::string UIUtils::ConvertMilliTimeToShowTime(std::int64_t time) {
    return ConvertTimeToShowTime(ToInt(time / 1000));
}

std::string UIUtils::ToTimespanFormatStr(int seconds, bool showSeconds) {
    return Written(seconds, showSeconds ? State().TimeSpanFormat : State().TimeSpanFormatNoSec);
}

std::string UIUtils::ToTimespanFormatStrWithNoMinute(int seconds) {
    return Written(seconds, State().TimeSpanFormatNoMinutes);
}

std::string UIUtils::ToTimespanFormatStrInShort(int seconds, bool forceShowSeconds) {
    return Written(seconds, forceShowSeconds ? State().ShortTimeSpanFormatForceSec
                                             : State().ShortTimeSpanFormat);
}

std::string UIUtils::CurrentTimeStr(std::int64_t timestamp, const Action<>& Complete) {
    // A moment already past counts as zero. Because EndSeconds rounds, 400 ms left are zero as
    // well, so completion can come up to half a second early.
    const int seconds = std::max(EndSeconds(timestamp), 0);
    if (seconds == 0) {
        // Nothing remembers that this has run: a caller that asks again after the end gets the
        // call again, unlike with the count-downs below.
        Complete();
    }
    return Written(seconds, State().ShortTimeSpanFormatNoHour);
}

std::string UIUtils::ToActiveTimeString(int subType) {
    // The period holds milliseconds, hence the milli conversion of both ends. Without a period
    // there are no dates to write, and the text says that the event has ended.
    const std::optional<facts::Period> period = facts::activityPeriod(subType);
    if (!period) {
        return Localized(Texts::EventEnded);
    }
    return Format("{0} -- {1}", DateTimeUtils::ToMilliDataTime(period->begin),
                  DateTimeUtils::ToMilliDataTime(period->end));
}

std::string UIUtils::GetWishActiveTimeString() { return ToActiveTimeString(WishDoubleSubType); }

std::string UIUtils::GetDialActiveTimeString() { return ToActiveTimeString(DialDoubleSubType); }

void UIUtils::SetCountDownTimeWithEnd(const Handle<Label>& text, std::int64_t time,
                                      Action<> Complete) {
    CountDown(text, time, ToTimespanFormatStrInShort, std::move(Complete));
}

void UIUtils::SetCountDownTimeWithDuration(const Handle<Label>& text, std::int64_t time,
                                           Action<> Complete) {
    // The end is fixed at the time of the call, so the count follows the clock and does not drift
    // with the ticks.
    SetCountDownTimeWithEnd(text, EndOf(time), std::move(Complete));
}

void UIUtils::SetCountDownTimeWithEndCh(const Handle<Label>& text, std::int64_t time,
                                        Action<> Complete) {
    CountDown(text, time, ToTimespanFormatStr, std::move(Complete));
}

void UIUtils::SetCountDownTimeWithDurationCh(const Handle<Label>& text, std::int64_t time,
                                             Action<> Complete) {
    SetCountDownTimeWithEndCh(text, EndOf(time), std::move(Complete));
}

void UIUtils::StopCountDownText(const Handle<Label>& text) {
    // Only looks for the component and never adds one, so a label that has never counted down is
    // left as it was.
    if (const Handle<UITextTime> ticker = text->node()->GetComponent<UITextTime>()) {
        ticker->Stop();
    }
}

}  // namespace r47
