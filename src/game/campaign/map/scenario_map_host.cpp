// What the scenario's scene asks of its map and of the HUD over it, answered by the map: offered
// to the scene as the client starts.
#include "game/campaign/map/scenario_battle_main.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/plot_fight_scene_binder.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Holds no state of its own: map calls go to ScenarioMapManager::Instance(), HUD calls to
// whichever ScenarioBattleMain window is found at that moment.
class MapHost final : public ScenarioMapHost {
public:
    Task<> LoadScenario(const std::string& mapName, Handle<Node> mapRoot,
                        Handle<BackgroundDrag> dragImage) override {
        // The load runs to its end inside this call, so the task handed back is already complete,
        // and a missing map throws straight to the caller, not through the task.
        ScenarioMapManager::Instance().LoadScenario(mapName, mapRoot, dragImage);
        return Tasks::Completed();
    }
    void InitScenarioMap() override { ScenarioMapManager::Instance().InitScenarioMap(); }
    Task<> UnloadScenario() override {
        ScenarioMapManager::Instance().UnloadScenario();
        return Tasks::Completed();
    }
    void ViewGotoCity(int cityId) override { ScenarioMapManager::Instance().ViewGotoCity(cityId); }
    void ViewGotoLeftPosition() override { ScenarioMapManager::Instance().ViewGotoLeftPosition(); }
    void SetCityGuideSelect(const List<int>& cities, bool open) override {
        ScenarioMapManager::Instance().SetCityGuideSelect(cities, open);
    }
    void OpenHud(bool canEnable) override { OpenScenarioBattleMain(canEnable); }
    Task<> ShowTimeCountDown() override {
        const Handle<ScenarioBattleMain> hud = Hud();
        // Without a HUD there is nothing to wait for, and a finished task lets the scene go on.
        return hud ? hud->ShowTimeCountDown() : Tasks::Completed();
    }
    void CanEnable() override {
        if (const Handle<ScenarioBattleMain> hud = Hud()) {
            hud->CanEnable();
        }
    }

private:
    static Handle<ScenarioBattleMain> Hud() {
        return UIManager::Instance().FindWindow<ScenarioBattleMain>();
    }
};

// The initialiser runs with the program's other static objects; the host is a function-local
// static, so the pointer given to the binder stays valid after it.
[[maybe_unused]] const bool offered = [] {
    static MapHost host;
    PlotFightSceneBinder::SetMapHost(&host);
    return true;
}();

}  // namespace
}  // namespace r47
