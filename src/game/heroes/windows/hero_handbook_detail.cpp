/*
 * Shows one handbook hero and keeps his figure and state time up to date. ShowUI stores the hero,
 * selects the first tab and fills in traits, power and state, but leaves the figure to Update,
 * which compares the wanted hero id with the one last loaded. The tabs switch the right side
 * between the attributes and the magical page, both drawn from `currentHero`. Whether that hero
 * carries HeroData decides between the owned and the plain view, and whether a state is shown at
 * all.
 */
#include "game/heroes/windows/hero_handbook_detail.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/heroes/hero_page.h"
#include "game/common/heroes/hero_traits.h"
#include "game/heroes/hero_trait_window.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_attribute_views.h"
#include "game/heroes/windows/hero_base_attribut_view.h"
#include "game/heroes/windows/hero_figure.h"
#include "game/heroes/windows/hero_state_actions.h"
#include "net/server_connector.h"
#include "net/server_time.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/text/text_effects.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(HeroHandbookDetail, WindowBase,
              Fields(RenderTextureTool, RighyViewsParentTran, toggleGroup, TraitImgMod,
                     property_base, property_have, text_power, obj_state, text_state,
                     HeroStateAndStateNameProfile, tipMsgPanel, tipMsgPanelText,
                     tipMsgPanelTitleText),
              Methods(OnHeroDesBtn, TipMsgShow, HideTip));

namespace {

using namespace TabtoyLoaderExtension;

constexpr float SlideFrom = 500;
constexpr float SlideTime = 0.3F;

}  // namespace

void HeroHandbookDetail::DoEnable() {
    toggleGroup->OnSelect.Set({this, [this](const std::string& value) {
                                   // The toggle reports its value as text; one that is not a
                                   // number counts as tab 0.
                                   OnToggleChange(TryParseInt(value).value_or(0));
                               }});
}

void HeroHandbookDetail::DoDisable() { toggleGroup->OnSelect.Clear(); }

void HeroHandbookDetail::Update() {
    UpdateLoadHeroModel();
    UpdateTime();
}

void HeroHandbookDetail::ShowUI(const Ref<HeroHandbookClientData>& hero) {
    // Set before the tab is selected below, because the tab's handler draws from `currentHero`.
    currentHero = hero;
    if (toShowheroModelHeroId != hero->Config->id) {
        toShowheroModelHeroId = hero->Config->id;
    }
    toggleGroup->Select(0);
    HeroTraitIcons::Show(TraitImgMod, _traitPool, traitsShown_, hero->Config->texin,
                         {this, &HeroHandbookDetail::ShowTraitHeros});
    // For a hero not owned HeroData is empty, so the power is worked out with a null hero beside
    // his config row.
    text_power->SetNum(HeroTrainManager::GetFight(hero->Config, hero->HeroData.Get()), false);
    ShowState(hero->HeroData);
}

void HeroHandbookDetail::OnToggleChange(int index) {
    Log::Info("OnToggleChange " + std::to_string(index));
    if (index == 1) {
        ShowMagical();
    } else if (index == 0) {
        ShowProperty();
    }
    // The panel is first put 500 to the side and then moved back to the origin in 0.3 seconds;
    // without the reset the tween would start where it is to end.
    RighyViewsParentTran->SetLocalPosition(Vector3(SlideFrom, 0, 0));
    Tweens::LocalMove(RighyViewsParentTran, Vector3(), SlideTime);
}

void HeroHandbookDetail::ShowProperty() {
    if (magicalView_) {
        magicalView_->SetActive(false);
    }
    if (!currentHero) {
        return;
    }
    // Exactly one of the two attribute views is left active, so both are set in each branch.
    if (currentHero->HeroData) {
        property_base->SetActive(false);
        property_have->SetActive(true);
        property_have->Show(currentHero->HeroData);
    } else {
        property_base->SetActive(true);
        property_have->SetActive(false);
        property_base->Show(nullptr, currentHero->Config);
    }
}

void HeroHandbookDetail::ShowMagical() {
    property_base->SetActive(false);
    property_have->SetActive(false);
    // The page is fetched on first use and kept for later heroes. It is placed under the parent
    // that slides, so it moves in with the rest; if the fetch yields nothing, the next visit to
    // the tab tries again.
    if (!magicalView_) {
        magicalView_ = AC_UI::Container()->GetAsset<HeroPage>("MagicalView", RighyViewsParentTran);
    }
    if (magicalView_ && currentHero) {
        magicalView_->SetActive(true);
        magicalView_->ShowHandbookHero(currentHero);
    }
}

void HeroHandbookDetail::ShowTraitHeros(int id) { HeroTraitIcons::OpenHeroesOf(id); }

void HeroHandbookDetail::OnHeroDesBtn() {
    if (!currentHero || !currentHero->Config) {
        return;
    }
    if (const auto tip = UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        tip->Show(LanguageManager::ToLanguage(currentHero->Config->biographyId),
                  LanguageManager::ToLanguage(currentHero->Config->nameId));
    }
}

void HeroHandbookDetail::TipMsgShow(int msgId) {
    const Ref<TipMsgDefine> row = UIUtils::GetTipMsgDefineById(msgId);
    // An unknown message id leaves the panel as it was, whether open or closed.
    if (!row) {
        return;
    }
    tipMsgPanel->SetActive(true);
    tipMsgPanelText->SetText(LanguageManager::ToLanguage(row->contentId));
    tipMsgPanelTitleText->SetText(LanguageManager::ToLanguage(row->titleId));
}

void HeroHandbookDetail::HideTip() { tipMsgPanel->SetActive(false); }

const List<HeroStateAndStateName>& HeroHandbookDetail::HeroStateAndStateNames() const {
    // The method returns a reference, so the empty list has to outlive the call when there is no
    // profile.
    static const List<HeroStateAndStateName> none;
    return HeroStateAndStateNameProfile ? HeroStateAndStateNameProfile->HeroStateAndObjects : none;
}

void HeroHandbookDetail::ShowState(const Ref<Hero>& hero) {
    obj_state->SetActive(hero != nullptr);
    // Cleared before the early return, so UpdateTime stays idle for a hero who is not owned.
    isTimeShow = false;
    if (!hero) {
        return;
    }
    // A state that the profile lacks shows empty brackets in white.
    const HeroStateAndStateName* entry =
        HeroStateActions::FindState(HeroStateAndStateNames(), *hero);
    // Kept without the time, because the countdown's callback builds the full text from it again
    // at each change.
    stateLine_ = Localized(Texts::Bracketed, HeroStateActions::StateName(*hero, entry));
    text_state->SetText(stateLine_);
    text_state->SetColor(entry ? entry->Color : Colors::White);
    isTimeShow = true;
    // ShowState runs once for each hero shown; without the clearing, callbacks would pile up on
    // the same countdown.
    _waidiTineCountDown.OnValueChanged.Clear();
    _waidiTineCountDown.OnValueChanged.Add(this, [this](int, int seconds) {
        // A negative value is the sign for no time left, and then the state stands alone.
        text_state->SetText(seconds >= 0
                                ? stateLine_ + "  " + UIUtils::ToTimespanFormatStr(seconds, false)
                                : stateLine_);
    });
    // Called at once, so the time need not wait for the next frame.
    UpdateTime();
}

void HeroHandbookDetail::UpdateTime() {
    if (!isTimeShow || !currentHero || !currentHero->HeroData) {
        return;
    }
    const std::int64_t left = currentHero->HeroData->dynamicData()->stateTimeEnd -
                              ServerConnector::GameSvrTime().ClientTimeMillisecond();
    // The division drops the fraction towards zero, so an end passed by less than a second still
    // counts as time to show: -999 gives 0 and goes to SecondsToShow, while -1000 gives -1 and
    // removes the time from the text.
    _waidiTineCountDown.SetValue(left / 1000 < 0 ? -1 : UIUtils::SecondsToShow(left));
}

void HeroHandbookDetail::UpdateLoadHeroModel() {
    // NextModel also writes the wanted id into `_inShowModelHeroId`, so asking again in the next
    // frame yields nothing until another hero is wanted.
    if (const std::optional<std::string> model =
            HeroFigure::NextModel(_inShowModelHeroId, _inLoading, toShowheroModelHeroId)) {
        LoadHeroByName(*model);
    }
}

Task<> HeroHandbookDetail::LoadHeroByName(std::string model) {
    // Raised before the load, as Update keeps asking while it runs. A hero chosen in the meantime
    // is picked up by the first Update after the flag falls.
    _inLoading = true;
    const Handle<HeroHandbookDetail> self = this;
    co_await HeroFigure::Load(RenderTextureTool, std::move(model));
    // The flag belongs to the window, which may have gone during the load.
    if (self) {
        _inLoading = false;
    }
}

}  // namespace r47
