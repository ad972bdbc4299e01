/*
 * Builds the shared duration formats and the tag pattern in one constructor. A format is a set of
 * writers, one for each unit, which take the whole span and return their part or an empty text.
 * The worded formats and the clock formats each draw on their own small set of writers, replacing
 * one by a lambda where a unit must vanish.
 */
#include "ui/utils/facade_state.h"

#include "app/language_manager.h"
#include "texts/ui_utils.h"
#include "ui/utils/rich_texts.h"

namespace r47 {
namespace {

// A part in words, followed by a space where the language puts one between words.
std::string Word(int textId, int value) {
    // The space belongs to the part, so an omitted part leaves no gap behind.
    return Localized(textId, value) + (UIUtils::WritesHanCharacters() ? "" : " ");
}

std::string Days(TimeSpan span) {
    return span.TotalDays() >= 1 ? Word(Texts::DayCount, span.Days()) : "";
}
// The test uses the total but the text uses the remainder: 24 hours and 5 minutes still writes its
// 0 hours after the day.
std::string Hours(TimeSpan span) {
    return span.TotalHours() >= 1 ? Word(Texts::HourCount, span.Hours()) : "";
}
std::string Minutes(TimeSpan span) {
    return span.TotalMinutes() >= 1 ? Word(Texts::MinuteCount, span.Minutes()) : "";
}
// Written unconditionally, so a span of zero still yields a text.
std::string Seconds(TimeSpan span) { return Word(Texts::SecondCount, span.Seconds()); }

std::string ClockDays(TimeSpan span) {
    return span.TotalDays() >= 1 ? Word(Texts::DaysBeforeClock, span.Days()) : "";
}
// The hours carry the colon after them and the seconds the one before them, so either can be
// dropped without leaving a stray colon by the minutes.
std::string ClockHours(TimeSpan span) { return Format("{0:00}:", span.Hours()); }
std::string ClockMinutes(TimeSpan span) { return Format("{0:00}", span.Minutes()); }
std::string ClockSeconds(TimeSpan span) { return Format(":{0:00}", span.Seconds()); }

}  // namespace

// The initialisers, and the units named within each, must keep the order of their declarations.
UIUtils::FacadeState::FacadeState()
    : s_Regex("<size=[0-9]*>|</size>|<b>|</b>|<i>|</i>", {.ignoreCase = true}),
      TimeSpanFormat{.Day = Days, .Hour = Hours, .Minute = Minutes, .Second = Seconds},
      TimeSpanFormatNoSec{
          .Day = Days,
          .Hour = Hours,
          .Minute = Minutes,
          .Second = [](TimeSpan span) { return span.TotalMinutes() >= 1 ? "" : Seconds(span); }},
      TimeSpanFormatNoMinutes{
          .Day = Days,
          .Hour = Hours,
          .Minute =
              [](TimeSpan span) {
                  return span.TotalMinutes() >= 1 && span.TotalDays() < 1 ? Minutes(span) : "";
              },
          .Second = [](TimeSpan span) { return span.TotalHours() >= 1 ? "" : Seconds(span); }},
      ShortTimeSpanFormat{
          .Day = ClockDays,
          .Hour = ClockHours,
          .Minute = ClockMinutes,
          .Second = [](TimeSpan span) { return span.TotalDays() > 1 ? "" : ClockSeconds(span); }},
      ShortTimeSpanFormatForceSec{
          .Day = ClockDays, .Hour = ClockHours, .Minute = ClockMinutes, .Second = ClockSeconds},
      ShortTimeSpanFormatNoHour{
          .Hour = [](TimeSpan span) { return span.Hours() < 1 ? "" : ClockHours(span); },
          .Minute = ClockMinutes,
          .Second = ClockSeconds} {}

}  // namespace r47
