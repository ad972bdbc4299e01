/*
 * Lets the player pay items to bring back an exiled or beheaded hero, and counts down the time
 * left. Open creates the popup and hands over to Show, which closes it for other states, fills the
 * hero's card and takes one pooled cell per cost. While doing so it works out a single flag
 * telling whether the bag covers the costs, and ReBirth relies on that flag, so Show has to run
 * first. Update feeds the seconds left into a bindable value whose change handler writes the
 * label.
 */
#include "game/heroes/windows/hero_rebirth_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_cells.h"
#include "net/wire/heroes.h"
#include "net/wire/officials.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroRebirthItem, Component, Fields(Item), Methods(OnItemNeedClicked));
R47_COMPONENT(HeroReBirthWindow, WindowBase,
              Fields(StarList, HeroName, HeroIcon, HeroBg, HeroLv, NeedItemMod, Tittle, Time,
                     ButtonText),
              Methods(OnRebirthClick, OnClose));

void HeroRebirthItem::Show(int itemId, int need) { Item->SetData(itemId, need); }

void HeroRebirthItem::OnItemNeedClicked() {
    UIUtils::OpenItemDetailWindow(static_cast<int>(Item->ItemConfigID), false);
}

void HeroReBirthWindow::Open(const Ref<Hero>& hero, int type) {
    if (!hero) {
        return;
    }
    if (const Handle<HeroReBirthWindow> window =
            UIManager::Instance().OpenWindow<HeroReBirthWindow>(PopUp)) {
        window->Show(hero, type);
    }
}

void HeroReBirthWindow::Show(const Ref<Hero>& hero, int type) {
    _type = type;
    const wire::HeroState state = hero ? hero->dynamicData()->state : wire::HeroState{};
    const bool exiled = state == wire::HeroState::Exile;
    if (!exiled && state != wire::HeroState::Cuthead) {
        FinishWindow();
        return;
    }
    _hero = hero;
    const Ref<HeroDefine>& row = hero->staticData();
    HeroName->SetText(LanguageManager::ToLanguage(row->nameId));
    HeroLv->SetText(std::to_string(hero->dynamicData()->level));
    HeroHead::Show(HeroBg, HeroIcon, *hero);
    for (int i = 0; i < StarList.Count(); ++i) {
        // With star 3, indexes 0 to 2 are switched on and index 3, which would need star 4, goes
        // off.
        StarList[i]->SetActive(hero->dynamicData()->star >= i + 1);
    }

    const Ref<ItemQuatityDefine> quality = TabtoyLoaderExtension::ToItemQuatityDefine(row->grade);
    const std::string cost = !quality ? ""
                             : exiled ? quality->heroBackItem2
                                      : quality->heroBackItem;
    // The pool is built on the first call, with the item placed in the window as its template.
    if (!_pool) {
        _pool.emplace(NeedItemMod->node(), NeedItemMod->node()->Parent(), 0);
    }
    // Cells of an earlier call go back before new ones are taken, so old costs do not stay beside
    // the new. The exchange leaves _costs empty for the loop to refill.
    _pool->RecycleItems(std::exchange(_costs, {}));
    _isItemEnouph = true;
    for (const auto& [itemId, count] : ParseExcelStringTool::GetIntVec2(cost)) {
        const Handle<HeroRebirthItem> cell = _pool->GetItem();
        cell->Show(itemId, count);
        _costs.Add(cell);
        // One shortage decides: with 3 held of 5 needed the flag goes false, and no later item
        // sets it back.
        if (UIUtils::GetItemNumByConfigId(itemId) < count) {
            _isItemEnouph = false;
        }
    }
    _pool->ClearTmpRecycledItem();

    // Show can run again on the same window; the flag keeps the handler from being added twice.
    if (!std::exchange(_timeBound, true)) {
        _lastTime.OnValueChanged.Add(this, [this](int, int seconds) {
            Time->SetText(UIUtils::ToTimespanFormatStrInShort(seconds < 1 ? 0 : seconds, false));
        });
    }
    // The text follows the changes of the time left, so it is written once for the time now: a
    // wait that is already over would otherwise never show its 0.
    Update();
    _lastTime.invokeThisValue();
    Tittle->SetText(Localized(exiled ? Texts::ExileTitle : Texts::BeheadedTitle));
    ButtonText->SetText(Localized(exiled ? Texts::BringBackFromExile : Texts::BringBack));
}

int HeroReBirthWindow::GetMesTime() const {
    const Ref<wire::HeroEnemyData>& enemy = _hero ? _hero->dynamicData()->enemyData : nullptr;
    return enemy ? enemy->backTime : 0;
}

void HeroReBirthWindow::Update() {
    if (_hero) {
        // With a refresh at 1000, a wait of 600 and the clock at 1250, 350 seconds are left. At
        // 1700 the value is -100, which the label handler shows as 0.
        const double left =
            _hero->LastRefreshTime + GetMesTime() - DateTimeUtils::NowDateTimestampInSec();
        _lastTime.SetValue(static_cast<int>(left));
    }
}

void HeroReBirthWindow::ReBirth() {
    if (!_hero) {
        return;
    }
    if (!_isItemEnouph) {
        UIUtils::SimpleTips(Localized(Texts::ResetCostShort), 0.6F, 1.2F);
        return;
    }
    // The window closes right after this call, without looking at its outcome.
    HeroTrainManager::Rebirth(_hero->staticData()->id);
    FinishWindow();
}

}  // namespace r47
