/*
 * Turns a hero's state into the text that screens show, and starts two actions on him: paying his
 * ransom and sending an army after him. A caller looks up the state's row first and passes it to
 * the naming function, which replaces the row's name in two cases of a hero at war. The ransom
 * goes through a dialog and the army through a chooser, and the player's answer runs a callback
 * that calls the hero manager. Both callbacks carry the hero's id rather than the hero.
 */
#include "game/heroes/windows/hero_state_actions.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/jumps.h"
#include "net/wire/officials.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"

namespace r47::HeroStateActions {

const HeroStateAndStateName* FindState(const List<HeroStateAndStateName>& names, const Hero& hero) {
    const int found = names.FindIndex(
        [&](const HeroStateAndStateName& row) { return row.State == hero.dynamicData()->state; });
    // The pointer aims into the caller's list, so it holds only while that list lives and stays
    // unchanged.
    return found >= 0 ? &names[found] : nullptr;
}

std::string StateName(Hero& hero, const HeroStateAndStateName* row) {
    std::string name = row ? LanguageManager::ToLanguage(row->StateNameId) : "";
    // For a hero at war the row's name is only the default: 0 from IsInWar replaces it with "not
    // in a team", 2 with "team away", and any other value keeps it.
    if (hero.dynamicData()->state == wire::HeroState::JoinWar) {
        const int war = hero.IsInWar();
        if (war == 0) {
            name = Localized(Texts::HeroNotInTeam);
        } else if (war == 2) {
            name = Localized(Texts::HeroTeamAway);
        }
    }
    return name;
}

void AskRansom(const Ref<Hero>& hero, const Handle<Object>& owner) {
    if (!hero) {
        return;
    }
    const int currency = TabtoyLoader::GlobalConfig()->captiveRansomId;
    const int have = UIUtils::GetItemNumByConfigId(currency);
    const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
    // A hero without enemy data costs 0, so the shortage branch below is not taken for him.
    const int money = record->enemyData ? record->enemyData->money : 0;
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(currency);
    const std::string itemName = item ? LanguageManager::ToLanguage(item->nameId) : "";
    const std::string text = Localized(Texts::RansomAsk, UIUtils::ResourceFormatByInt(money),
                                       itemName, UIUtils::ResourceFormatByInt(have), itemName);
    // With 500 held and a price of 800 the player only gets a notice and nothing can be sent; with
    // exactly 800 he is asked and may pay.
    if (have < money) {
        UIUtils::MsgWindowConfirm(text + Localized(Texts::RansomShort));
        return;
    }
    // The id is copied out so that the callback does not keep the hero's object alive while the
    // dialog waits.
    const int heroId = hero->Id();
    UIUtils::MsgWindowAsk(text + Localized(Texts::RansomPay),
                          {owner, [heroId] { SendRansom(heroId); }});
}

void SendRansom(int heroId) { HeroTrainManager::PayRansom(heroId); }

void PickArmyFor(int heroId, std::string caption) {
    // An idle army whose heroes are loyal.
    Jumps::Open("OpenArmyChooser",
                {.texts = {std::move(caption), "1", "1"},
                 .record = Action<int>{&Manager<HeroTrainManager>(),
                                       [heroId](int armyId) { Attak(armyId, heroId); }}});
}

Task<> Attak(int armyId, int heroId) {
    // The reply changes nothing here: the hero's pushes tell what became of him.
    co_await HeroTrainManager::Revenge(heroId, armyId);
}

}  // namespace r47::HeroStateActions
