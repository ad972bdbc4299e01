/*
 * Shows what resetting a hero returns and costs, then asks before sending the request. Show fills
 * the reward cells from the preview, reads the price from the hero's table row and leaves
 * isItemEnouph for the button. OnResetClicked closes the window before the question appears, so
 * the static Reset works on copies of the preview, id and god flag. An empty preview closes the
 * window with a tip.
 */
#include "game/heroes/windows/hero_reset_window.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "net/wire/common.h"
#include "texts/heroes.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroResetWindow, WindowBase, Fields(text_tip, itemMod, itemNeedTxt, Icon, Empy),
              Methods(OnResetClicked));

void HeroResetWindow::Show(const Ref<wire::SC_HeroRsestView>& data, int heroId, bool god) {
    _data = data;
    _heroId = heroId;
    _god = god;
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(heroId);
    if (!_pool) {
        _pool.emplace(itemMod->node(), itemMod->node()->Parent(), 0);
    }
    // Earlier cells are returned first so that they can serve the new items; ClearTmpRecycledItem
    // then follows on both ways out.
    for (const Handle<ItemShowView>& cell : _cells) {
        _pool->RecycleItem(cell);
    }
    _cells.Clear();
    const bool awakened = hero && hero->dynamicData()->godStar >= 1;
    text_tip->SetText(Localized(awakened ? Texts::ResetAwakenedHint : Texts::ResetHint));
    const bool empty = !data || data->items.IsEmpty();
    Empy->SetActive(empty);
    if (empty) {
        _pool->ClearTmpRecycledItem();
        FinishWindow();
        UIUtils::SimpleTips(Localized(Texts::ResetGivesNothing));
        return;
    }
    for (const Ref<wire::Propertys>& item : data->items) {
        const Handle<ItemShowView> cell = _pool->GetItem();
        // A reused cell may sit anywhere among its siblings; moving it to the end keeps the
        // preview's order.
        cell->node()->SetAsLastSibling();
        RewardRow::Show(*cell, {item->key, static_cast<int>(item->value)});
        _cells.Add(cell);
    }
    _pool->ClearTmpRecycledItem();
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(heroId);
    const List<std::string> cost = Split(row ? row->rsest : "", ':');
    // The price is written as id:count, so 1001:5 means five of item 1001. A missing part counts
    // as 0.
    const int costId = cost.Count() >= 1 ? ParseInt(cost[0]) : 0;
    const int needed = cost.Count() >= 2 ? ParseInt(cost[1]) : 0;
    const int held = UIUtils::GetItemNumByConfigId(costId);
    isItemEnouph = held >= needed;
    // Needed stands before held: needing 5 with 3 held gives 5/3, the 5 in red.
    itemNeedTxt->SetText(ColorUtils::withColor(UIUtils::ResourceFormatByInt(needed),
                                               held < needed ? "ff0000" : "00ff00") +
                         "/" + UIUtils::ResourceFormatByInt(held));
    Icon->SetSprite(UIUtils::GetItemIconByConfigID(costId));
}

void HeroResetWindow::OnResetClicked() {
    if (!isItemEnouph) {
        UIUtils::SimpleTips(Localized(Texts::ResetCostShort));
        return;
    }
    // Copied before FinishWindow, because the answer comes after the window has closed and the
    // callback must not use its members.
    const Ref<wire::SC_HeroRsestView> preview = _data;
    const int heroId = _heroId;
    const bool god = _god;
    FinishWindow();
    UIUtils::MsgWindowAsk(Localized(Texts::ResetAsk),
                          Unowned([preview, heroId, god] { Reset(preview, heroId, god); }));
}

Task<> HeroResetWindow::Reset(Ref<wire::SC_HeroRsestView> preview, int heroId, bool god) {
    // The by-value preview stays alive across the wait; its gains are told only after success.
    if (!co_await HeroTrainManager::Reset(heroId, god) || !preview) {
        co_return;
    }
    for (const Ref<wire::Propertys>& item : preview->items) {
        UIUtils::SimpleItemTips(item->key, static_cast<int>(item->value), 0.2F, 2);
    }
}

}  // namespace r47
