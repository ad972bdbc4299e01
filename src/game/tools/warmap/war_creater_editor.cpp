/*
 * Shows the current map of WarMapFileEditor as terrain cells and obstructs, built from two
 * templates whose copies come from a shared pool. Awake must run first, since it makes the pool
 * and the templates that the rest relies on. Rebuilding hands the old nodes back before taking new
 * ones, and the dictionary of cells and the list of obstructs record which nodes are in use. The
 * switches for events and visibility act on those recorded nodes and leave the map's data alone.
 */
#include "game/tools/warmap/war_creater_editor.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "game/common/warboard/war_grid.h"
#include "game/common/warboard/war_terrain_base.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "game/tools/warmap/war_terrain_editor.h"
#include "texts/tools.h"

namespace r47 {

R47_COMPONENT(WarCreaterEditor, Component,
              Fields(groupTerrain, setPanel, warObstructPanel, groupObstruct, TerrainParent,
                     TreeParent, ObstructParent, PoolParent));

namespace {

struct BuilderState {
    Handle<WarCreaterEditor> instance;
};

// Throws at once for a missing template, rather than leaving the pool to be asked for copies of
// nothing. The prototype itself stays hidden, which is why the creating methods switch their nodes
// on.
Handle<Node> LoadTemplate(std::string_view name, const Handle<Node>& parent) {
    const Handle<Node> prototype = AC_UI::GetAssetFromUI<Node>(name, parent);
    if (!prototype) {
        throw AssetError(Format("The interface has no template {0}", name));
    }
    prototype->SetLocalPosition(Vector3(0));
    prototype->SetLocalScale(1);
    prototype->SetActive(false);
    return prototype;
}

}  // namespace

Handle<WarCreaterEditor> WarCreaterEditor::Instance() { return AppState<BuilderState>().instance; }

void WarCreaterEditor::Awake() {
    AppState<BuilderState>().instance = this;
    ObjPool = SceneObjectPool::CreateSetActivePool("Pool", PoolParent, true);
    terrainTemplate = LoadTemplate("Terrain_Editor", PoolParent);
    obstructTemplate = LoadTemplate("Obstruct_Editor", PoolParent);
}

void WarCreaterEditor::OnDestroy() {
    // Another editor may have registered itself since; its entry must survive the end of this one.
    if (AppState<BuilderState>().instance == this) {
        AppState<BuilderState>().instance = nullptr;
    }
}

// The old cells go back before the map is looked at, so without a current map the call just
// empties the board.
void WarCreaterEditor::CreateTerrains() {
    for (const auto& [id, cell] : terrainDics) {
        if (cell) {
            ObjPool->ReleaseForTemplate(cell->node(), terrainTemplate);
        }
    }
    terrainDics.Clear();
    const Ref<WarMap> map = WarMapFileEditor::currentMap();
    if (!map) {
        return;
    }
    for (const auto& [id, terrain] : map->Terrains) {
        const Handle<Node> node = ObjPool->Get(terrainTemplate, TerrainParent);
        // A node from the pool may have served another cell, so its state, place, name and links
        // are all set anew.
        node->SetActive(true);
        node->SetLocalPosition(Vector3(GodsWarUtil::ToVector2({terrain->x, terrain->y}), 0));
        // Named by its cell, so that a journey can tap it.
        node->name = Format("cell{0}", id);
        const Handle<WarTerrainEditor> cell = node->GetComponent<WarTerrainEditor>();
        cell->group = groupTerrain;
        cell->setPanel = setPanel;
        cell->SetTerrain(terrain);
        // The key comes from the cell's coordinates, while the node's name carries the key that
        // the map itself uses.
        terrainDics.Set(GodsWarUtil::LocationToIntId({terrain->x, terrain->y}), cell);
    }
}

void WarCreaterEditor::CreateObstructs() {
    for (const Handle<WarObstructEditor>& obstruct : obstructs) {
        if (obstruct) {
            ObjPool->ReleaseForTemplate(obstruct->node(), obstructTemplate);
        }
    }
    obstructs.Clear();
    if (const Ref<WarMap> map = WarMapFileEditor::currentMap()) {
        for (const Ref<WarObstruct>& obstruct : map->Obstructs) {
            CreateObstructObj(obstruct);
        }
    }
}

// Adds one obstruct to the view only; the map's own list is not touched. Trees differ just in
// their parent: both kinds share one template, so they can be released in the same way.
void WarCreaterEditor::CreateObstructObj(const Ref<WarObstruct>& warObstruct) {
    const bool tree = warObstruct->type == GodsWarUtil::TREE;
    const Handle<Node> node = ObjPool->Get(obstructTemplate, tree ? TreeParent : ObstructParent);
    node->SetActive(true);
    // The count is taken before the obstruct is added, so the first one after a rebuild is
    // "obstruct0".
    node->name = Format("obstruct{0}", obstructs.Count());
    const Handle<WarObstructEditor> obstruct = node->GetComponent<WarObstructEditor>();
    obstruct->group = groupObstruct;
    obstruct->warPanel = warObstructPanel;
    obstruct->SetObstruct(warObstruct);
    obstructs.Add(obstruct);
}

void WarCreaterEditor::DeleteObstruct(const Handle<WarObstructEditor>& warObstruct) {
    if (!warObstruct) {
        Log::Error(LogText(Texts::WarEditorNoObstruct));
        return;
    }
    const Ref<WarMap> map = WarMapFileEditor::currentMap();
    // The map is looked up by its id in the loaded data, and the obstruct is taken out of that
    // entry. With no current map, no data or no such id this is null, and only the view changes.
    const Ref<WarMap>* held =
        map && WarMapFileEditor::data() ? WarMapFileEditor::data()->Maps.Find(map->id) : nullptr;
    if (held) {
        (*held)->Obstructs.Remove(warObstruct->warObstruct);
    }
    // Taken off the list before its node is released; otherwise the next rebuild would hand the
    // same node to the pool a second time.
    obstructs.Remove(warObstruct);
    ObjPool->ReleaseForTemplate(warObstruct->node(), obstructTemplate);
}

// The current map must be dropped first: both calls then release what they hold and find nothing
// to build.
void WarCreaterEditor::Clear() {
    WarMapFileEditor::currentMap() = nullptr;
    CreateTerrains();
    CreateObstructs();
}

void WarCreaterEditor::TerrainEventHandlerEnabled(bool enabled) {
    for (const auto& [id, cell] : terrainDics) {
        if (cell) {
            cell->SetEventHandlerEnabled(enabled);
        }
    }
}

void WarCreaterEditor::ObstructEventHandlerEnabled(bool enabled) {
    for (const Handle<WarObstructEditor>& obstruct : obstructs) {
        if (obstruct) {
            obstruct->SetEventHandlerEnabled(enabled);
        }
    }
}

// Lasts only until the next CreateTerrains, which switches every cell on again.
void WarCreaterEditor::SetTerrainActive(bool active) {
    for (const auto& [id, cell] : terrainDics) {
        if (cell) {
            cell->node()->SetActive(active);
        }
    }
}

void WarCreaterEditor::SetTerrainDescActive(bool active) {
    for (const auto& [id, cell] : terrainDics) {
        if (cell) {
            cell->SetDescTextActive(active);
        }
    }
}

// Cells of other types keep their state. To see one type alone, hide everything with
// SetTerrainActive(false) and then call this with that type and true.
void WarCreaterEditor::SetTerrainActiveByTerrainType(int terrainType, bool active) {
    for (const auto& [id, cell] : terrainDics) {
        if (cell && cell->warTerrain && cell->warTerrain->TerrainType == terrainType) {
            cell->node()->SetActive(active);
        }
    }
}

// Does not combine with the filter by terrain type; for a cell that matches both, the later call
// decides. Hiding its terrain type and then showing its army type leaves it visible.
void WarCreaterEditor::SetTerrainActiveByArmyType(int armyType, bool active) {
    for (const auto& [id, cell] : terrainDics) {
        if (cell && cell->warTerrain && cell->warTerrain->ArmyType == armyType) {
            cell->node()->SetActive(active);
        }
    }
}

}  // namespace r47
