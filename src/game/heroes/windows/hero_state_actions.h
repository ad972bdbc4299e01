// What the hero screens offer for a hero's state: paying his ransom, and sending an army to rescue
// or avenge him. The main window and the attributes view share them.
#pragma once

#include "base/base.h"

namespace r47 {

class Hero;

namespace HeroStateActions {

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
