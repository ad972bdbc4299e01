/*
 * Holds the guest chosen in the party and passes changes on to the registered listeners. The
 * choice is kept as a config id and turned into a hero row on demand, through a table of heroes
 * built on first use.
 */
#include "game/heroes/hero_party_manager.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "texts/heroes.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {}  // namespace

// The seconds left at the last update, less those passed since: 100 left at 1000 gives 70 at 1030.
// It is not held at zero, so it turns negative after the end.
float HeroPartyData::GetTimeCountDown() const {
    return static_cast<float>(lastTime -
                              (DateTimeUtils::NowDateTimestampInSec() - NearlyUpdataTime));
}

void HeroPartyManager::SetSelectedHeroConfigId(int heroId) {
    selectedHeroConfigId_ = heroId;
    CallListenersSelect();
}

// Built once from the rows of types 1 to 3 and reused by later calls.
const Dict<int, Ref<HeroDefine>>& HeroPartyManager::HeroConfigDic() {
    if (!heroConfigDic_) {
        Dict<int, Ref<HeroDefine>> heroes;
        for (const Ref<HeroDefine>& row : TabtoyLoader::Config().Hero) {
            if (row->type >= 1 && row->type <= 3) {
                heroes.Add(row->id, row);
            }
        }
        heroConfigDic_ = std::move(heroes);
    }
    return *heroConfigDic_;
}

Ref<HeroDefine> HeroPartyManager::GetSelectedHero() {
    // The id -1 means that no guest is chosen.
    if (selectedHeroConfigId_ == -1) {
        return nullptr;
    }
    return HeroConfigDic()[selectedHeroConfigId_];
}

// Listeners holds plain pointers, so a listener must be taken out before it is destroyed.
void HeroPartyManager::CallListenersSelect() {
    for (PartyListener* listener : Listeners) {
        listener->OnSelectChanged();
    }
}

void HeroPartyManager::CallListenersOneHeroData(int heroID) {
    for (PartyListener* listener : Listeners) {
        listener->OnOneHeroDataChanged(heroID);
    }
}

void HeroPartyManager::CallListenersAllHeroData() {
    for (PartyListener* listener : Listeners) {
        listener->OnAllDataChanged();
    }
}

Task<> HeroPartyManager::InviteHero(int /*heroID*/) { co_return; }

Task<> HeroPartyManager::RecruitHero(int /*heroID*/) { co_return; }

Task<> HeroPartyManager::GiveItemToHero(int /*heroId*/, int /*ItemId*/) {
    const Ref<HeroDefine> guest = GetSelectedHero();
    if (!guest) {
        throw NullError("No guest is chosen");
    }
    if (GetHeroFeel(guest->id) >= guest->needFeel) {
        UIUtils::SimpleTips(Localized(Texts::FavourFull));
    }
    co_return;
}

}  // namespace r47
