// The heroes that a player owns, as the server keeps them.
#pragma once

#include "net/wire/heroes.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// `session.State<Heroes>()`. The sample account owns a company of every grade.
struct Heroes {
    explicit Heroes(const Account& account);

    Ref<wire::HeroInfoOne> Find(int heroId) const;

    List<Ref<wire::HeroInfoOne>> owned;
    // Whether the sample account has had its hero items.
    bool stocked = false;
};

// A hero newly gained: level 1, no star, idle, with his row's attributes and the troops and
// power that follow from them.
Ref<wire::HeroInfoOne> NewHero(int heroId);

// After a change to one hero.
void PushHero(Session& session, const Ref<wire::HeroInfoOne>& hero);

}  // namespace r47::sandbox
