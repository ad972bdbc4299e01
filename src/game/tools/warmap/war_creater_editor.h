// The war map editor's builder: it turns the open map into cell objects and obstruct objects,
// taken from a pool of copies of its two templates, and shows, hides and switches them. The
// templates are loaded as it wakes, before the window's first build.
#pragma once

#include "bundles/scene_object_pool.h"
#include "game/common/warboard/war_map_file.h"

namespace r47 {

class WarObstructEditor;
class WarObstructPanel;
class WarTerrainEditor;
class WarTerrainSettingPanelEditor;
class WarTerrainToggleGroup;

class WarCreaterEditor : public Component {
public:
    // The builder of the editor that stands; empty without one.
    static Handle<WarCreaterEditor> Instance();

    Handle<WarTerrainToggleGroup> groupTerrain;
    Handle<WarTerrainSettingPanelEditor> setPanel;
    Handle<WarObstructPanel> warObstructPanel;
    Handle<WarTerrainToggleGroup> groupObstruct;
    Handle<Node> TerrainParent;
    Handle<Node> TreeParent;
    Handle<Node> ObstructParent;
    Handle<Node> PoolParent;
    Handle<SceneObjectPool> ObjPool;
    Handle<Node> terrainTemplate;
    Handle<Node> obstructTemplate;
    Dict<int, Handle<WarTerrainEditor>> terrainDics;
    List<Handle<WarObstructEditor>> obstructs;

    void CreateTerrains();
    void CreateObstructs();
    void CreateObstructObj(const Ref<WarObstruct>& warObstruct);
    void DeleteObstruct(const Handle<WarObstructEditor>& warObstruct);
    // Gives every object back, as after the open map was deleted.
    void Clear();
    void TerrainEventHandlerEnabled(bool enabled);
    void ObstructEventHandlerEnabled(bool enabled);
    void SetTerrainActive(bool active);
    void SetTerrainDescActive(bool active);
    void SetTerrainActiveByTerrainType(int terrainType, bool active);
    void SetTerrainActiveByArmyType(int armyType, bool active);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace r47
