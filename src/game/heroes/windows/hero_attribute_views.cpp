/*
 * Shows an owned hero's attributes and animates his level and experience when they change. Show
 * draws everything from the hero's record and table row, and compares level and bar with what it
 * last drew to choose between setting them at once and starting an animation. Update then moves
 * the bar, the level and the count each frame until the time is up. The buttons act on the hero
 * that Show kept, and Reset forgets him.
 */
#include "game/heroes/windows/hero_attribute_views.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/widgets/slider.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_loyal_panel.h"
#include "game/heroes/windows/hero_up_grade_level.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"
#include "ui/utils/widget_chores.h"

namespace r47 {

R47_COMPONENT(HeroBaseAttributHaveHeroView, Component,
              Fields(heroName, heroTypeIcon, heroDistanceTypeText, starParent, stars, stargodParent,
                     stargods, heroLevel, expSlider, heroExp, loyatySlider, loyatyText, baseAttrs,
                     otherAttrs, vSolder1, vSolder2, vSolder3, vSolder4, vSolder5),
              Optional(lvUpRedPoint, win, HeroLoyalPanel, expAnimationCurve, expAnimationTime),
              Methods(OnLvUpBtnClick, OnloyatyAddButtonClick));

namespace {

using namespace TabtoyLoaderExtension;
using wire::propKey;

// The stars' glitter drawn small enough to stay off the name above them.
constexpr float StarGlowScale = 0.5F;

// The label of a row's place among its texts.
Handle<Label> RowText(const Handle<Node>& row, int index) {
    // The index counts the labels found under the row, so the order of labels in the scene decides
    // which is name, value or growth. A row with too few labels skips that text.
    const List<Handle<Label>> texts = row->GetComponentsInChildren<Label>();
    return texts.HasIndex(index) ? texts[index] : nullptr;
}

void SetRowText(const Handle<Node>& row, int index, const std::string& text) {
    if (const Handle<Label> label = RowText(row, index)) {
        label->SetText(text);
    }
}

std::string PropertyName(propKey key) {
    const Ref<PropertyDefine> row = ToPropertyDefine(key);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

int AttrOf(const Hero& hero, propKey key) { return hero.GetCurrAttrVal(key); }

}  // namespace

List<propKey> HeroBaseAttributHaveHeroView::GetBaseKeys() {
    // Rows are paired with these keys by position, so a change of order here moves the values to
    // other rows.
    return {propKey::Strength, propKey::Intellect, propKey::Physical, propKey::Endurance,
            propKey::Leader};
}

List<propKey> HeroBaseAttributHaveHeroView::GetOtherKeys() {
    return {propKey::Attack,          propKey::MagicAttack, propKey::Defense,
            propKey::MagicResistance, propKey::Crit,        propKey::Critical,
            propKey::CriticalBreak,   propKey::Block,       propKey::AttackSpeed,
            propKey::Troops};
}

void HeroBaseAttributHaveHeroView::Show(const Ref<Hero>& hero) {
    if (!hero || !hero->dynamicData()) {
        return;
    }
    const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
    const Ref<HeroDefine>& define = hero->staticData();
    // Another hero ends the running animation, or Update would go on writing the last hero's level
    // and count over the new ones.
    if (hero->Id() != _oldHeroId) {
        _expAnimation = false;
    }
    // Kept before the growth rows are filled, because GetGodPropPre reads the hero from here.
    _hero = hero;
    HeroHead::ShowType(heroTypeIcon, heroDistanceTypeText, define);
    if (lvUpRedPoint) {
        lvUpRedPoint->SetActive(hero->CanExpUp());
    }
    heroName->SetText(hero->NameWithColor());

    // One of the two star rows is shown: the ordinary stars until the first god star, then only
    // the god stars.
    if (record->godStar < 1) {
        stargodParent->SetActive(false);
        starParent->SetActive(true);
        for (int i = 0; i < stars.Count(); ++i) {
            const bool lit = i < record->star;
            stars[i]->SetActive(lit);
            if (const Handle<Node> glow = UIUtils::ShowHeroStarEff(stars[i], lit)) {
                glow->SetLocalScale(StarGlowScale);
            }
        }
    } else {
        starParent->SetActive(false);
        stargodParent->SetActive(true);
        for (int i = 0; i < stargods.Count(); ++i) {
            const bool lit = i < record->godStar;
            // A lit star gets back its own sprite that Awake saved, since a star drawn unlit has
            // had it replaced.
            stargods[i]->SetSprite(lit && litGods_.HasIndex(i)
                                       ? litGods_[i]
                                       : AC_UI::GetAsset<Sprite>(AC_UI::Items::TY021_Star02));
            UIUtils::ShowAwakenEff(stargods[i], lit);
        }
    }

    const int level = record->level;
    _endExpNum = AttrOf(*hero, propKey::CurrExp);
    const int next = AttrOf(*hero, propKey::NextExp);
    _expMax = next;
    // A next level that needs 0 gives an empty bar instead of a division by zero; 30 of 120 gives
    // 0.25.
    const float fraction =
        next != 0 ? static_cast<float>(_endExpNum) / static_cast<float>(next) : 0.0F;
    // A hero not drawn last time is set at once, for the old numbers belong to someone else. So is
    // a refresh that changes nothing; the exact float comparison works because the same two counts
    // give the same quotient.
    if (hero->Id() != _oldHeroId || (fraction == _oldExpVal && level == _oldLevel)) {
        expSlider->SetValue(fraction);
        heroLevel->SetText(std::to_string(level));
        heroExp->SetText(Format("{0}/{1}", _endExpNum, next));
    } else {
        ShowExpAnimation(_oldLevel, level, _oldExpVal, fraction, _oldExpNum, _endExpNum);
    }
    // Stored only after the comparison and the animation call, which both need the previous
    // values.
    _oldExpVal = fraction;
    _oldExpNum = _endExpNum;
    _oldLevel = level;
    _oldHeroId = hero->Id();

    const int loyalty = AttrOf(*hero, propKey::Loyalty);
    const int maxLoyal = Hero::MaxLoyal();
    loyatyText->SetText(Format("{0}/{1}", loyalty, maxLoyal));
    loyatySlider->SetValue(
        maxLoyal != 0 ? static_cast<float>(loyalty) / static_cast<float>(maxLoyal) : 0.0F);

    // Without a table row the part above is still drawn, but the growth and the aptitudes are left
    // as they were.
    if (!define) {
        return;
    }
    const Dict<propKey, float> growth = ParseExcelStringTool::ParseAttrToNewDic<propKey>(
        define->propsUp, Localized(Texts::HeroGrowthMalformed, define->id));
    const List<propKey> baseKeys = GetBaseKeys();
    // The shorter of the two lists ends the loop, so spare rows keep their text and spare keys are
    // not shown.
    for (int i = 0; i < baseAttrs.Count() && i < baseKeys.Count(); ++i) {
        const propKey key = baseKeys[i];
        float up = growth.GetOr(key);
        // A god star raises the growth shown: growth 2.5 with a factor of 1.2 reads "(+3)". The
        // value beside it is the current attribute and is not scaled here.
        if (record->godStar >= 1) {
            up *= GetGodPropPre(static_cast<int>(key));
        }
        SetRowText(baseAttrs[i], 0, PropertyName(key) + ":");
        SetRowText(baseAttrs[i], 1, std::to_string(AttrOf(*hero, key)));
        SetRowText(baseAttrs[i], 2, "(+" + Format("{0:G7}", up) + ")");
    }
    const List<propKey> otherKeys = GetOtherKeys();
    for (int i = 0; i < otherAttrs.Count() && i < otherKeys.Count(); ++i) {
        SetRowText(otherAttrs[i], 0, PropertyName(otherKeys[i]) + ":");
        SetRowText(otherAttrs[i], 1, std::to_string(AttrOf(*hero, otherKeys[i])));
    }
    // The numbered labels start with dao and then qiang, so their numbers do not follow the order
    // of the other panel's fields.
    vSolder1->SetText(define->dao);
    vSolder2->SetText(define->qiang);
    vSolder3->SetText(define->gong);
    vSolder4->SetText(define->qibing);
    vSolder5->SetText(define->qixie);
}

void HeroBaseAttributHaveHeroView::Awake() {
    // The sprites set in the scene are the lit ones, and must be read before Show replaces any of
    // them.
    for (const Handle<Image>& star : stargods) {
        litGods_.Add(star->sprite());
    }
}

void HeroBaseAttributHaveHeroView::Reset() {
    _hero = nullptr;
    // With the id cleared, the next Show sets the bar directly even for the same hero, rather than
    // animating from old numbers.
    _oldHeroId = 0;
}

float HeroBaseAttributHaveHeroView::GetGodPropPre(int key) const {
    if (!_hero || !_hero->dynamicData()) {
        return 1;
    }
    const int heroId = _hero->Id();
    const int god = _hero->dynamicData()->godStar;
    // Only the row of the current god star counts; rows of lower stars are not added up.
    const Ref<HeroStarGodDefine> row = TabtoyLoader::Config().HeroStarGod.Find(
        [&](const Ref<HeroStarGodDefine>& r) { return r->heroId == heroId && r->star == god; });
    if (!row) {
        return 1;
    }
    for (const IntPair pair : ParseExcelStringTool::GetIntVec2(row->propPre)) {
        if (pair.x == key) {
            // The table holds a percentage to add, so 15 becomes a factor of 1.15. The first pair
            // with the key wins.
            return static_cast<float>(pair.y) / 100.0F + 1.0F;
        }
    }
    return 1;
}

void HeroBaseAttributHaveHeroView::ShowExpAnimation(int startLv, int endLv, float startExp,
                                                    float endExp, int startExpNum, int endExpNum) {
    // A running animation keeps where it began, and takes the new end: level, fraction and count.
    if (!_expAnimation) {
        _startLv = startLv;
        _startExp = startExp;
    }
    _endLv = endLv;
    _endExp = endExp;
    _startExpNum = startExpNum;
    _endExpNum = endExpNum;
    // The clock restarts on every call, so a gain during a run gets the full time again.
    _startTime = Time::Now();
    _expAnimation = true;
    ShowLvUpEffct();
}

void HeroBaseAttributHaveHeroView::ShowLvUpEffct() {
    if (win && win->lvUpEffct) {
        // Switching it off first makes an effect that is still active start again. It plays for
        // each animated change, even one within the same level.
        win->lvUpEffct->SetActive(false);
        win->lvUpEffct->SetActive(true);
    }
}

void HeroBaseAttributHaveHeroView::Update() { UpdateExpAnimation(); }

void HeroBaseAttributHaveHeroView::UpdateExpAnimation() {
    if (!_expAnimation) {
        return;
    }
    // A time of zero or less finishes on the first frame instead of dividing by it.
    float t = expAnimationTime > 0 ? static_cast<float>(Time::Now() - _startTime) / expAnimationTime
                                   : 1.0F;
    if (t >= 1) {
        t = 1;
        // Cleared before the drawing below, so this frame still draws the end position and is the
        // last.
        _expAnimation = false;
    }
    const float a = expAnimationCurve.Evaluate(t);
    // Level and fraction are joined into one number, so the bar wraps by itself at each level.
    // From level 3 at 0.5 to level 5 at 0.25 runs 3.5 to 5.25; halfway, 4.375 shows level 4 and a
    // bar at 0.375.
    const float from = static_cast<float>(_startLv) + _startExp;
    const float to = static_cast<float>(_endLv) + _endExp;
    const float position = from + (to - from) * a;
    const int level = static_cast<int>(position);
    expSlider->SetValue(position - static_cast<float>(level));
    heroLevel->SetText(std::to_string(level));
    const int shown = static_cast<int>(a * static_cast<float>(_endExpNum - _startExpNum) +
                                       static_cast<float>(_startExpNum));
    heroExp->SetText(Format("{0}/{1}", shown, _expMax));
}

void HeroBaseAttributHaveHeroView::OnLvUpBtnClick() {
    if (!_hero) {
        return;
    }
    // While the bar runs, the level shown is not yet the hero's real one, so the click gets a tip
    // instead.
    if (_expAnimation) {
        UIUtils::SimpleTips(Localized(Texts::HeroStillLevelling));
    } else {
        HeroUpGradeLevel::OfferTo(_hero);
    }
}

void HeroBaseAttributHaveHeroView::OnloyatyAddButtonClick() {
    if (!_hero) {
        return;
    }
    if (HeroTrainManager::CanHeroGrow(*_hero)) {
        if (HeroLoyalPanel) {
            HeroLoyalPanel->Show(_hero);
        }
    } else {
        UIUtils::SimpleTips(Localized(Texts::HeroBusyForLoyalty));
    }
}

}  // namespace r47
