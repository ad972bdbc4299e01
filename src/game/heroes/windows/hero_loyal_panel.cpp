/*
 * Shows one hero's loyalty and raises it with items from the bag or with gold. Refresh rebuilds
 * the row of items and ends in SelectItem, which bounds the number slider and lets
 * RefreshDynamicUI draw the preview. The buttons then act on what that drawing left behind: the
 * chosen cell, the chosen count and the fill of the loyalty bar. Requests do not redraw the panel
 * themselves; it follows the hero event that OnEnable subscribes to.
 */
#include "game/heroes/windows/hero_loyal_panel.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/heroes/windows/hero_up_grade_level.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "texts/heroes.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroLoyalPanel, Component,
              Fields(headIcon, bgHead, heroName, currVal, addExp, maxPropNum, slider_exp,
                     slider_addExp, NumInputSlider, propGrid),
              Methods(Close, OnUseClicked, OnAutoUseClicked));

namespace {

using namespace TabtoyLoaderExtension;
using wire::propKey;

// The unit of loyalty that gold buys.
constexpr int GoldLoyaltyItem = 3004001;

// The ids come from one configured string split at colons. Parts that parse to zero or less are
// dropped, while the order and any repeats are kept.
List<int> LoyaltyItems() {
    List<int> ids;
    for (const std::string& part : Split(TabtoyLoader::GlobalConfig()->heroLoyaltyItems, ':')) {
        if (const int id = ParseInt(part); id > 0) {
            ids.Add(id);
        }
    }
    return ids;
}

std::string OfMaximum() {
    return ColorUtils::withColor("/" + std::to_string(Hero::MaxLoyal()), "7795BC");
}

}  // namespace

void HeroLoyalPanel::OnEnable() {
    Listen(Manager<HeroTrainManager>().oneHeroEvent, &HeroLoyalPanel::OnHeroChange);
}

void HeroLoyalPanel::OnHeroChange(const Ref<Hero>& changed) {
    if (changed && hero && changed->Id() == hero->Id()) {
        Refresh();
    }
}

int HeroLoyalPanel::Loyalty() const { return hero ? hero->GetCurrAttrVal(propKey::Loyalty) : 0; }

// What one of the chosen item adds, read from the data column of its table row. It is 0 while
// nothing is chosen or the bag holds no stack, so the preview then adds nothing.
float HeroLoyalPanel::PerItem() const {
    if (!currSelectItem || !currSelectItem->itemBase) {
        return 0;
    }
    const Ref<ItemDefine> row = ToItemDefine(currSelectItem->propId);
    return row ? ParseFloat(row->data) : 0;
}

void HeroLoyalPanel::Show(const Ref<Hero>& sourHero) {
    SetActive(true);
    hero = sourHero;
    Refresh();
}

void HeroLoyalPanel::Close() {
    SetActive(false);
    // SelectedItemId is kept, so the next Refresh can choose the same item again.
    currSelectItem = nullptr;
}

void HeroLoyalPanel::Refresh() {
    if (!hero) {
        return;
    }
    HeroHead::Show(bgHead, headIcon, *hero);
    heroName->SetText(hero->NameWithColor());
    currVal->SetText(std::to_string(Loyalty()) + OfMaximum());
    const List<int> ids = LoyaltyItems();
    propGrid->SetCount(ids.Count());
    // Cells are matched to ids by position, and those without a table row are hidden and left out
    // of this list, so its indexes can differ from those of the grid.
    heroUpLevelProps.Clear();
    for (int i = 0; i < ids.Count() && i < propGrid->ItemUsed.Count(); ++i) {
        const Handle<Node>& node = propGrid->ItemUsed[i];
        const Ref<ItemDefine> row = ToItemDefine(ids[i]);
        const Handle<HeroUpLevelProp> cell = node->GetComponent<HeroUpLevelProp>();
        if (!row || !cell) {
            node->SetActive(false);
            continue;
        }
        cell->Show(row, {this, &HeroLoyalPanel::SelectItem});
        heroUpLevelProps.Add(cell);
    }
    // A redraw keeps the player's item if it is still listed and otherwise falls back to the first
    // cell. SelectedItemId starts at -1, so a first showing takes the first cell.
    Handle<HeroUpLevelProp> chosen = heroUpLevelProps.Find(
        [&](const Handle<HeroUpLevelProp>& cell) { return cell->propId == SelectedItemId; });
    if (!chosen && !heroUpLevelProps.IsEmpty()) {
        chosen = heroUpLevelProps.First();
    }
    currSelectItem = nullptr;
    if (chosen) {
        SelectItem(chosen);
    }
}

// The cell must be recorded first, because PerItem reads currSelectItem, and the slider must be
// set before RefreshDynamicUI reads its number.
void HeroLoyalPanel::SelectItem(Handle<HeroUpLevelProp> cell) {
    currSelectItem = cell;
    SelectedItemId = cell->propId;
    if (!cell->itemBase) {
        NumInputSlider->Set(0, 1, nullptr, 0, 1);
        maxPropNum->SetText("0");
    } else {
        // The slider stops at what is useful, but the label shows the whole stack: with 30 held
        // and room for 8, the limit is 8 and the label says 30.
        const int held = cell->itemBase->ItemNumer();
        const int most = std::min(
            held, Hero::HeroAddLoyalGetMaxNum(static_cast<float>(Loyalty()), held, PerItem()));
        NumInputSlider->Set(0, most, this, 1, 1);
        maxPropNum->SetText(std::to_string(held));
    }
    RefreshDynamicUI();
    for (const Handle<HeroUpLevelProp>& other : heroUpLevelProps) {
        other->ShowSelected(other == cell);
    }
}

void HeroLoyalPanel::OnDataChanged(int) { RefreshDynamicUI(); }

void HeroLoyalPanel::RefreshDynamicUI() {
    currPropNum = NumInputSlider->Num.Value();
    const float added = PerItem() * static_cast<float>(currPropNum);
    const float maximum = static_cast<float>(Hero::MaxLoyal());
    const float loyalty = static_cast<float>(Loyalty());
    // With loyalty 40 of 100 and three items of 5 each, the label shows 55, the bars stand at 0.4
    // and 0.55, and the gain reads +15. The label is clamped to the maximum, but the gain is not.
    const float after = std::clamp(loyalty + added, 0.0F, maximum);
    currVal->SetText(Format("{0}", after) + OfMaximum());
    slider_exp->SetValue(maximum > 0 ? loyalty / maximum : 0);
    slider_addExp->SetValue(maximum > 0 ? (loyalty + added) / maximum : 0);
    addExp->SetText(added > 0 ? "+" + Format("{0}", added) : "");
}

Task<> HeroLoyalPanel::Request(int itemId, int num) {
    // The hero is held locally because the member can be replaced by another Show while the reply
    // is awaited.
    const Ref<Hero> shown = hero;
    if (co_await HeroTrainManager::UseLoyaltyItem(shown->Id(), itemId, num)) {
        UIUtils::SimpleTips(shown->NameWithColor() + Localized(Texts::LoyaltyRaised));
        // A reply after the panel has closed still tells the player, and takes the hero anew.
        hero = Manager<HeroTrainManager>().GetHeroById(shown->Id());
    }
}

Task<> HeroLoyalPanel::Use() {
    if (!currSelectItem || !currSelectItem->itemBase) {
        UIUtils::SimpleTips(Localized(Texts::LoyaltyChooseItem));
    } else if (currPropNum == 0) {
        // The count is the one RefreshDynamicUI last took from the slider.
        UIUtils::SimpleTips(Localized(Texts::LoyaltyChooseCount));
    } else if (slider_exp->Value() >= 1) {
        UIUtils::SimpleTips(Localized(Texts::LoyaltyFull));
    } else {
        co_await Request(currSelectItem->propId, currPropNum);
    }
}

Task<> HeroLoyalPanel::AutoUse() {
    if (slider_exp->Value() >= 1) {
        UIUtils::SimpleTips(Localized(Texts::LoyaltyFull));
        co_return;
    }
    if (Manager<ItemManager>().GetItemsByItemType(wire::ItemType::ItemLoyal).IsEmpty()) {
        co_await UseGoldUp();
        co_return;
    }
    // Zero for both item and count leaves the choice to the server.
    co_await Request(0, 0);
}

Task<> HeroLoyalPanel::UseGoldUp() {
    const Ref<ItemDefine> unit = ToItemDefine(GoldLoyaltyItem);
    if (!unit || !hero) {
        co_return;
    }
    const int v = ParseInt(unit->data);
    // Whole units only, rounded down so the maximum is not passed: from 47 of 100 with units of
    // 10, n is 5 and the question offers 97. Less than one unit of room ends here without a
    // question.
    const int n = v != 0 ? (Hero::MaxLoyal() - Loyalty()) / v : 0;
    if (v == 0 || n < 1) {
        co_return;
    }
    // The id is taken before the question opens, since the panel may show another hero by the time
    // it is answered. The count serves the question alone; the purchase sends just the id.
    const int heroId = hero->Id();
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(
            Texts::LoyaltyGoldAsk, unit->gold * static_cast<float>(n), Loyalty() + v * n))) {
        co_return;
    }
    // The reply shows nothing: the hero's push brings the loyalty.
    co_await HeroTrainManager::BuyLoyalty(heroId);
}

}  // namespace r47
