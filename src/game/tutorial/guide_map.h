// The intro map: a piece of the world map on which the client stages a small war by itself before a
// new lord reaches his city. Three map cities and eight lords' cities are written straight into the
// map's cells, six marches into its march lines, and story dialogues play over them; none of it
// comes from the server. The tutorial's steps reach the scene's controller through `GuideMap`.
#pragma once

#include "bundles/material_pool.h"
#include "engine/scene/component.h"
#include "ui/widgets/character_container.h"

namespace r47 {

namespace wire {
struct SC_PushArmyOne;
struct SC_ViewMoveOne;
}  // namespace wire

class TweenAnimation;
class WorldMapItem;
class WorldMapManager;

// A march figure of the intro: the general's figure, and the soldiers'.
class GuideMapArmyItem : public Component {
public:
    struct UI {
        Handle<CharacterContainer> generalModel;
        Handle<Node> soldierModel;
    };
    UI ui;

    // Only the general's model is applied.
    void Init(const std::string& modelName1, const std::string& modelName2);
    void UpdateGeneralModel(const std::string&) {}
    void UpdateSoldierModel(const std::string&) {}
};

class GuideMapCtrl : public Component, public IGetMaterialPool {
public:
    enum class PlayScene { Scene1, Scene2, Scene3 };

    struct UI {
        Handle<WorldMapManager> mapManager;
        // A hero's figure: a character container with its body as the first child.
        Handle<CharacterContainer> model;
        // The march figures of the types 1, 2 and 3.
        Handle<GuideMapArmyItem> army;
        Handle<GuideMapArmyItem> army1;
        Handle<GuideMapArmyItem> army2;
        Handle<Node> roleArmy;
        // The camera's glide at the end of the opening.
        Handle<TweenAnimation> cameraAnimation;
    };
    UI ui;
    // The cell, in map coordinates, that the camera starts on.
    Vector2Int viewPoint{46, 69};
    // Finished passes of the march scene.
    int playCount = 0;

    // The opening for Scene1, which leaves the clouds up; the others complete at once.
    Task<> Play(PlayScene scene);
    void InitCity(int level);
    Task<> PlayScene1();
    Task<> PlayScene2();
    Task<> PlayScene3();
    Task<> InitModel(std::string name, Vector2 point);
    Task<Handle<GuideMapArmyItem>> InitArmy(int type, Vector2 startPoint);
    Task<Handle<Node>> InitRoleArmy(Vector2 point);
    Task<> InitArmyModel(Handle<GuideMapArmyItem> army, std::string generalModelName,
                         std::string soldierModelName);
    Task<> PlayAnimation(Handle<Node> figure, ActionEnum action);
    Task<> StartMoveArmy(Handle<Node> figure, Vector2 endPoint, float time);
    Task<> GetHero(int heroId);
    // A story dialogue whose lines move on by themselves after `waitTime`, 0 only by a tap.
    Task<> GuideDialog(int id, float waitTime);
    static void ShowMainCityMask(bool show);
    MaterialPool& GetMaterialPool() override;

    // The staged objects and marches, in the order they are applied.
    static List<Ref<wire::SC_ViewMoveOne>> StagedCities(int level);
    static List<Ref<wire::SC_PushArmyOne>> StagedMarches();
    static List<Ref<wire::SC_PushArmyOne>> StagedFights();
    static List<Ref<wire::SC_ViewMoveOne>> SceneThreeCities();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply(const List<Ref<wire::SC_ViewMoveOne>>& objects);
    void Stage(const List<Ref<wire::SC_PushArmyOne>>& marches);

    std::unique_ptr<MaterialPool> materialPool_;
};

// The holder through which the tutorial's steps reach the intro map while it is loaded.
class GuideMap {
public:
    static GuideMap& Instance();

    Handle<GuideMapCtrl> GuideMapCtrl;
    // The drawn cell of the first staged map city, which the tutorial's hand points at.
    Handle<WorldMapItem> MapItem;
};

}  // namespace r47
