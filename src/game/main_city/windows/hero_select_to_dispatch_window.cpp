/*
 * Lets the player pick a hero as a building's officer. ShowSelectHeroWindowsForDispatch opens the
 * window, awaits its Show and returns the hero's id, or 0 for nobody. A click on a row just writes
 * an id to shared app state; Show compares that id with the second preview once a frame and, when
 * they differ, updates the preview and the list. The two buttons end this loop through _allowExit.
 * A preview must be given its building before its hero, because the building type decides what is
 * shown.
 */
#include "game/main_city/windows/hero_select_to_dispatch_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "net/wire/city.h"
#include "net/wire/heroes.h"
#include "texts/drill_ground.h"
#include "texts/items.h"
#include "texts/main_city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(DispatchHeroInfoPreview, Component,
              Fields(HeroIconBg, HeroIcon, HeroLvBg, HeroLv, HeroName, HeroAttributeKey,
                     HeroAttributeValue, AdditiveKey, AdditiveValue),
              Optional(AddSymbol));
R47_COMPONENT(DispatchSelectHeroItemView, BaseListViewItem,
              Fields(HeroIconBg, HeroIcon, HeroLv, HeroName, HighLight), Methods(OnHeroClicked));
R47_COMPONENT(HeroSelectToDispatchWindow, WindowBase,
              Fields(CurrentHeroInfoPreview, NextHeroInfoPreview, HeroListView, EmptyObj),
              Methods(OnClickExit, OnClickConfirm));

namespace {

// The selection shared by the rows, which write it, and the window, which reads it; 0 stands for
// no hero.
struct DispatchSelection {
    int heroId = 0;
};

bool IsWall(const Ref<BuildingConfigDefine>& config) {
    return config && config->id == TabtoyLoader::GlobalConfig()->wallOfCityId;
}

bool IsWatchtower(const Ref<BuildingConfigDefine>& config) {
    return config && config->id == TabtoyLoader::GlobalConfig()->warningTowerId;
}

// The building type's prefer column names the attribute that counts there; without a config every
// hero counts as 0.
int Attribute(Hero& hero, const Ref<BuildingConfigDefine>& config) {
    return config ? hero.GetCurrAttrVal(static_cast<wire::propKey>(config->prefer)) : 0;
}

int LevelOf(const Ref<Hero>& hero) { return hero->dynamicData() ? hero->dynamicData()->level : 0; }

}  // namespace

// The preview.

int DispatchHeroInfoPreview::PreviewAdditive(int attribute, float numA, float numB, float numC) {
    // A divisor this close to zero gives no bonus instead of a division by zero. Otherwise the
    // result is rounded down to whole percent: attribute 100 with numA 200, numB 0.5 and numC
    // 0.125 gives 0.375, or 37.5, and so 37.
    if (std::abs(numA) < 0.001F) {
        return 0;
    }
    return static_cast<int>(
        std::floor((static_cast<float>(attribute) / numA * numB + numC) * 100.0F));
}

void DispatchHeroInfoPreview::SetBuildingData(const Ref<wire::BuildingData>& building,
                                              bool isPreview) {
    _buildConfig = TabtoyLoaderExtension::ToBuildingConfigDefine.Find(building->buildingType);
    _isPreview = isPreview;
    // The building's present bonus, which UpdateHero shows when this is not a preview, instead of
    // working it out from the hero.
    _currentAdditiveValue = building->additive;
    if (IsWall(_buildConfig)) {
        HeroAttributeKey->SetText(Localized(Texts::DispatchWallAttribute));
    } else {
        const Ref<PropertyDefine> property =
            _buildConfig ? TabtoyLoaderExtension::ToPropertyDefine(_buildConfig->prefer) : nullptr;
        HeroAttributeKey->SetText(
            Localized(Texts::DispatchAttribute,
                      property ? LanguageManager::ToLanguage(property->nameId) : ""));
    }
    if (IsWatchtower(_buildConfig)) {
        AdditiveKey->SetText(Localized(Texts::DispatchTowerBonus));
    } else {
        const Ref<AdditiveDefine> bonus =
            _buildConfig ? TabtoyLoaderExtension::ToAdditiveDefine.Find(_buildConfig->addid)
                         : nullptr;
        AdditiveKey->SetText(bonus ? LanguageManager::ToLanguage(bonus->descId) + ":"
                                   : Localized(Texts::DispatchBonus));
    }
}

void DispatchHeroInfoPreview::UpdateHero(const Ref<Hero>& hero) {
    if (!hero) {
        Clear();
        return;
    }
    _hero = hero;
    if (AddSymbol) {
        AddSymbol->SetActive(false);
    }
    HeroIcon->node()->SetActive(true);
    HeroIconBg->node()->SetActive(true);
    HeroLvBg->SetActive(true);
    HeroHead::Show(HeroIconBg, HeroIcon, *hero);
    HeroLv->SetText(Localized(Texts::ItemLevel, LevelOf(hero)));
    const Ref<HeroDefine>& row = hero->staticData();
    HeroName->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    // A wall shows the hero's qixie text as both attribute and bonus, so no number is worked out
    // for it.
    if (IsWall(_buildConfig)) {
        const std::string aptitude = row ? row->qixie : "";
        HeroAttributeValue->SetText(aptitude);
        AdditiveValue->SetText(aptitude);
        return;
    }
    const int attribute = Attribute(*hero, _buildConfig);
    HeroAttributeValue->SetText(ToString(attribute));
    // For a watchtower the attribute itself is the bonus, with no formula applied.
    if (IsWatchtower(_buildConfig)) {
        AdditiveValue->SetText(ToString(attribute));
        return;
    }
    const Ref<AdditiveDefine> bonus =
        _buildConfig ? TabtoyLoaderExtension::ToAdditiveDefine.Find(_buildConfig->addid) : nullptr;
    if (!bonus) {
        AdditiveValue->SetText("");
        return;
    }
    const int value = _isPreview ? PreviewAdditive(attribute, _buildConfig->numA,
                                                   _buildConfig->numB, _buildConfig->numC)
                                 : _currentAdditiveValue;
    // The define's format is a divisor, and the quotient is rounded down: 37 with a format of 10
    // shows as 3. A format of 0 leaves the value as it is, which also avoids dividing by zero.
    const int shown =
        bonus->format != 0 ? FloorToInt(static_cast<double>(value) / bonus->format) : value;
    AdditiveValue->SetText(Format(bonus->valueFormat, shown));
}

// Shows the place as empty but keeps the building's settings and key labels, so a later UpdateHero
// needs no new SetBuildingData. Dropping the hero makes CurHeroId return 0.
void DispatchHeroInfoPreview::Clear() {
    HeroIcon->node()->SetActive(false);
    HeroIconBg->node()->SetActive(false);
    HeroLvBg->SetActive(false);
    if (AddSymbol) {
        AddSymbol->SetActive(true);
    }
    HeroLv->SetText("");
    HeroName->SetText(Localized(Texts::NoneYet));
    HeroAttributeValue->SetText("0");
    AdditiveValue->SetText("0");
    _hero = nullptr;
}

int DispatchHeroInfoPreview::CurHeroId() const { return _hero ? _hero->Id() : 0; }

// A hero of the list.

int& DispatchSelectHeroItemView::SelectedHeroId() { return AppState<DispatchSelection>().heroId; }

void DispatchSelectHeroItemView::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    _hero = data.Is<Ref<Hero>>() ? data.As<Ref<Hero>>() : nullptr;
    if (!_hero) {
        return;
    }
    HeroHead::Show(HeroIconBg, HeroIcon, *_hero);
    HeroLv->SetText(Localized(Texts::ItemLevel, LevelOf(_hero)));
    HeroName->SetText(_hero->NameWithColor());
    // The highlight is set only when the row gets its data, so a new selection shows after the
    // list is updated again.
    HighLight->SetActive(_hero->Id() == SelectedHeroId());
}

void DispatchSelectHeroItemView::OnHeroClicked() {
    if (_hero) {
        SelectedHeroId() = _hero->Id();
    }
}

// The window.

List<Ref<Hero>> HeroSelectToDispatchWindow::IdleHeroesFor(const Ref<BuildingConfigDefine>& config) {
    // Heroes without dynamic data have no known state and are left out along with the busy ones.
    List<Ref<Hero>> idle = Manager<HeroTrainManager>().heroList.Where([](const Ref<Hero>& hero) {
        return hero->dynamicData() && hero->dynamicData()->state == wire::HeroState::Idle;
    });
    idle.Sort([&](const Ref<Hero>& a, const Ref<Hero>& b) {
        return Attribute(*a, config) > Attribute(*b, config);
    });
    return idle;
}

void HeroSelectToDispatchWindow::ShowHeroList() {
    const List<Ref<Hero>> heroes = IdleHeroesFor(
        TabtoyLoaderExtension::ToBuildingConfigDefine.Find(_buildingData->buildingType));
    EmptyObj->SetActive(heroes.IsEmpty());
    HeroListView->UpdateList(heroes);
}

Task<int> HeroSelectToDispatchWindow::Show(Ref<wire::BuildingData> building) {
    _allowExit = false;
    _confirmHeroId = 0;
    _buildingData = building;
    // The selection lives outside the window, so it is reset before the list is filled; otherwise
    // an earlier choice would be highlighted and taken up at once.
    DispatchSelectHeroItemView::SelectedHeroId() = 0;
    CurrentHeroInfoPreview->SetBuildingData(building, false);
    NextHeroInfoPreview->SetBuildingData(building, true);
    if (building->generalId < 1) {
        CurrentHeroInfoPreview->Clear();
    } else {
        CurrentHeroInfoPreview->UpdateHero(
            Manager<HeroTrainManager>().GetHeroById(building->generalId));
    }
    // An empty preview reports hero 0, which matches the reset selection, so the loop below
    // changes nothing until a row is clicked.
    NextHeroInfoPreview->Clear();
    ShowHeroList();
    // Closed in another way, by the back key or the window stack, it chooses nobody.
    while (!_allowExit && IsOnStack()) {
        const int selected = DispatchSelectHeroItemView::SelectedHeroId();
        if (selected != NextHeroInfoPreview->CurHeroId()) {
            NextHeroInfoPreview->UpdateHero(Manager<HeroTrainManager>().GetHeroById(selected));
            // Updating the list makes its rows compare themselves with the new selection, which
            // moves the highlight.
            ShowHeroList();
        }
        // Yields until the next frame, so that clicks can be handled between two checks.
        co_await Wait::NextFrame();
    }
    co_return _allowExit ? _confirmHeroId : 0;
}

void HeroSelectToDispatchWindow::OnClickExit() {
    _confirmHeroId = 0;
    _allowExit = true;
}

void HeroSelectToDispatchWindow::OnClickConfirm() {
    // Confirming with no row selected gives 0, the same result as leaving.
    _confirmHeroId = DispatchSelectHeroItemView::SelectedHeroId();
    _allowExit = true;
}

Task<int> UIUtils::ShowSelectHeroWindowsForDispatch(Ref<wire::BuildingData> building) {
    const Handle<HeroSelectToDispatchWindow> window =
        UIManager::Instance().OpenWindow<HeroSelectToDispatchWindow>(PopUp);
    if (!window || !building) {
        co_return 0;
    }
    const int heroId = co_await window->Show(building);
    // The window may have been closed during the wait, so its handle is tested again before it is
    // used.
    if (window) {
        window->FinishWindow();
    }
    co_return heroId;
}

}  // namespace r47
