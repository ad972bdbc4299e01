/*
 * Parses the achievement text into EventList, which GetEventData searches by the enum value's
 * name, so a changed text counts only after LoadEventForString has run.
 */
#include "platform/analytics/google_event_data.h"

namespace r47 {

R47_RECORD(LeaderboardEventData, Fields(eventKey, eventValue));
R47_CLASS(GoogleEventData, Asset, Fields(EventDataString, EventList),
          Methods(LoadEventForString, GetEventData));

void GoogleEventData::LoadEventForString() {
    EventList.Clear();
    for (const std::string& entry : Split(EventDataString, ';')) {
        // Only the entry's outer blanks go: " a, 1 " gives "a" and " 1".
        const List<std::string> parts = Split(Trim(entry), ',');
        if (parts.Count() == 2) {
            EventList.Add(New<LeaderboardEventData>(parts[0], parts[1]));
        }
    }
}

Ref<LeaderboardEventData> GoogleEventData::GetEventData(LeaderboardEventEnum key) const {
    return EventList.Find(
        [&](const Ref<LeaderboardEventData>& data) { return data->eventKey == ToString(key); });
}

}  // namespace r47
