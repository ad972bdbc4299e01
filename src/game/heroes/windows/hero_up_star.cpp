/*
 * Shows a hero beside himself at the next star, with the items the step costs, and sends the
 * star-up request. The table row for a hero and a star supplies both the cost and the attributes
 * granted, and the gains are the difference between two neighbouring rows. Reresh fills the cost
 * cells, whose flags UpStar then reads. The success panel gets the old hero before the request and
 * the new one after a good reply, and then the view redraws itself or hides at the top star.
 */
#include "game/heroes/windows/hero_up_star.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_cells.h"
#include "game/heroes/windows/hero_star_view.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "texts/heroes.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

Ref<HeroUpDefine> StarRow(int heroId, int star) {
    return TabtoyLoader::Config().HeroUp.Find(
        [&](const Ref<HeroUpDefine>& row) { return row->id == heroId && row->star == star; });
}

Dict<int, float> Granted(const Ref<HeroUpDefine>& row) {
    Dict<int, float> granted;
    // A star without a row grants nothing, so StarGains can compare the two sides without testing
    // for a missing row.
    if (row) {
        for (const ParseExcelStringTool::Paras& pair :
             ParseExcelStringTool::ParseAttrStrToListParas(row->addAttr)) {
            granted.Set(pair.key, pair.val);
        }
    }
    return granted;
}

}  // namespace

R47_COMPONENT(HeroUpStarHead, Component, Fields(bg, icon, heroName, stars), Optional(level));
R47_COMPONENT(HeroUpStar, Component,
              Fields(buyItemButtons, heroUpStarHead, nextHeroUpStarHead, uIItems),
              Optional(heroUpStarSuccess), Methods(UpStar, Close, BuyItem));

void HeroUpStarHead::Show(const Ref<Hero>& shown, int star) {
    hero = shown;
    HeroHead::Show(bg, icon, *shown);
    if (level) {
        level->SetText(std::to_string(shown->dynamicData()->level));
    }
    // A star of 0 stands for the hero's own, so 0 cannot be used to draw a head without stars.
    const int marks = star == 0 ? shown->dynamicData()->star : star;
    const Ref<HeroDefine>& row = shown->staticData();
    heroName->SetText(ColorUtils::withColor(LanguageManager::ToLanguage(row->nameId), row->grade));
    for (int i = 0; i < stars.Count(); ++i) {
        // With five marks and a hero of three stars, marks 0 to 2 are lit and the last two are
        // switched off.
        stars[i]->SetActive(i < marks);
    }
}

void HeroUpStar::Show(const Ref<Hero>& sourHero) {
    node()->SetActive(!sourHero->isMaxStar());
    if (sourHero->isMaxStar()) {
        return;
    }
    hero_ = sourHero;
    Reresh();
}

void HeroUpStar::Reresh() {
    const int star = hero_->dynamicData()->star;
    heroUpStarHead->Show(hero_, 0);
    nextHeroUpStarHead->Show(hero_, star + 1);
    // The cost of leaving a star stands in that star's own row, so the present star is looked up
    // and not the next.
    const Ref<HeroUpDefine> row = StarRow(hero_->Id(), star);
    if (!row) {
        return;
    }
    const List<ParseExcelStringTool::Paras> costs =
        ParseExcelStringTool::ParseItemStrToListParas(row->consume);
    // An id of 0 records that the cost is absent, which BuyItem tests for.
    item0Id_ = costs.HasIndex(0) ? costs[0].key : 0;
    item1Id_ = costs.HasIndex(1) ? costs[1].key : 0;
    for (int i = 0; i < uIItems.Count(); ++i) {
        const bool shown = costs.HasIndex(i);
        uIItems[i]->node()->SetActive(shown);
        if (shown) {
            uIItems[i]->SetData(costs[i].key, ToInt(costs[i].val));
        }
        if (i < buyItemButtons.Count()) {
            // The shown test comes first, since a hidden cell was not filled this time and its
            // flag may belong to an earlier cost.
            buyItemButtons[i]->SetActive(shown && !uIItems[i]->enaugh);
        }
    }
}

List<IntPair> HeroUpStar::StarGains(int heroId, int star) {
    const Dict<int, float> now = Granted(StarRow(heroId, star));
    const Dict<int, float> next = Granted(StarRow(heroId, star + 1));
    List<IntPair> gains;
    // Attributes of the present star give the difference: 100 now and 130 at the next star make a
    // gain of 30.
    for (const auto& [key, value] : now) {
        gains.Add({key, ToInt(next.GetOr(key) - value)});
    }
    // Attributes that first appear at the next star were missed by the loop above and count in
    // full.
    for (const auto& [key, value] : next) {
        if (!now.ContainsKey(key)) {
            gains.Add({key, ToInt(value)});
        }
    }
    return gains;
}

void HeroUpStar::UpStar() {
    for (const Handle<UIItem>& cost : uIItems) {
        // Hidden cells are passed over because their flag says nothing about the present cost.
        if (cost->node()->ActiveSelf() && !cost->enaugh) {
            UIUtils::SimpleTips(Localized(Texts::StarItemsShort));
            return;
        }
    }
    // This has to come before the request, while hero_ still has the star from which the gains are
    // counted.
    if (heroUpStarSuccess) {
        // A copy, for the pushes that follow replace the hero's record.
        heroUpStarSuccess->SetOldHero(New<Hero>(hero_->dynamicData()),
                                      StarGains(hero_->Id(), hero_->dynamicData()->star));
    }
    Request();
}

Task<> HeroUpStar::Request() {
    const int heroId = hero_->dynamicData()->heroId;
    if (!co_await HeroTrainManager::UpStar(heroId)) {
        co_return;
    }
    hero_ = Manager<HeroTrainManager>().GetHeroById(heroId);
    if (heroUpStarSuccess) {
        heroUpStarSuccess->Show(hero_);
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::wujiang_shengxing);
    // At the top there is no next star to preview, so the view hides instead of drawing one.
    if (hero_->isMaxStar()) {
        node()->SetActive(false);
    } else {
        Reresh();
    }
}

void HeroUpStar::Close() { node()->SetActive(false); }

void HeroUpStar::BuyItem(int btnIndex) {
    if (item0Id_ == 0 || item1Id_ == 0) {
        UIUtils::SimpleTips(Localized(Texts::StarCostUnknown));
        return;
    }
    // Button 0 opens the first cost item and any other index the second.
    UIUtils::OpenItemDetailWindow(btnIndex == 0 ? item0Id_ : item1Id_, false);
}

}  // namespace r47
