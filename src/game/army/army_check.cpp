/*
 * Cuts a saved army down to what the player can field now, editing it in place and returning the
 * same object. Groups are served in their order, so the earlier ones get the soldiers first.
 */
#include "game/army/army_check.h"

#include <algorithm>

#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"

namespace r47::UIUtils {

Ref<wire::ArmyInfoOne> CheckArmy(Ref<wire::ArmyInfoOne> army) {
    if (!army) {
        return army;
    }
    const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const List<Ref<SoldierDefine>>& soldierRows = TabtoyLoader::Config().Soldier;
    Dict<int, int> used;
    for (const Ref<wire::GroupInfo>& group : army->armyInfo) {
        // A soldier type without a config row becomes the first row's type, with no soldiers.
        if (!TabtoyLoaderExtension::ToSoldierDefine.Find(group->soldId) && !soldierRows.IsEmpty()) {
            group->soldId = soldierRows[0]->id;
            group->soldNum = 0;
            Log::Error("Unknown soldier in an army group, now {0}", group->soldId);
        }
        const Ref<Hero> hero = heroes ? heroes->GetHeroById(group->heroId) : nullptr;
        // A group without a hero takes nothing from the count and is removed after the loop.
        if (!hero) {
            group->heroId = 0;
            continue;
        }
        const int taken = used.GetOr(group->soldId);
        const int active = player ? player->GetActiveSoldierNumById(group->soldId) : 0;
        // With 100 active soldiers of a type and two groups asking for 70 each, the first gets 70
        // and the second 30, if their heroes can lead that many.
        const int free = std::max(active - taken, 0);
        group->soldNum =
            std::min({free, hero->GetCurrAttrVal(wire::propKey::Troops), group->soldNum});
        used.Set(group->soldId, taken + group->soldNum);
    }
    army->armyInfo.RemoveAll([](const Ref<wire::GroupInfo>& group) { return group->heroId == 0; });
    return army;
}

}  // namespace r47::UIUtils
