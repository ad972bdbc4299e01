#include "game/heroes/windows/hero_train_head.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/heroes/hero.h"

namespace r47 {
namespace {

constexpr int LevelPrefix = 6660;

}  // namespace

R47_COMPONENT(HeroLvAttribute, Component, Fields(Name, cur, add));
R47_COMPONENT(HeroTrainHead, BaseListViewItem, Fields(txt_Name, txt_Lv, image),
              Optional(select, RedPoint));

void HeroTrainHead::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    node()->SetActive(true);
    hero = data.As<Ref<Hero>>();
    Refresh();
}

void HeroTrainHead::Refresh() {
    image->SetSprite(AC_UI::GetAssetFromUI<Sprite>(hero->staticData()->icon));
    txt_Name->SetText(hero->NameWithColor());
    txt_Lv->SetText(LanguageManager::ToLanguage(LevelPrefix) +
                    std::to_string(hero->dynamicData()->level));
}

}  // namespace r47
