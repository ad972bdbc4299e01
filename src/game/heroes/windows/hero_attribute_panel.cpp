/*
 * Draws one hero in a compact panel and answers its buttons. Set keeps the hero in currHero,
 * writes the labels, stars and loyalty bar, and rebuilds the skill cells from a pool. The handlers
 * act on that kept hero and do nothing without one. Awake makes the pool, so it has to run before
 * Set is given a hero.
 */
#include "game/heroes/windows/hero_attribute_panel.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/heroes/windows/dimension_props_panel.h"
#include "game/heroes/windows/hero_loyal_panel.h"
#include "game/heroes/windows/skill_operation_window.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroAttributePanel, Component,
              Fields(typeIcon, HeroName, qiang, dao, gong, qi, qixie, zhongcheng,
                     mSlider_zhongcheng, starsParent, dimensionPropsPanel, skillItem,
                     skillPoolParent),
              Optional(heroLoyalPanel), Methods(OpenSkillOperationPanel, OpenLoyalPanel));

namespace {

constexpr float LoyaltyScale = 100;

}  // namespace

void HeroAttributePanel::Awake() { skillPool.emplace(skillItem->node(), skillPoolParent, 0); }

void HeroAttributePanel::Set(const Ref<Hero>& hero) {
    currHero = hero;
    // A null hero leaves the last drawing in place, but the handlers stop at once because currHero
    // is already null.
    if (!hero) {
        return;
    }
    const Ref<HeroDefine>& row = hero->staticData();
    HeroName->SetText(TabtoyLoaderExtension::HeroNameWithColor(row));
    typeIcon->SetSprite(TabtoyLoaderExtension::ToHeroLeixingIcon(row->leixing));
    // Every child is switched on or off, so stars left by the last hero go dark; star 3 lights
    // children 0 to 2.
    for (int i = 0; i < starsParent->ChildCount(); ++i) {
        starsParent->Child(i)->SetActive(i < hero->dynamicData()->star);
    }
    qiang->SetText(row->qiang);
    dao->SetText(row->dao);
    gong->SetText(row->gong);
    qi->SetText(row->qibing);
    qixie->SetText(row->qixie);
    dimensionPropsPanel->Show(*hero);
    const float loyalty = hero->currAttrProps.GetOr(wire::propKey::Loyalty);
    zhongcheng->SetText(ToString(loyalty) + "/100");
    // The bar takes a fraction, so loyalty 85 sets 0.85.
    mSlider_zhongcheng->SetValue(loyalty / LoyaltyScale);
    // The old cells go back before new ones are taken, so the pool can hand them out again.
    for (const Handle<SkillUIItem>& cell : skillUIItems_) {
        skillPool->RecycleItem(cell);
    }
    skillUIItems_.Clear();
    for (const Hero::Skill& skill : hero->skillList) {
        const Handle<SkillUIItem> cell = skillPool->GetItem();
        // Moving each cell last keeps the row in the order of skillList, whatever place a reused
        // cell had.
        cell->node()->SetAsLastSibling();
        cell->ShowHeroSkill(skill, hero->Id(), true);
        cell->onClicked = {this, &HeroAttributePanel::OpenSkillCell};
        skillUIItems_.Add(cell);
    }
    skillPool->ClearTmpRecycledItem();
}

void HeroAttributePanel::OpenSkillOperationPanel() {
    if (!currHero) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<SkillOperationWindow>(Unmasked)) {
        window->Show(currHero->Id());
    }
}

void HeroAttributePanel::OpenSkillCell(Handle<SkillUIItem> item) {
    if (!currHero || !item) {
        return;
    }
    // This test comes first, so a hero who cannot grow gets the tip whichever cell is clicked.
    // Otherwise only a cell without a skill whose unlock mark is showing opens the window.
    if (!HeroTrainManager::CanHeroGrow(*currHero)) {
        UIUtils::SimpleTips(Localized(Texts::SkillHeroBusy));
    } else if (item->currSkillId < 1 && item->go_Unlock && item->go_Unlock->ActiveSelf()) {
        OpenSkillOperationPanel();
    }
}

void HeroAttributePanel::OpenLoyalPanel() {
    if (!currHero) {
        return;
    }
    const Handle<ItemManager> items = FindManager<ItemManager>();
    // Full loyalty is tested before the items, so a full hero never gets the tip about lacking
    // them.
    if (currHero->isMaxLoyal()) {
        UIUtils::SimpleTips(Localized(Texts::LoyaltyFullTip));
    } else if (items && !items->GetItemsByItemType(wire::ItemType::ItemLoyal).IsEmpty()) {
        if (heroLoyalPanel) {
            heroLoyalPanel->Show(currHero);
        }
    } else {
        UIUtils::SimpleTips(Localized(Texts::LoyaltyItemNone));
    }
}

}  // namespace r47
