/*
 * Fills two windows with a hero's attributes. ShowHeroDetails looks the id up in the table and
 * then among the owned heroes, and either closes and hands over to another window or fills two
 * groups of rows, the base keys and those others that are not 0. HeroLvAttrsWindow compares two
 * levels: GetLvPropByLv works out the values at each, Rows takes their difference off the current
 * value, and Show puts the result into cells. Both windows return their old rows to the pools
 * before they take new ones.
 */
#include "game/heroes/windows/hero_detail_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/jumps.h"
#include "game/heroes/windows/hero_attribute_views.h"
#include "game/heroes/windows/hero_train_head.h"
#include "texts/city.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/motion.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(HeroDetailWindow, WindowBase,
              Fields(vIcon, vHeroIconBg, vLv, vName, vType, HeroAttriMod1, HeroAttriMod2),
              Methods(OnClose));
R47_COMPONENT(HeroLvAttrsWindow, WindowBase, Fields(mod), Methods(OnClose));

void UIUtils::OpenHeroDetailWindow(int heroId) {
    if (const auto window = UIManager::Instance().OpenWindow<HeroDetailWindow>(PopUp)) {
        window->ShowHeroDetails(heroId, false);
    }
}

// The hero's id is the one text.
R47_JUMP("OpenHeroDetailWindow", [](const JumpArgs& args) {
    // A jump whose first text gives no number opens nothing.
    if (const std::optional<int> hero = args.Int(0)) {
        UIUtils::OpenHeroDetailWindow(*hero);
    }
});

namespace {

using namespace TabtoyLoaderExtension;
using wire::propKey;

}  // namespace

void HeroDetailWindow::ShowHeroDetails(int heroID, bool isBaseHero) {
    const Ref<HeroDefine> row = ToHeroDefine(heroID);
    if (!row) {
        Log::Error("英雄ID不在配置表中");
        FinishWindow();
        return;
    }
    const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
    // With isBaseHero the lookup is skipped, so even an owned hero takes the path to the challenge
    // window, just as when there is no manager.
    const Ref<Hero> hero = isBaseHero || !heroes ? nullptr : heroes->GetHeroById(heroID);
    if (!hero) {
        // A hero that the lord lacks shows as the campaign's challenge hero, in place of this.
        FinishWindow();
        Jumps::Open("ChallengeHeroDetail", {.texts = {std::to_string(heroID)}});
        return;
    }
    vLv->SetText(UIUtils::LevelText(hero->dynamicData()->level));
    vName->SetText(LanguageManager::ToLanguage(row->nameId));
    HeroHead::ShowPortrait(vHeroIconBg, vIcon, heroID);
    vType->SetText(ToHeroLeixingStr(row->leixing));
    // The two pools are made together, so testing the first answers for both.
    if (!_pool1) {
        _pool1.emplace(HeroAttriMod1->node(), HeroAttriMod1->node()->Parent(), 0);
        _pool2.emplace(HeroAttriMod2->node(), HeroAttriMod2->node()->Parent(), 0);
    }
    for (const Handle<EquipAttrNameAndNum>& row : shown1_) {
        _pool1->RecycleItem(row);
    }
    for (const Handle<EquipAttrNameAndNum>& row : shown2_) {
        _pool2->RecycleItem(row);
    }
    shown1_.Clear();
    shown2_.Clear();
    for (const propKey key : HeroBaseAttributHaveHeroView::GetBaseKeys()) {
        const Handle<EquipAttrNameAndNum> row = _pool1->GetItem();
        // Reused rows may stand in any order, so each is moved to the end to follow the order of
        // the keys.
        row->node()->SetAsLastSibling();
        row->ShowStr(UIUtils::PropertyName(static_cast<int>(key)),
                     std::to_string(hero->GetCurrAttrVal(key)));
        shown1_.Add(row);
    }
    for (const propKey key : HeroBaseAttributHaveHeroView::GetOtherKeys()) {
        if (const int value = hero->GetCurrAttrVal(key); value != 0) {
            const Handle<EquipAttrNameAndNum> row = _pool2->GetItem();
            row->node()->SetAsLastSibling();
            row->ShowStr(UIUtils::PropertyName(static_cast<int>(key)), std::to_string(value));
            shown2_.Add(row);
        }
    }
    _pool1->ClearTmpRecycledItem();
    _pool2->ClearTmpRecycledItem();
}

// --- the level attributes --------------------------------------------------------------------

void HeroLvAttrsWindow::DoEnable() { UIUtils::OutBounce(mainRoot); }

Dict<int, float> HeroLvAttrsWindow::GetLvPropByLv(int lv, Hero& hero) {
    const Ref<HeroDefine>& row = hero.staticData();
    const List<ParseExcelStringTool::Paras> props =
        ParseExcelStringTool::ParseItemStrToListParas(row->props, "Hero.props");
    const Dict<int, float> growth =
        ParseExcelStringTool::ParseAttrToNewDic<int>(row->propsUp, "Hero.propsUp");
    Dict<int, float> values;
    for (const ParseExcelStringTool::Paras& pair : props) {
        // Keys outside 1 to 5 are dropped here, and so never reach Rows or the window.
        if (pair.key < 1 || pair.key > 5) {
            continue;
        }
        // The base value belongs to level 1, and each level above it adds the growth once: base
        // 100 with growth 2.5 gives 100 + 2.5 * 4, or 110, at level 5. A key without growth keeps
        // its base at each level.
        values.Set(pair.key, growth.ContainsKey(pair.key)
                                 ? growth.GetOr(pair.key) * static_cast<float>(lv - 1) + pair.val
                                 : pair.val);
    }
    return values;
}

// The hero must already stand at thisLv, because the gain since startLv is taken off his current
// value to get back to the earlier one.
List<HeroLvAttrsWindow::Row> HeroLvAttrsWindow::Rows(Hero& hero, int thisLv, int startLv) {
    const Dict<int, float> start = GetLvPropByLv(startLv, hero);
    const Dict<int, float> now = GetLvPropByLv(thisLv, hero);
    List<Row> rows;
    for (const auto& [key, value] : now) {
        const int current = hero.GetCurrAttrVal(static_cast<propKey>(key));
        // Only the difference between the two levels is removed, so whatever else is in the
        // current value stays in the earlier one as well. With 150 now, and level values of 110
        // and 105, the result is 150 - 5, or 145. It is rounded because growth can have a
        // fraction.
        const float before =
            std::nearbyint(static_cast<float>(current) - (value - start.GetOr(key, 0)));
        const Ref<PropertyDefine> property = ToPropertyDefine(key);
        // A missing property row is logged but does not drop the line, which then bears the key's
        // number as its name.
        if (!property) {
            Log::Error("HeroLv表中的属性配置错误:英雄:{0} , 属性:{1}", hero.Id(), key);
        }
        // Despite its name, add holds the value at the earlier level and not the gain.
        rows.Add(
            {.key = key,
             .name = property ? LanguageManager::ToLanguage(property->nameId) : std::to_string(key),
             .cur = std::to_string(current),
             .add = ToString(before)});
    }
    return rows;
}

void HeroLvAttrsWindow::Show(const Ref<Hero>& hero, int thisLv, int startLv) {
    if (!pool) {
        pool.emplace(mod->node(), mod->node()->Parent(), 0);
    }
    for (const Handle<HeroLvAttribute>& cell : shown_) {
        pool->RecycleItem(cell);
    }
    shown_.Clear();
    // With no hero the window ends up empty, since the cells of the last call have been returned
    // by now.
    if (hero) {
        for (const Row& row : Rows(*hero, thisLv, startLv)) {
            const Handle<HeroLvAttribute> cell = pool->GetItem();
            cell->node()->SetAsLastSibling();
            cell->Name->SetText(row.name);
            cell->cur->SetText(row.cur);
            cell->add->SetText(row.add);
            shown_.Add(cell);
        }
    }
    pool->ClearTmpRecycledItem();
}

}  // namespace r47
