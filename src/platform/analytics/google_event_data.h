// The game service's id for each achievement, as an asset for the script that reports them.
#pragma once

#include "engine/assets/asset.h"
#include "ui/utils/edition.h"

namespace r47 {

struct LeaderboardEventData {
    // The name of a LeaderboardEventEnum.
    std::string eventKey;
    std::string eventValue;
};

class GoogleEventData : public Asset {
public:
    // Makes the list from the text; malformed entries are skipped.
    void LoadEventForString();
    // Null when the list has none.
    Ref<LeaderboardEventData> GetEventData(LeaderboardEventEnum key) const;

    // "key,value;key,value"
    std::string EventDataString;
    List<Ref<LeaderboardEventData>> EventList;
};

}  // namespace r47
