/*
 * Draws a hero's attributes from his table row and, if he is owned, from his live record. Show
 * fills the tab and stores both references, so that Refresh can repeat it when items change. For a
 * hero in the Waididef state it also sets up a countdown, which Update feeds through UpdateTime
 * and whose callback rewrites the state line. The button handlers pass the stored hero, or just an
 * id, on to other windows and helpers.
 */
#include "game/heroes/windows/hero_base_attribut_view.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/items/item_manager.h"
#include "game/heroes/hero2_skill_view.h"
#include "game/heroes/windows/dimension_props_panel.h"
#include "game/heroes/windows/hero_loyal_panel.h"
#include "game/heroes/windows/hero_rebirth_window.h"
#include "game/heroes/windows/hero_state_actions.h"
#include "game/heroes/windows/hero_up_grade_level.h"
#include "net/server_time.h"
#include "texts/city.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroBaseAttributView, Component,
              Fields(NameTxt, heroTypeIcon, heroDistanceTypeText, vSolder1, vSolder2, vSolder3,
                     vSolder4, vSolder5, dimensionPropsPanel, Skill, LoyalTxt, LoyalSlider),
              Optional(Stars, LvTxt, LvSlider, LvSliderTxt, StateText, LvRedPoint, HaveHeroShowObjs,
                       NotHaveHeroShowObjs, Hero2WindowObjBindStates, HeroStateAndStateNameProfile,
                       HeroLoyalPanel, baseAttrMod, fightAttrMod),
              Methods(OnloyatyAddButtonClick, OnLvUpBtnClick, OnMoreBtnClick,
                      OnHeroRansomButtonClicked, OnAttakButtonClicked, OnHeroRebirthClicked,
                      OnHeroSaveClicked));

namespace {

using wire::propKey;

// Lets Show write to labels that the component lists as optional, such as StateText and LvTxt,
// without testing each one.
void SetText(const Handle<Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// A whole of 0 gives an empty slider in place of a division by zero. This happens for loyalty when
// its property row is missing and the maximum falls back to 0.
float Fraction(float part, float whole) { return whole != 0 ? part / whole : 0; }

}  // namespace

void HeroBaseAttributView::OnEnable() {
    // Without an item manager the tab still works, but it is not redrawn when items change.
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &HeroBaseAttributView::OnItemChange);
    }
}

void HeroBaseAttributView::Update() { UpdateTime(); }

void HeroBaseAttributView::OnItemChange() { Refresh(); }

void HeroBaseAttributView::Refresh() {
    // Before the first Show there is no table row and so nothing to repeat. The hero is not
    // tested, because Show accepts null for one who is not owned.
    if (_heroDef) {
        Show(_hero, _heroDef);
    }
}

const List<HeroStateAndStateName>& HeroBaseAttributView::HeroStateAndStateNames() const {
    // Static because a reference to it is returned; a local list would be gone by the time the
    // caller read it.
    static const List<HeroStateAndStateName> none;
    return HeroStateAndStateNameProfile ? HeroStateAndStateNameProfile->HeroStateAndObjects : none;
}

void HeroBaseAttributView::Show(const Ref<Hero>& hero, const Ref<HeroDefine>& heroDef) {
    _hero = hero;
    _heroDef = heroDef;
    HeroHead::ShowType(heroTypeIcon, heroDistanceTypeText, heroDef);
    for (const Handle<Node>& part : HaveHeroShowObjs) {
        part->SetActive(hero != nullptr);
    }
    for (const Handle<Node>& part : NotHaveHeroShowObjs) {
        part->SetActive(hero == nullptr);
    }
    AdapterUiObjects(hero);
    NameTxt->SetText(
        ColorUtils::withColor(LanguageManager::ToLanguage(heroDef->nameId), heroDef->grade));
    vSolder1->SetText(heroDef->dao);
    vSolder2->SetText(heroDef->qiang);
    vSolder3->SetText(heroDef->gong);
    vSolder4->SetText(heroDef->qibing);
    vSolder5->SetText(heroDef->qixie);
    // The stars are put out here because only an owned hero lights them again further down: with 3
    // stars in his record, 0 to 2 come back on.
    for (const Handle<Node>& star : Stars) {
        star->SetActive(false);
    }
    const Ref<PropertyDefine> loyalRow = TabtoyLoaderExtension::ToPropertyDefine(propKey::Loyalty);
    const int loyalMax = loyalRow ? loyalRow->heroMax : 0;
    // Cleared on each Show, so that a countdown left from the previous hero stops driving the
    // label. It is set again below if this hero's state is timed.
    isTimeShow = false;
    int loyalty = 0;
    if (hero) {
        dimensionPropsPanel->Show(*hero);
        loyalty = hero->GetCurrAttrVal(propKey::Loyalty);
        const Ref<wire::HeroInfoOne>& record = hero->dynamicData();
        // The entry is null when the profile has nothing for this state, and the text colour then
        // falls back to white.
        const HeroStateAndStateName* entry =
            HeroStateActions::FindState(HeroStateAndStateNames(), *hero);
        // Kept in a field because the countdown callback needs the plain line again each time it
        // runs, either to put the time after it or to show it bare.
        stateLine_ = Localized(Texts::Bracketed, HeroStateActions::StateName(*hero, entry));
        SetText(StateText, stateLine_);
        if (record->state == wire::HeroState::Waididef) {
            isTimeShow = true;
            // Show runs again at each refresh, so the old callback is removed first; otherwise
            // they would pile up and each change would write the label several times.
            _waidiTineCountDown.OnValueChanged.Clear();
            _waidiTineCountDown.OnValueChanged.Add(this, [this](int, int seconds) {
                SetText(StateText, seconds >= 0 ? stateLine_ + "  " +
                                                      UIUtils::ToTimespanFormatStr(seconds, false)
                                                : stateLine_);
            });
        }
        // Comes after the callback is in place, so that a changed value reaches the label now and
        // not at the next Update. It returns at once when the state is not timed.
        UpdateTime();
        if (StateText) {
            StateText->SetColor(entry ? entry->Color : Colors::White);
        }
        SetText(LvTxt, std::to_string(record->level));
        const int exp = hero->GetCurrAttrVal(propKey::CurrExp);
        const int next = hero->GetCurrAttrVal(propKey::NextExp);
        SetText(LvSliderTxt, Format("{0}/{1}", exp, next));
        if (LvSlider) {
            LvSlider->SetValue(Fraction(static_cast<float>(exp), static_cast<float>(next)));
        }
        for (int i = 0; i < Stars.Count(); ++i) {
            Stars[i]->SetActive(i < record->star);
        }
        if (LvRedPoint) {
            LvRedPoint->SetActive(hero->CanExpUp());
        }
    } else {
        // There is no live record to read here, so the chart and the loyalty come from the table
        // row's base values.
        dimensionPropsPanel->Show(heroDef);
        loyalty = HeroTrainManager::GetBaseAttrVal(heroDef, propKey::Loyalty);
        Skill->ShowMainSkill(heroDef, 1);
    }
    LoyalTxt->SetText(Format("{0}/{1}", loyalty, loyalMax));
    LoyalSlider->SetValue(Fraction(static_cast<float>(loyalty), static_cast<float>(loyalMax)));
}

void HeroBaseAttributView::UpdateTime() {
    if (!isTimeShow || !_hero) {
        return;
    }
    const std::int64_t left = _hero->dynamicData()->stateTimeEnd - UIUtils::ClientTimeMillisecond();
    // The time left is in milliseconds, and integer division drops the fraction toward zero. So
    // -500 still gives 0 and goes to SecondsToShow, while from -1000 on the value is -1, which the
    // callback takes as the sign to show the state without a time.
    _waidiTineCountDown.SetValue(left / 1000 < 0 ? -1 : UIUtils::SecondsToShow(left));
}

void HeroBaseAttributView::AdapterUiObjects(const Ref<Hero>& hero) {
    for (const Hero2WindowObjBindState& entry : Hero2WindowObjBindStates) {
        // An entry that lists no states stays hidden, and without an owned hero they all do.
        entry.Obj->SetActive(hero && !entry.ShowState.IsEmpty() &&
                             entry.ShowState.Contains(hero->dynamicData()->state));
    }
}

void HeroBaseAttributView::ShowBaseAttri(const Ref<Hero>& /*h*/) {
    if (!baseAttrMod) {
        return;
    }
    if (!baseAttrPool) {
        baseAttrPool.emplace(baseAttrMod->node(), baseAttrMod->node()->Parent(), 0);
    }
    baseAttrPool->ClearTmpRecycledItem();
}

void HeroBaseAttributView::SHowFightAtti(const Ref<Hero>& /*h*/) {
    if (!fightAttrMod) {
        return;
    }
    if (!fightAttrPool) {
        fightAttrPool.emplace(fightAttrMod->node(), fightAttrMod->node()->Parent(), 0);
    }
    fightAttrPool->ClearTmpRecycledItem();
}

void HeroBaseAttributView::OnloyatyAddButtonClick() {
    if (!_hero) {
        return;
    }
    // The tip is tried before the panel, so a hero who cannot grow is reported even where the tab
    // has no loyalty panel.
    if (!HeroTrainManager::CanHeroGrow(*_hero)) {
        UIUtils::SimpleTips(Localized(Texts::HeroBusyForLoyalty));
    } else if (HeroLoyalPanel) {
        HeroLoyalPanel->Show(_hero);
    }
}

void HeroBaseAttributView::OnLvUpBtnClick() {
    if (!_hero) {
        return;
    }
    HeroUpGradeLevel::OfferTo(_hero);
}

void HeroBaseAttributView::OnMoreBtnClick() {
    if (!_heroDef) {
        return;
    }
    UIUtils::OpenHeroDetailWindow(_heroDef->id);
}

void HeroBaseAttributView::OnHeroRansomButtonClicked() { HeroStateActions::AskRansom(_hero, this); }

void HeroBaseAttributView::SendRansonMes() {
    // The hero is tested at this point too, since Reset may have cleared him before the call
    // comes.
    if (_hero) {
        HeroStateActions::SendRansom(_hero->Id());
    }
}

void HeroBaseAttributView::OnAttakButtonClicked(const std::string& type) {
    if (!_hero) {
        return;
    }
    HeroStateActions::PickArmyFor(_hero->Id(),
                                  type.empty() ? Localized(Texts::WarningOfAttack) : type);
}

void HeroBaseAttributView::OnHeroRebirthClicked() { HeroReBirthWindow::Open(_hero, 1); }

void HeroBaseAttributView::OnHeroSaveClicked() { HeroReBirthWindow::Open(_hero, 2); }

}  // namespace r47
