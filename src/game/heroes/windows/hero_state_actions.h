// What the hero screens show and offer for a hero's state: its name, paying his ransom, and sending
// an army to rescue or avenge him. The main window, the attributes view and the handbook share
// them.
#pragma once

#include "base/base.h"

namespace r47 {

class Hero;
struct HeroStateAndStateName;

namespace HeroStateActions {

// The row of the hero's state among `names`; none where the profile lacks it.
const HeroStateAndStateName* FindState(const List<HeroStateAndStateName>& names, const Hero& hero);
// The state's name; a hero who has joined the war says whether a team holds him and whether it is
// away. Empty for a state without a row.
std::string StateName(Hero& hero, const HeroStateAndStateName* row);

// The dialog that names the price and what the player holds; it pays only when he holds enough,
// and only while `owner` lives.
void AskRansom(const Ref<Hero>& hero, const Handle<Object>& owner);
void SendRansom(int heroId);
// The army picker of the drill ground, its confirm button labelled `caption`; the army chosen is
// sent after the hero, even when `owner` has gone by then.
void PickArmyFor(int heroId, std::string caption);
Task<> Attak(int armyId, int heroId);

}  // namespace HeroStateActions
}  // namespace r47
