/*
 * Fills three kinds of hero cell: a plain one from a hero id and level, one from an owned hero or
 * a config row, and one with a row of stars. Portraits and frames come from HeroHead, while names
 * and levels are set here. In HeroShow, SetHero passes through SetHeroDefine, and SetNull draws
 * the empty cell for both. In HeroShowWithStar both Show overloads end in SetStar, which relies on
 * Awake having saved the stars' original sprites.
 */
#include "game/common/heroes/hero_show.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/utils/icons.h"
#include "ui/utils/widget_chores.h"

namespace r47 {

// The code below tests vLevel and vName before use because they are optional; the members under
// Fields are used without a test.
R47_COMPONENT(HeroShow, Component, Fields(vHeadIcon, vSelectedBG, vRecommend),
              Optional(HeroHeadBgIcon, vLevel, vName));
R47_COMPONENT(HeroShowView, Component, Fields(Bg, Head, Name, Lv));
R47_COMPONENT(HeroShowWithStar, Component, Fields(BgImg, HeroImg, LvTxt, nameTxt, Stars, SelectImg),
              Optional(Img_god, StarBg, starObj));

namespace {

constexpr float StarEffectScale = 0.56F;

}  // namespace

void HeroShowView::SetHero(int heroId, int heroLv) {
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(heroId);
    if (!row) {
        // An unknown id is logged, and the cell keeps what it showed before.
        Log::Error("配置 找不到该英雄:ID={0}", heroId);
        return;
    }
    HeroHead::ShowPortrait(Bg, Head, heroId);
    Lv->SetText(Localized(Texts::ItemLevel, heroLv));
    Name->SetText(ColorUtils::withColor(LanguageManager::ToLanguage(row->nameId), row->grade));
}

void HeroShowView::SetGray(bool isGray) {
    const float saturation = isGray ? 0.0F : 1.0F;
    UISpecialEffectExtension::SetSaturation(Head, saturation);
    UISpecialEffectExtension::SetSaturation(Bg, saturation);
}

void HeroShow::SetHero(const Ref<r47::Hero>& hero) {
    // Stored before the null test, so an emptied cell also lets go of its former hero.
    Hero = hero;
    if (!hero) {
        SetNull();
        return;
    }
    const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
    // A hero without a server record is shown at level 1.
    SetHeroDefine(hero->staticData(), record ? record->level : 1);
}

// Draws the row without touching the stored Hero, so after a direct call that member still holds
// whatever SetHero last put there.
void HeroShow::SetHeroDefine(const Ref<HeroDefine>& define, int level) {
    if (!define) {
        SetNull();
        return;
    }
    if (vName) {
        vName->SetText(
            ColorUtils::withColor(LanguageManager::ToLanguage(define->nameId), define->grade));
    }
    HeroHead::ShowPortrait(HeroHeadBgIcon, vHeadIcon, define->id);
    if (vLevel) {
        vLevel->SetText(Localized(Texts::HeroLevelLine, level));
    }
}

void HeroShow::SetNull() {
    if (vName) {
        vName->SetText("");
    }
    vHeadIcon->SetSprite(AC_UI::GetAsset<Sprite>(AC_UI::Items::TY016_IconBg03));
    if (vLevel) {
        vLevel->SetText(" ");
    }
}

void HeroShow::ShowSelectBG(bool show) { vSelectedBG->SetActive(show); }

void HeroShow::ShowRecommend(bool show) { vRecommend->SetActive(show); }

// Saves each star's own sprite before SetStar can replace it with the awakened one; without this a
// reused cell could not return to ordinary stars.
void HeroShowWithStar::Awake() {
    for (const Handle<Image>& star : Stars) {
        ownSprites_.Add(star->sprite());
    }
}

void HeroShowWithStar::Show(r47::Hero& hero, bool isSelected) {
    const Ref<HeroDefine>& row = hero.staticData();
    const Ref<wire::HeroInfoOne>& record = hero.dynamicData();
    HeroHead::Show(BgImg, HeroImg, hero);
    SetName(row ? LanguageManager::ToLanguage(row->nameId) : "");
    SetLevel(Localized(Texts::HeroStarLevelPrefix) + std::to_string(record ? record->level : 0));
    // Awakened stars replace the ordinary count instead of adding to it: a hero with star 5 and
    // godStar 2 shows two awakened stars. Without a record he shows none.
    if (record && record->godStar >= 1) {
        SetStar(record->godStar, true);
    } else {
        SetStar(record ? record->star : 0, false);
    }
    SelectImg->SetActive(isSelected);
}

// Draws a config row, which must not be null, with no level and no selection mark. The name label
// is left alone, so a caller that wants a name sets it through SetName.
void HeroShowWithStar::Show(const Ref<HeroDefine>& hero, int starNum, bool god) {
    SetBgImg(god ? HeroHead::AwakenedGrade : hero->grade);
    SetHead(hero->headIcon);
    SetLevel("");
    SetStar(starNum, god);
    SelectImg->SetActive(false);
}

void HeroShowWithStar::SetStar(int num, bool god) {
    // Goes through every star, not just the first num, because a cell can be reused with fewer
    // stars or switch between awakened and ordinary.
    for (int i = 0; i < Stars.Count(); ++i) {
        const Handle<Image>& star = Stars[i];
        if (god) {
            star->SetSprite(AC_UI::GetAsset<Sprite>(AC_UI::Items::TY020_Star02));
        } else if (ownSprites_.HasIndex(i)) {
            star->SetSprite(ownSprites_[i]);
        }
        const Handle<Node> shown =
            god ? UIUtils::ShowAwakenEff(star, true) : UIUtils::ShowHeroStarEff(star, true);
        // Turns off the other kind's effect, which may remain from an earlier showing of the same
        // cell.
        if (god) {
            UIUtils::ShowHeroStarEff(star, false);
        } else {
            UIUtils::ShowAwakenEff(star, false);
        }
        if (shown) {
            shown->SetLocalScale(StarEffectScale);
        }
        // With five stars and num 3, positions 0 to 2 show and 3 and 4 hide. A num above the
        // number of stars shows them all.
        star->SetActive(i < num);
    }
    if (Img_god) {
        Img_god->SetActive(god);
    }
    if (StarBg) {
        StarBg->SetActive(num > 0);
    }
}

void HeroShowWithStar::SetBgImg(int grade) { BgImg->SetSprite(HeroHead::Frame(grade)); }

void HeroShowWithStar::SetHead(const std::string& name) {
    HeroImg->SetSprite(HeroHead::Head(name));
}

void HeroShowWithStar::SetName(const std::string& name) { nameTxt->SetText(name); }

void HeroShowWithStar::SetLevel(const std::string& level) { LvTxt->SetText(level); }

}  // namespace r47
