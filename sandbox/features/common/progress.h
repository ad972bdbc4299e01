// What the lord's own state counts toward a quest or a seven-day goal, as the server reads it when
// it tells the progress: his palace, his heroes, his power, his guild.
#pragma once

#include "sandbox/session.h"

namespace r47::sandbox {

enum class Counter {
    HallLevel,
    HeroesRecruited,
    HeroLevel,
    HeroStars,
    Power,
    InGuild,
    WarChaptersWon
};

// A goal that the lord's state measures: what it counts, and how much it wants.
struct Measure {
    Counter counter = Counter::HallLevel;
    int target = 1;
};

int Count(Session& session, Counter counter);

// The war chapters that the lord has won at least once.
int WarChaptersWon(Session& session);

}  // namespace r47::sandbox
