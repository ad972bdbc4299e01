// The one way into the war map scene. Its controllers, camera and menu register here as they
// wake; the season's manager and windows draw the cities, boxes, strategies and marches, move the
// camera and tear the map down only through it. It lives as long as the run, across logins and
// across stays on the map.
#pragma once

#include "base/base.h"
#include "net/wire/tripartite.h"

namespace r47 {

class CameraDragCtrl;
class Sprite;
class WarMapArmyUICtrl;
class WarMapCityCtrl;
class WarMapCityItem;
class WarMapCityState;
class WarMapCityUICtrl;
class WarMapEffectCtrl;
class WarMapMenuUI;
class WarMapPathCtrl;

class WarMapManager : public Object {
public:
    static WarMapManager& Instance() { return AppState<WarMapManager>(); }

    Handle<WarMapCityCtrl> CityCtrl;
    Handle<WarMapCityUICtrl> CityUICtrl;
    Handle<WarMapArmyUICtrl> ArmyUICtrl;
    Handle<WarMapPathCtrl> PathCtrl;
    Handle<CameraDragCtrl> CameraCtrl;
    Handle<WarMapEffectCtrl> EffectCtrl;
    Handle<WarMapMenuUI> MenuUI;

    // One per row of the city table, in table order; none before the first InitCities.
    std::optional<List<Handle<WarMapCityItem>>> cityList;
    List<Handle<WarMapCityState>> ownerBoxList;
    List<Handle<WarMapCityItem>> strategyCityList;
    // Whether the marches of the own camp's other players, and of the other camps, are shown.
    bool showTeam = true;
    bool showEnemy = true;

    // The city of the open menu, or null.
    static Handle<WarMapCityItem> SelectCity();
    // Whether the scene's controllers are there.
    bool IsMapUp() const;

    void InitCtrl();
    void InitCities();
    void UpdateCitiesUI(const List<Ref<wire::HeroesWarCityInfo>>& infos);
    void UpdatePath(const wire::KC_HeroesWarView& push);
    void UpdateOnePath(const wire::KC_HeroesWarViewOne& push);
    void RemovePath(const wire::KC_HeroesWarViewDel& push);
    void UpdateOwnerBox(const List<Ref<wire::HeroesWarOwnerBox>>& boxes);
    void UpdateStrategyState();
    void PlayBoxGetAnimation(int cityId);
    void CameraGotoCity(int cityId);
    // Flashes the mark of the player's army on the city.
    void ArmyPositionShow(int cityId);
    // A non-zero state shows the player's gathering in the city, 0 clears it.
    void UpdateCityGater(int cityId, int state);
    void SwitchTeamPath(bool show);
    void SwitchEnemyPath(bool show);
    void CheckPathShow(const wire::HeroesWarViewInfo& view);
    void CheckAllPathShow();
    void CreatePath(const wire::HeroesWarViewInfo& view);
    Handle<WarMapCityItem> GetCityForId(int cityId) const;
    // As the scene is left: every march, label and city goes back to its pool.
    void RecycleCities();
    // The icon of a camp; any id but 0, 1 and 2 gets the neutral one.
    static Ref<Sprite> GetCampIcon(int campId);
    // The seal of a camp; that of no camp for any other id.
    static std::string CampIconName(int campId);
    static constexpr int NoCamp = 9;
};

}  // namespace r47
