// The scenario map: a picture of the country, a template of the interface named by the scenario's
// row, with its cities on it, moved by one finger within its bounds. The manager loads it into the
// scene's map root, builds the marches, labels, effects and the city menu over it, passes every
// change of the mirror to the city or march that it concerns, turns taps into move orders, and
// glides the view to a city.
#pragma once

#include "engine/scene/component.h"
#include "game/campaign/map/scenario_map_city.h"
#include "net/wire/scenario.h"

namespace r47 {

class BackgroundDrag;
class ImageDragCtrl;
class PlotFightClientData;
class ScenarioArmyUICtrl;
class ScenarioBattleManager;
class ScenarioMapPathCtrl;

class ScenarioMapManager {
public:
    static ScenarioMapManager& Instance();

    Handle<Node> Scenario;
    Handle<ScenarioMapPathCtrl> Path;
    Handle<ScenarioArmyUICtrl> ArmyUI;
    Handle<ScenarioMapMenu> Menu;
    Handle<ScenarioMapEffect> Effect;
    Handle<ImageDragCtrl> DragCtrl;
    List<Handle<ScenarioMapCity>> MapCities;
    Handle<ScenarioMapCity> selectCity;
    List<Ref<wire::PlotFightArmyInfo>> idleArmy;

    // The document's scenario manager, or null before the login.
    static ScenarioBattleManager* BattleManager();
    // Its mirror, or null.
    static PlotFightClientData* FightData();

    // Puts the map of that name under `mapRoot`, the scene's, and listens to the mirror and to
    // taps on `dragImage`, the scene's drag surface. Throws for a map that is not in the catalogue.
    void LoadScenario(const std::string& scenarioName, const Handle<Node>& mapRoot,
                      const Handle<BackgroundDrag>& dragImage);
    // Builds the marches, labels, effects and menu, finds the cities and shows the mirror's events
    // and camps. No march or fire shows before its next update.
    void InitScenarioMap();
    // Clears the parts, destroys the map with everything on it, and stops listening. The marches'
    // sounds stop with it.
    void UnloadScenario();
    void AddRegister();
    void RemoveRegister();
    bool IsLoaded() const { return static_cast<bool>(Scenario); }

    void SelectCity(const Handle<ScenarioMapCity>& city);
    void CancelMenu();
    // A march of these armies to the city of the menu.
    void GotoCity(const List<int>& armyList);
    void ShowCityTarget(int cityId, const List<Ref<wire::PlotFightArmyInfo>>& armyList,
                        ScenarioTargetType targetType);
    void HideCityTarget();
    void ContinueToAttack(int targetId);
    void BackToCity(int targetId);
    void SetCityGuideSelect(const List<int>& citiesId, bool flag);
    void ViewGotoCity(int cityId);
    void ViewGotoPosition(Vector3 position);
    // Where the view stood as the map was last unloaded, at once; nothing when it never stood.
    void ViewGotoLeftPosition();

    void UpdatePath(int npcId, int id);
    void AddScenarioEvent(const Ref<wire::PlotFightEventInfo>& info);
    void RemoveScenarioEvent(const Ref<wire::PlotFightEventInfo>& info);
    void UpdateCityFight(const Ref<wire::PlotFightCityInfo>& info);
    void UpdateCityOccupy(const Ref<wire::PlotFightCityInfo>& info);
    void UpdateCityGroup(const Ref<wire::PlotFightCityInfo>& info);
    // Fire first, then the flag, as each pushed city is stored.
    void UpdateCity(const Ref<wire::PlotFightCityInfo>& info);
    // The open menu of the city shows what changed there.
    void UpdateMenuCity(int cityId);

    void GetAllCity();
    void UpdateAllScenarioEvent();
    void UpdateAllCityGroup();

    // The city of a city id, or null.
    Handle<ScenarioMapCity> FindCity(int cityId) const;

private:
    // The run's one, from Instance().
    friend class Box<ScenarioMapManager>;
    ScenarioMapManager() = default;

    void Move(const List<int>& armyList, int cityId, int type);
    List<int> IdleIndexes() const;

    Handle<BackgroundDrag> dragImage_;
    std::optional<Vector3> leftView_;
    Ref<Object> listening_;
};

}  // namespace r47
