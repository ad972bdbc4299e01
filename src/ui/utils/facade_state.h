// What the facade's operations share: the ways of writing a duration, and the mark-up that plain
// texts lose. Made once, before the first use.
#pragma once

#include "base/pattern.h"
#include "core/date_time_utils.h"

namespace r47::UIUtils {

struct FacadeState {
    FacadeState();

    // The size, bold and italic tags.
    Pattern s_Regex;
    // "1d 2h 3m 4s"; the second leaves the seconds out from a minute on.
    TimeSpanUtils::TimeSpanFormat TimeSpanFormat;
    TimeSpanUtils::TimeSpanFormat TimeSpanFormatNoSec;
    // Minutes only under a day, seconds only under an hour.
    TimeSpanUtils::TimeSpanFormat TimeSpanFormatNoMinutes;
    // "1d 02:03", with seconds up to a day, or always.
    TimeSpanUtils::TimeSpanFormat ShortTimeSpanFormat;
    TimeSpanUtils::TimeSpanFormat ShortTimeSpanFormatForceSec;
    // "02:03:04" without days, and without hours under an hour.
    TimeSpanUtils::TimeSpanFormat ShortTimeSpanFormatNoHour;
};

inline const FacadeState& State() { return AppState<FacadeState>(); }

}  // namespace r47::UIUtils
