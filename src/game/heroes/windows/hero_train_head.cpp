/*
 * Fills one entry of a hero list: SetData stores the hero and Refresh draws the portrait, the
 * coloured name and the level from him, so Refresh may be called alone only after SetData.
 */
#include "game/heroes/windows/hero_train_head.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero.h"
#include "texts/heroes.h"

namespace r47 {
namespace {}  // namespace

R47_COMPONENT(HeroLvAttribute, Component, Fields(Name, cur, add));
R47_COMPONENT(HeroTrainHead, BaseListViewItem, Fields(txt_Name, txt_Lv, image),
              Optional(select, RedPoint));

void HeroTrainHead::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    node()->SetActive(true);
    // The list passes its data untyped, so each element must hold a hero reference; Refresh reads
    // it without a null check.
    hero = data.As<Ref<Hero>>();
    Refresh();
}

void HeroTrainHead::Refresh() {
    image->SetSprite(AC_UI::GetAssetFromUI<Sprite>(hero->staticData()->icon));
    txt_Name->SetText(hero->NameWithColor());
    txt_Lv->SetText(Localized(Texts::HeroLevelPrefix) + std::to_string(hero->dynamicData()->level));
}

}  // namespace r47
