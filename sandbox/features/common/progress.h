// What the lord's own state counts toward a quest or a seven-day goal, as the server reads it when
// it tells the progress: his buildings, his heroes, his power, his guild, the monsters he slew and
// the soldiers he trained.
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
    WarChaptersWon,
    // The soldiers that the lord has trained, of every kind.
    SoldiersTrained,
    // The researches that the lord has finished.
    ResearchesFinished,
    // The highest level of the buildings of the measure's type.
    BuildingLevel,
    // The highest level of the monsters of the measure's kind that the lord has slain.
    MonsterLevelSlain
};

// A goal that the lord's state measures: what it counts, and how much it wants.
struct Measure {
    Counter counter = Counter::HallLevel;
    int target = 1;
    // The building type or the monster kind that the counter reads.
    int of = 0;
};

int Count(Session& session, Counter counter, int of = 0);

// The war chapters that the lord has won at least once.
int WarChaptersWon(Session& session);
// The highest level of a monster kind that the lord has slain; 0 for none.
int HighestSlain(Session& session, int kind);

}  // namespace r47::sandbox
