/*
 * Answers each counter with one number, read from the session's state at the time of the call, so
 * no tally is kept here that could fall behind.
 */
#include "sandbox/features/common/progress.h"

#include "sandbox/features/army/army.h"
#include "sandbox/features/city/city.h"
#include "sandbox/features/heroes/heroes.h"
#include "sandbox/features/player/player.h"

namespace r47::sandbox {
namespace {

constexpr int PalaceType = 1001;

// The heroes that an account starts with, which no recruiting brought.
struct FirstHeroes {
    // Builds a fresh set of heroes for the account instead of reading the session's, so heroes
    // recruited before this count is taken are not mistaken for first ones.
    explicit FirstHeroes(const Account& account) : count(Heroes(account).owned.Count()) {}
    int count = 0;
};

// The highest value of the given field among the heroes owned; 0 when there are none.
int Best(Session& session, int wire::HeroInfoOne::* field) {
    int best = 0;
    for (const Ref<wire::HeroInfoOne>& hero : session.State<Heroes>().owned) {
        best = std::max(best, (*hero).*field);
    }
    return best;
}

}  // namespace

int Count(Session& session, Counter counter, int of) {
    switch (counter) {
    case Counter::HallLevel:
        return session.State<City>().LevelOf(PalaceType);
    case Counter::HeroesRecruited:
        // With 3 first heroes and 5 owned this gives 2; owning fewer than at the start gives 0,
        // not a negative count.
        return std::max(0,
                        session.State<Heroes>().owned.Count() - session.State<FirstHeroes>().count);
    case Counter::HeroLevel:
        return Best(session, &wire::HeroInfoOne::level);
    case Counter::HeroStars:
        return Best(session, &wire::HeroInfoOne::star);
    case Counter::Power:
        return session.State<Lord>().profile.power;
    case Counter::InGuild:
        return session.State<Lord>().profile.gangId > 0 ? 1 : 0;
    case Counter::WarChaptersWon:
        return WarChaptersWon(session);
    case Counter::SoldiersTrained:
        return SoldiersTrained(session);
    case Counter::ResearchesFinished:
        return ResearchesFinished(session);
    case Counter::BuildingLevel:
        return session.State<City>().LevelOf(of);
    case Counter::MonsterLevelSlain:
        return HighestSlain(session, of);
    }
    return 0;
}

}  // namespace r47::sandbox
