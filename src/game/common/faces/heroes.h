// What other features may ask of the heroes: the windows they open over their own. Defined in
// game/heroes/.
#pragma once

#include "base/base.h"
#include "net/wire/heroes.h"

namespace r47 {
class Hero;
class Node;
}  // namespace r47

namespace r47::UIUtils {

// The reveal of a hero newly gained, over whatever is open; `onFinishWin` runs when it closes.
void OpenHeroGainWindow(int heroId, Action<> onFinishWin = nullptr, bool autoClose = false);
// The reveal of a beauty newly gained, by her name and model, over whatever is open.
void ShowBeautyGet(int beautyId, Action<> onFinishWin = nullptr);
// The table's description of a hero, held or not, over the window below.
void OpenHeroDetailWindow(int heroId);
// The mask over the open hero window, which its tabs raise while they present; null without one.
Handle<Node> HeroWindowMask();
// For the tutorial: the first shown row of the hero window's list whose hero can 1 put on gear,
// 2 raise his star, 3 take gear off, 4 have it enchanted, 5 strengthened, 6 take a gem (for 4 to
// 6, without one, the first that can take gear off); null for another type or a closed window.
Handle<Node> GetHeroWithType(int type);
// The heroes and items that a roll of the cards brought, over the window below.
void OpenHeroVisitReward(const Ref<wire::SC_RollCard>& roll);
// The lord's role cards, the heroes' visits.
void OpenRoleCardWindow();
// The skill books' window on its page that composes them.
void OpenSkillComposeWindow();
// The heroes sent out to the buildings.
void OpenHeroDispatchWindow();
// The tavern's party of heroes.
void OpenHeroPartyWindow();
// The hero's level-up with experience items, over the window below.
void OpenHeroUpGradeLevelWindow(const Ref<Hero>& hero);
// The loyalty panel laid out at `panel` in another's window, for the hero.
void ShowHeroLoyalPanel(const Handle<Node>& panel, const Ref<Hero>& hero);

}  // namespace r47::UIUtils
