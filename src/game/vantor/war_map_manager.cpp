/*
 * Passes the war's data on to the controllers of the map. InitCities fills cityList, and later
 * updates find their city there by id and hand the change to the city or its label. Marches are
 * kept by PathCtrl under the id of their view, and each one drawn is checked against the two show
 * switches. RecycleCities gives everything back and empties the lists, after which InitCities has
 * to run again before city updates reach anything. A controller that isn't there makes its part of
 * the work fall away.
 */
#include "game/vantor/war_map_manager.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/render/sprite.h"
#include "game/common/player/player_manager.h"
#include "game/vantor/camera_drag_ctrl.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_path.h"
#include "game/vantor/war_map_scene.h"
#include "net/server_connector.h"

namespace r47 {

using namespace TabtoyLoaderExtension;

namespace {

// Entries with this id load a buff effect instead of a strategy effect, and neither put a city
// into strategyCityList nor keep its strategy effect up.
constexpr int BuffStrategy = 5;

std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

std::int64_t OwnPlayerId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    // Without player data the id is 0, and marches are then told apart as if none were the
    // player's own.
    return player && player->mPlayerData() ? player->mPlayerData()->id : 0;
}

Handle<VantorManager> Season() { return FindManager<VantorManager>(); }

}  // namespace

Handle<WarMapCityItem> WarMapManager::SelectCity() {
    const Handle<WarMapMenuUI> menu = Instance().MenuUI;
    return menu ? menu->selectCity : nullptr;
}

// RecycleCities empties cityList but leaves it set, so after the first InitCities the answer hangs
// on CityCtrl alone.
bool WarMapManager::IsMapUp() const { return CityCtrl && cityList.has_value(); }

void WarMapManager::InitCtrl() {
    if (CityCtrl) {
        CityCtrl->Init();
    }
    if (CityUICtrl) {
        CityUICtrl->Init();
    }
    if (ArmyUICtrl) {
        ArmyUICtrl->Init();
    }
    if (PathCtrl) {
        PathCtrl->Init();
        PathCtrl->InitPathArrow();
    }
    if (EffectCtrl) {
        EffectCtrl->Init();
    }
}

// The old list is dropped without giving its cities back, so RecycleCities has to come before a
// second call.
void WarMapManager::InitCities() {
    cityList.emplace();
    for (const Ref<HeroesWarCityDefine>& row : TabtoyLoader::Config().HeroesWarCity) {
        if (!row || !CityCtrl) {
            continue;
        }
        const Handle<WarMapCityItem> city = CityCtrl->CreateCityItem(row);
        // A row whose city can't be made is left out, so a place in cityList need not match the
        // row's place in the table; look cities up by id.
        if (!city) {
            continue;
        }
        cityList->Add(city);
        city->cityUI = CityUICtrl ? CityUICtrl->CreateCityItem(city) : nullptr;
    }
    if (const Handle<VantorManager> season = Season()) {
        // Removing first keeps a single subscription when the map is filled again.
        season->OnHeroesWarStrategyChange.RemoveAll(this);
        season->OnHeroesWarStrategyChange.Add(this, &WarMapManager::UpdateStrategyState);
    }
}

// Gives null for an unknown id as well as before InitCities, so the result must be tested.
Handle<WarMapCityItem> WarMapManager::GetCityForId(int cityId) const {
    if (!cityList) {
        return nullptr;
    }
    return cityList->Find([cityId](const Handle<WarMapCityItem>& city) {
        return city && city->define && city->define->cityId == cityId;
    });
}

void WarMapManager::UpdateCitiesUI(const List<Ref<wire::HeroesWarCityInfo>>& infos) {
    if (!cityList) {
        Log::Warning("城池尚未初始化");
        return;
    }
    // Only the cities named are touched, and an unknown id is logged without holding up the rest.
    for (const Ref<wire::HeroesWarCityInfo>& info : infos) {
        if (!info) {
            continue;
        }
        if (const Handle<WarMapCityItem> city = GetCityForId(info->cityId)) {
            city->UpdateCityState(info);
        } else {
            Log::Warning("刷新城池信息时找不到指定城池ID");
        }
    }
}

// The boxes given replace all those shown before: each old one is turned off first, then the new
// ones are set. A city in both is switched off and on again.
void WarMapManager::UpdateOwnerBox(const List<Ref<wire::HeroesWarOwnerBox>>& boxes) {
    for (const Handle<WarMapCityState>& shown : ownerBoxList) {
        if (shown) {
            shown->SetState(WarMapCityState::CityState::OwnerBox, 0);
        }
    }
    ownerBoxList.Clear();
    for (const Ref<wire::HeroesWarOwnerBox>& box : boxes) {
        if (!box) {
            continue;
        }
        const Handle<WarMapCityItem> city = GetCityForId(box->cityId);
        if (!city || !city->cityUI) {
            Log::Warning("刷新城池信息时找不到指定城池ID");
            continue;
        }
        city->cityUI->UpdateCityState(WarMapCityState::CityState::OwnerBox, box->endTime);
        if (const Handle<WarMapCityState> state = city->cityUI->cityState) {
            state->SetBoxInfo(box->type, 0);
            // Remembered so that the next call can turn it off.
            ownerBoxList.Add(state);
        }
    }
}

void WarMapManager::CreatePath(const wire::HeroesWarViewInfo& view) {
    if (!PathCtrl) {
        return;
    }
    // A march sent again under the same id replaces the one drawn, instead of running beside it.
    PathCtrl->StopPath(view.id);
    const float seconds = static_cast<float>(view.allTime / 1000);
    const Handle<WarMapPath> path =
        PathCtrl->CreatePath(view.id, view.pathCityId, seconds, view.colour);
    if (!path) {
        return;
    }
    path->armyUI = ArmyUICtrl ? ArmyUICtrl->CreateArmyUI(view, path->node()) : nullptr;
    path->SetPercent(static_cast<float>(view.percent / 1000), view.playerId == OwnPlayerId());
    // Comes last because the path is looked up by its id; it makes a new march follow switches
    // that were set before it came.
    CheckPathShow(view);
}

void WarMapManager::CheckPathShow(const wire::HeroesWarViewInfo& view) {
    const Handle<WarMapPath> path = PathCtrl ? PathCtrl->GetPathForId(view.id) : nullptr;
    // The player's own march is left as it is, so neither switch can hide it.
    if (!path || view.playerId == OwnPlayerId()) {
        return;
    }
    const Handle<VantorManager> season = Season();
    // For a player of camp 1, a march of colour 1 follows showTeam and one of colour 2 follows
    // showEnemy. While the camp isn't known, every march of another player follows showEnemy.
    const bool ownCamp = season && season->Vn_WarMain && view.colour == season->Vn_WarMain->campId;
    path->SwitchSoldierShow(ownCamp ? showTeam : showEnemy);
}

void WarMapManager::SwitchTeamPath(bool show) {
    showTeam = show;
    CheckAllPathShow();
}

void WarMapManager::SwitchEnemyPath(bool show) {
    showEnemy = show;
    CheckAllPathShow();
}

// Goes by the views the season holds, not by the paths drawn, so a march missing there keeps its
// state when a switch changes.
void WarMapManager::CheckAllPathShow() {
    const Handle<VantorManager> season = Season();
    if (!season || !season->Vn_WarView) {
        return;
    }
    for (const Ref<wire::HeroesWarViewInfo>& view : season->Vn_WarView->views) {
        if (view) {
            CheckPathShow(*view);
        }
    }
}

void WarMapManager::UpdatePath(const wire::KC_HeroesWarView& push) {
    if (!PathCtrl) {
        return;
    }
    // Marches that the push doesn't name stay; only RemovePath takes them away by id.
    for (const Ref<wire::HeroesWarViewInfo>& view : push.views) {
        if (view) {
            CreatePath(*view);
        }
    }
}

void WarMapManager::UpdateOnePath(const wire::KC_HeroesWarViewOne& push) {
    if (PathCtrl && push.view) {
        CreatePath(*push.view);
    }
}

void WarMapManager::RemovePath(const wire::KC_HeroesWarViewDel& push) {
    if (!PathCtrl) {
        return;
    }
    for (const std::int64_t id : push.dels) {
        PathCtrl->StopPath(id);
    }
}

// Works in two passes: first the strategy effects no longer listed are unloaded, then those still
// running are loaded. If city 7 had a strategy and is now listed only with BuffStrategy, the first
// pass unloads its strategy effect and the second loads the buff.
void WarMapManager::UpdateStrategyState() {
    const Handle<VantorManager> season = Season();
    const Ref<wire::KC_HeroesWarStrategy> strategies =
        season ? season->currentStrategyData : nullptr;
    if (!strategies || !cityList) {
        return;
    }
    for (const Handle<WarMapCityItem>& city : strategyCityList) {
        if (!city || !city->data) {
            continue;
        }
        const int cityId = city->data->cityId;
        const bool stillHit =
            strategies->liveTime.Exists([cityId](const Ref<wire::HWStrategyCity>& entry) {
                return entry && entry->id != BuffStrategy && entry->cityId == cityId;
            });
        if (!stillHit) {
            city->UnloadStrategyEffect();
        }
    }
    const std::int64_t now = Now();
    for (const Ref<wire::HWStrategyCity>& entry : strategies->liveTime) {
        if (!entry || now >= entry->endTime) {
            continue;
        }
        const Handle<WarMapCityItem> city = GetCityForId(entry->cityId);
        if (!city) {
            continue;
        }
        if (entry->id == BuffStrategy) {
            city->LoadBuffEffect(*entry);
        } else {
            city->LoadStrategyEffect(*entry);
            // A city stays in this list after its effect is unloaded, until RecycleCities; the
            // test keeps it from being entered twice.
            if (!strategyCityList.Contains(city)) {
                strategyCityList.Add(city);
            }
        }
    }
}

void WarMapManager::PlayBoxGetAnimation(int cityId) {
    const Handle<WarMapCityItem> city = GetCityForId(cityId);
    if (city && city->cityUI) {
        city->cityUI->PlayBoxEffect();
    }
}

void WarMapManager::CameraGotoCity(int cityId) {
    // The position comes from the table, so this works even while no cities are set up.
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(cityId);
    if (row && CameraCtrl) {
        CameraCtrl->GotoCity(static_cast<float>(row->posx), static_cast<float>(row->posy));
    }
}

void WarMapManager::ArmyPositionShow(int cityId) {
    const Handle<WarMapCityItem> city = GetCityForId(cityId);
    if (city && city->cityUI) {
        // The mark shows only if no timed state of the city is running, and WarMapCityState clears
        // it by itself.
        city->cityUI->UpdateCityState(WarMapCityState::CityState::Defend,
                                      WarMapCityState::DefendMark);
    }
}

void WarMapManager::UpdateCityGater(int cityId, int state) {
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(cityId);
    if (!row || !cityList) {
        return;
    }
    const Handle<WarMapCityItem> city = cityList->Find(
        [&](const Handle<WarMapCityItem>& item) { return item && item->define == row; });
    if (!city || !city->cityUI) {
        return;
    }
    const std::int32_t length = row->resTime * 1000;
    // The end is reckoned from now, so each call with a non-zero state starts the time afresh. A
    // resTime of 30 ends 30000 ms from now: the bar stays empty for 20 s and fills over the last
    // 10. An end of 0 turns the state off.
    city->cityUI->UpdateCityState(WarMapCityState::CityState::Gather,
                                  state != 0 ? Now() + length : 0);
}

void WarMapManager::RecycleCities() {
    if (const Handle<VantorManager> season = Season()) {
        // Unsubscribed first, so that a change of strategy no longer reaches cities that are back
        // in their pools.
        season->OnHeroesWarStrategyChange.RemoveAll(this);
    }
    if (MenuUI) {
        MenuUI->HideMenu();
    }
    if (PathCtrl) {
        PathCtrl->RecyleAllPath();
    }
    if (cityList) {
        for (const Handle<WarMapCityItem>& city : *cityList) {
            if (!city) {
                continue;
            }
            // The label is reached through its city, so it goes back before the city does.
            if (city->cityUI && CityUICtrl) {
                CityUICtrl->Recycle(city->cityUI);
            }
            if (CityCtrl) {
                CityCtrl->Recycle(city);
            }
        }
        cityList->Clear();
    }
    // Handles kept here would let the next UpdateOwnerBox or UpdateStrategyState change labels and
    // cities already given back.
    ownerBoxList.Clear();
    strategyCityList.Clear();
}

std::string WarMapManager::CampIconName(int campId) {
    switch (campId) {
    case 0:
        return "vantor_icon_wei";
    case 1:
        return "vantor_icon_shu";
    case 2:
        return "vantor_icon_wu";
    // NoCamp ends up here too.
    default:
        return "vantor_icon_han";
    }
}

Ref<Sprite> WarMapManager::GetCampIcon(int campId) {
    // The name is turned into that of the current language's asset before the sprite is fetched.
    return AC_UI::GetAssetFromUI<Sprite>(
        LanguageManager::ToLanguageAssetName(CampIconName(campId)));
}

}  // namespace r47
