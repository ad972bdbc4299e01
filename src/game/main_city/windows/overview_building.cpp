/*
 * Fills the rows of a building list and carries out what the player asks of a row. The tab refills
 * its pooled rows when it is enabled and after each building change, while a row copies its
 * building's upgrade state every frame into two bindable properties whose handlers redraw the
 * timer and the buttons. Naming or recalling an officer only sends a request through
 * BuildingManager; the row does not redraw itself afterwards.
 */
#include "game/main_city/windows/overview_building.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/faces/main_city.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/main_city/windows/hero_select_to_dispatch_window.h"
#include "net/wire/city.h"
#include "net/wire/heroes.h"
#include "texts/main_city.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/icons.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(OverViewBuildingItem, Component,
              Fields(BuildIcon, Name, Level, LevelAndMaxLevel, IconSize, HeroHead, HeroHeadBg,
                     HeroAdd, HeroName, HeroLv, LevelUpButton, InLevelUpState, LevelUpTime,
                     SpeedupButton),
              Methods(OnLeveUpButtonClicked, OnHeadClick, OnClickRemoveButton));
R47_COMPONENT(OverViewBuilding, Component, Fields(Mod));

namespace {

// Types that the tab never lists, and those that take no officer.
constexpr int Hidden[] = {1012, 1013};
constexpr int NoOfficer[] = {1016, 1017, 1018, 1019};

bool Contains(std::span<const int> list, int value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

// A bigType of 0 rules the officer out whatever the type is; otherwise only the listed types do,
// so 1016 with a bigType of 2 gives false.
bool OverViewBuildingItem::HasOfficerSlot(int bigType, int buildingType) {
    return bigType != 0 && !Contains(NoOfficer, buildingType);
}

// May be called again and again on one pooled row, each time with another building, so everything
// the row shows is set anew here.
Handle<OverViewBuildingItem> OverViewBuildingItem::Show(const Ref<CityBuilding>& build) {
    _building = build;
    // The handlers are added on the first call only, as the row is reused. They work on the values
    // passed to them and so stay right for whichever building comes next.
    if (!bound_) {
        bound_ = true;
        _buildUpNeedTime.OnValueChanged.Add(this, [this](int, int seconds) {
            LevelUpTime->SetText(UIUtils::ToTimespanFormatStrInShort(seconds, false));
        });
        _isBuildUping.OnValueChanged.Add(this, [this](bool, bool upgrading) {
            LevelUpButton->node()->Parent()->SetActive(!upgrading);
            InLevelUpState->node()->SetActive(upgrading);
            SpeedupButton->SetActive(upgrading);
            if (!upgrading) {
                LevelUpTime->SetText("--");
            }
        });
    }
    UpdateBuildLevelUpState();
    // The time is announced before the state, so that for an idle building the dashes overwrite
    // the time just written. The other order would leave a countdown on a row that is not
    // upgrading.
    _buildUpNeedTime.invokeThisValue();
    _isBuildUping.invokeThisValue();

    const Ref<wire::BuildingData> data = build->buildingData;
    if (const auto icon = UIUtils::GetBuildingIcon(data); icon && icon->sprite) {
        BuildIcon->SetSprite(icon->sprite);
        const Vector2 size = icon->sprite->Size();
        if (size.x > 0 && size.y > 0) {
            // The longer side becomes IconSize and the other keeps the proportion: with 96, a
            // sprite of 200 by 100 gets 96 by 48, and one of 50 by 100 gets 48 by 96. The check
            // above keeps a zero side out of the division.
            BuildIcon->node()->SetSizeDelta(size.x >= size.y
                                                ? Vector2{IconSize, IconSize * size.y / size.x}
                                                : Vector2{IconSize * size.x / size.y, IconSize});
        }
    }
    const Ref<BuildingConfigDefine> row = build->StaticData();
    // Without a table row the building's own level stands in as the maximum, so level 5 reads 5/5
    // and counts as the top.
    const int maxLevel = row ? row->maxlevel : data->level;
    Name->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    Level->SetText(ToString(data->level));
    LevelAndMaxLevel->SetText(Format("{0}/{1}", data->level, maxLevel));
    const bool top = data->level == maxLevel;
    LevelUpButton->SetStatus(top, top);

    // A general of 0 means that the place is empty, and then the add picture shows instead of the
    // head. The add picture's parent hides where the building takes no officer or has no table
    // row.
    const int general = data->generalId;
    HeroHead->node()->Parent()->SetActive(general != 0);
    HeroAdd->node()->SetActive(general == 0);
    HeroAdd->node()->Parent()->SetActive(row && HasOfficerSlot(row->bigType, row->id));
    if (general != 0) {
        const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine.Find(general);
        HeroName->SetText(hero ? LanguageManager::ToLanguage(hero->nameId) : "");
        const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>();
        const Ref<Hero> own = heroes ? heroes->GetHeroById(general) : nullptr;
        // The level comes from the player's own hero and falls back to 0 when the manager, the
        // hero or its record is absent.
        const int level = own && own->dynamicData() ? own->dynamicData()->level : 0;
        HeroLv->SetText(Localized(Texts::OverviewLevelPrefix) + ToString(level));
        r47::HeroHead::ShowPortrait(HeroHeadBg, HeroHead, general);
    }
    return this;
}

// Runs every frame, possibly before Show has given the row a building, hence the check. The time
// is set before the state, so that when an upgrade ends the dashes are written last.
void OverViewBuildingItem::UpdateBuildLevelUpState() {
    if (!_building) {
        return;
    }
    _buildUpNeedTime.SetValue(static_cast<int>(_building->UpgradeTime()));
    _isBuildUping.SetValue(_building->buildingState == wire::BuildingState::BdstUpgrade);
}

void OverViewBuildingItem::OnLeveUpButtonClicked() {
    if (_building) {
        UIUtils::OpenBuildingLevelUpWindow(_building);
    }
}

Task<> OverViewBuildingItem::AssignOfficer() {
    if (!_building) {
        co_return;
    }
    // The building's data is taken before the wait, since the pooled row may be given another
    // building while the selection is open.
    const Ref<wire::BuildingData> data = _building->buildingData;
    const int heroId = co_await UIUtils::ShowSelectHeroWindowsForDispatch(data);
    // A result of 0 must not be passed on: DispatchHero with hero 0 is how RecallOfficer empties
    // the place.
    if (heroId != 0) {
        co_await Manager<BuildingManager>().DispatchHero(heroId, data->id);
    }
}

Task<> OverViewBuildingItem::RecallOfficer() {
    if (_building) {
        co_await Manager<BuildingManager>().DispatchHero(0, _building->buildingData->id);
    }
}

List<Ref<CityBuilding>> OverViewBuilding::ShownBuildings() {
    const BuildingManager& buildings = Manager<BuildingManager>();
    List<Ref<CityBuilding>> shown =
        buildings.CityBuildingDic.Values().Where([&](const Ref<CityBuilding>& building) {
            const int type = building->buildingData->buildingType;
            return buildings.IsUnlock(type) && !Contains(Hidden, type);
        });
    shown.Sort([](const Ref<CityBuilding>& a, const Ref<CityBuilding>& b) {
        return a->buildingData->level > b->buildingData->level;
    });
    return shown;
}

void OverViewBuilding::OnEnable() {
    Listen(Manager<BuildingManager>().OnBuildingDataChanged, &OverViewBuilding::Refresh);
    Refresh(0);
}

// The id of the changed building is ignored and all the rows are refilled, because one new level
// can move a building to another place in the order.
void OverViewBuilding::Refresh(int /*id*/) {
    if (!_pool) {
        _pool.emplace(Mod);
    }
    const List<Ref<CityBuilding>> shown = ShownBuildings();
    const List<Handle<OverViewBuildingItem>> rows = _pool->ContentList(shown.Count());
    for (int i = 0; i < rows.Count(); ++i) {
        rows[i]->Show(shown[i]);
    }
}

}  // namespace r47
