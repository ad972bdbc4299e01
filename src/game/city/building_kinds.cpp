/*
 * Gives each kind of building view its own answers to the menu's buttons: most open a window, and
 * the rest send a request or ask the player first. The wall, the watchtower and the hospital also
 * keep an effect on the building in step with its state, by adding to the base view's own steps.
 * The watchtower and the hospital hear of changes from their managers, which they start to follow
 * when the view is enabled.
 */
#include "game/city/building_kinds.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/shop.h"
#include "config/tabtoy_loader.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/army/hospital_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/wall_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/items.h"
#include "game/common/faces/shop.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "texts/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(MainCityBuilding, CityBuildBase);
R47_COMPONENT(BarCityBuilding, CityBuildBase);
R47_COMPONENT(ResourceBuild, CityBuildBase);
R47_COMPONENT(WarehouseBuilding, CityBuildBase);
R47_COMPONENT(ItemMarketCityBuilding, CityBuildBase);
R47_COMPONENT(WallOfCity, CityBuildBase, Optional(backPic, effect));
R47_COMPONENT(CityBuildAchievement, CityBuildBase);
R47_COMPONENT(CityBuildGang, CityBuildBase);
R47_COMPONENT(CityBuildMass, CityBuildBase);
R47_COMPONENT(CityBuildWarningTower, CityBuildBase, Optional(fireEffect));
R47_COMPONENT(HospitalCityBuilding, CityBuildBase, Optional(cureEffect));

void MainCityBuilding::FunctionBtnClick_3() { UIUtils::OpenHeroDispatchWindow(); }

void MainCityBuilding::FunctionBtnClick_4() { Jumps::Open("OpenOverviewAtMainGate"); }

void BarCityBuilding::FunctionBtnClick_3() { UIUtils::OpenRoleCardWindow(); }

void BarCityBuilding::FunctionBtnClick_4() { UIUtils::OpenHeroPartyWindow(); }

void ResourceBuild::FunctionBtnClick_3() {
    if (!cityBuilding) {
        return;
    }
    // The id is copied now because the player answers the dialog later, when this view may hold
    // another building or none.
    const int landId = cityBuilding->buildingData->id;
    // The view goes when the mirror reports the land empty.
    UIUtils::OpenUseItemHint(
        Localized(Texts::RemoveFieldAsk), TabtoyLoader::GlobalConfig()->removeBuildConsume,
        {this, [landId] { Manager<BuildingManager>().SendRemoveBuilding(landId); }});
}

void WarehouseBuilding::FunctionBtnClick_3() { Jumps::Open("OpenWarehouseWindow"); }

void ItemMarketCityBuilding::FunctionBtnClick_1() {
    // The table gathers the markets of several features, and those of the events come before the
    // city's own: the building opens on the first market that its tabs show.
    for (const Ref<MarketDefine>& market : TabtoyLoader::Config().Market) {
        if (market->showInBuilding == 1) {
            UIUtils::OpenMarket(market->id);
            return;
        }
    }
}

// The same walk through the table as the first button makes: where no row has the flag set,
// neither opens anything.
void ItemMarketCityBuilding::FunctionBtnClick_3() { FunctionBtnClick_1(); }

void WallOfCity::Refresh() {
    CityBuildBase::Refresh();
    if (!cityBuilding) {
        return;
    }
    const Ref<BuildingConfigDefine> row = cityBuilding->StaticData();
    if (row && backPic) {
        // The {0} stays in the name for SearchBuildingIcon, which is given the level beside it: a
        // pic of "wall" asks for "wall_{0}_back". Where no icon is found, the back half keeps the
        // sprite it had.
        if (const auto back = UIUtils::SearchBuildingIcon(row->pic + "_{0}_back",
                                                          cityBuilding->buildingData->level)) {
            backPic->sprite = back->sprite;
        }
    }
    const bool burning =
        cityBuilding->buildingData->state.Contains(wire::BuildingState::BdstWallfire);
    // Set both ways, so that the first refresh after the fire is out also takes the flames away.
    if (effect) {
        effect->SetActive(burning);
    }
    if (burning) {
        Log::Info("<color=#ffaaaa>城墙起火</color>");
    }
}

// The base's own step is not called, so the state has to be set here. A wall at work shows its
// name and no upgrade bar.
void WallOfCity::Working() {
    state = CityBuildBaseState::Workinging;
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->HideUpGrading(this);
        ui->ShowBuildName(this);
    }
}

void WallOfCity::FunctionBtnClick_3() { Manager<WallManager>().Send_RequestData(); }

void CityBuildAchievement::BuildingClick() { Jumps::Open("OpenAchievementWindow"); }

void CityBuildGang::FunctionBtnClick_3() {
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    // A profile that has not arrived counts as having no guild, the same as a gangId of 0.
    Manager<GangManager>().EnterGangWindow(profile && profile->gangId > 0);
}

void CityBuildMass::FunctionBtnClick_3() { Jumps::Open("OpenGangBattleWindow"); }

void CityBuildMass::FunctionBtnClick_4() {
    Manager<WallManager>().Send_RequestWallArmy(2, nullptr);
}

void CityBuildWarningTower::OnEnable() {
    CityBuildBase::OnEnable();
    if (const Handle<WarningTowerManager> warnings = FindManager<WarningTowerManager>()) {
        // Only the listening starts here. The beacon itself is set by WarningEffect, at each
        // announcement and when the building unlocks.
        Listen(warnings->needWarningAction, &CityBuildWarningTower::WarningEffect);
    }
}

void CityBuildWarningTower::OnDisable() {
    CityBuildBase::OnDisable();
    // The banner is reached through its own Instance and is not held by this view, so it takes a
    // call of its own to hide it.
    if (const Handle<WarningTowerMsg> banner = WarningTowerMsg::Instance()) {
        banner->Hide();
    }
}

// Puts the beacon out without asking the manager. Unlocking asks again, so a warning that still
// stands by then lights it at once.
void CityBuildWarningTower::Locking() {
    CityBuildBase::Locking();
    if (fireEffect) {
        fireEffect->SetActive(false);
    }
}

void CityBuildWarningTower::Unlocking() {
    CityBuildBase::Unlocking();
    WarningEffect();
}

void CityBuildWarningTower::FunctionBtnClick_3() { Jumps::Open("OpenWarningTowerWindow"); }

// Reads the manager's present answer and takes none from the caller, so it can be called at any
// time and both lights the beacon and puts it out. Without a manager there is no fire.
void CityBuildWarningTower::WarningEffect() {
    const Handle<WarningTowerManager> warnings = FindManager<WarningTowerManager>();
    if (fireEffect) {
        fireEffect->SetActive(warnings && warnings->NeedWarning());
    }
}

void HospitalCityBuilding::OnEnable() {
    CityBuildBase::OnEnable();
    if (const Handle<HospitalManager> manager = FindManager<HospitalManager>()) {
        // Being on this list is what lets the manager reach Tell; OnDisable takes the view off it
        // again, and the two must stay paired.
        manager->Listeners.Add(this);
    }
    // Called by hand so that the effect already fits the state when the view is enabled, before
    // the next update comes round.
    Update();
}

void HospitalCityBuilding::OnDisable() {
    CityBuildBase::OnDisable();
    if (const Handle<HospitalManager> manager = FindManager<HospitalManager>()) {
        manager->Listeners.Remove(this);
    }
}

// The effect is worked out afresh from the state at each update, so the code that changes the
// state need not know of it.
void HospitalCityBuilding::Update() {
    if (cureEffect) {
        cureEffect->SetActive(state == CityBuildBaseState::Workinging);
    }
}

void HospitalCityBuilding::SetTipProgressBehavior() {
    CityBuildBase::SetTipProgressBehavior();
    // Set after the base's call, so that nothing the base puts there can replace the hospital's
    // own behaviour.
    behavior_Working = New<HospitalTipProgressBehavior>();
}

bool HospitalCityBuilding::ShowWorkIcon() {
    const Handle<HospitalManager> manager = FindManager<HospitalManager>();
    // Wounded who wait show the icon only while the building idles: one that is healing or being
    // upgraded shows none.
    return state == CityBuildBaseState::Idling && manager && manager->hospital->neadTeal;
}

void HospitalCityBuilding::FunctionBtnClick_3() {
    if (const Handle<HospitalManager> manager = FindManager<HospitalManager>()) {
        manager->openHospitalWindow();
    }
}

// An int is taken as the sign that something changed, and its value is not read. Messages of other
// types are passed over.
void HospitalCityBuilding::Tell(const Any& mes, const Handle<ISimActor>&) {
    if (mes.Is<int>()) {
        Refresh();
    }
}

}  // namespace r47
