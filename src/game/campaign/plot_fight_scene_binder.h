// The scenario's scene, as its code sees it: the root under which the map is placed and the surface
// that drags it, and the set-up of a scenario once the manager has entered the scene (the map, the
// HUD, and for a fresh start the lesson, the countdown and the ready). The map and the HUD are the
// map's: its manager offers them to the scene as a ScenarioMapHost as it is made.
#pragma once

#include "config/tables/scenario.h"
#include "engine/scene/node.h"

namespace r47 {

class BackgroundDrag;

// What the scene asks of the scenario's map and of the HUD over it.
class ScenarioMapHost {
public:
    virtual ~ScenarioMapHost() = default;

    // Places the map's template under the scene's root, and follows the scene's drags.
    virtual Task<> LoadScenario(const std::string& mapName, Handle<Node> mapRoot,
                                Handle<BackgroundDrag> dragImage) = 0;
    virtual void InitScenarioMap() = 0;
    virtual Task<> UnloadScenario() = 0;
    virtual void ViewGotoCity(int cityId) = 0;
    // Puts the view back at once where it stood as the map was last taken down.
    virtual void ViewGotoLeftPosition() = 0;
    virtual void SetCityGuideSelect(const List<int>& cities, bool open) = 0;
    // The HUD, held in its start-up state when `canEnable` is false, until CanEnable.
    virtual void OpenHud(bool canEnable) = 0;
    virtual Task<> ShowTimeCountDown() = 0;
    virtual void CanEnable() = 0;
};

class PlotFightSceneBinder : public Component {
public:
    // The binder of the scenario's scene while it stands.
    static Handle<PlotFightSceneBinder> InShowInstance();
    // The map's manager offers itself once; null takes it back.
    static void SetMapHost(ScenarioMapHost* host);
    static ScenarioMapHost* MapHost();

    Handle<Node> mapRoot;
    // Null for the canvas's own surface.
    Handle<BackgroundDrag> dragImage;

    // Started by the manager once it has entered the scene. A row that is missing sets nothing up.
    Task<> InitData(Ref<PlotFightDefine> define, bool isContinue);
    void MoveToPos(int id);
    void HighLightCites(const List<int>& cities, bool open);

    // The lesson of the scenario of that row: each step lights its cities, then shows its dialog.
    Task<> Guide(int id);
    Task<> GuideStep(Ref<PlotFightTutorialDefine> row);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Leaving(const Handle<PlotFightSceneBinder>& binder);
};

}  // namespace r47
