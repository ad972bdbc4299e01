// The editors that ship in the client, each in its own scene as the console opens it from the
// city, over the sample maps written to the editors' output folder.
#include "app/build_config.h"
#include "app/scene_director.h"
#include "catalog/ac_world_map.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/assets/text_asset.h"
#include "engine/host/files.h"
#include "engine/widgets/toggle.h"
#include "game/common/jumps.h"
#include "game/tools/editor_dropdown.h"
#include "game/tools/famousmap/famous_data_manager.h"
#include "game/tools/famousmap/famous_map_window_editor.h"
#include "game/tools/warmap/war_creater_editor.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "game/tools/warmap/war_terrain_editor.h"
#include "game/tools/warmap/war_window_editor.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// The war board's sample maps, as the editor finds them in its output folder.
Handle<WarWindowEditor> OpenWarMapEditor() {
    BuildConfig::Override("EditorOutputFolder", "editors");
    const Ref<TextAsset> maps =
        AC_WorldMap::GetAsset<TextAsset>(AC_WorldMap::Items::GodsWarMapData);
    Files::Write(WarMapFileEditor::ClientOutputPath(), maps->Text());
    Jumps::Open("OpenToolScene", {.texts = {"GodsWar"}});
    Pilot::Wait(3);
    return UIManager::Instance().FindWindow<WarWindowEditor>();
}

// The invasion's famous maps, as the editor finds them in its output folder.
Handle<FamousMapWindowEditor> OpenFamousMapEditor() {
    BuildConfig::Override("EditorOutputFolder", "editors");
    FamousDataManager::isFamous() = true;
    const Ref<TextAsset> maps = AC_WorldMap::GetAsset<TextAsset>(AC_WorldMap::Items::famousData);
    Files::Write(FamousDataManager::SvrOutputPath(), maps->Text());
    Jumps::Open("OpenToolScene", {.texts = {"FamousMap"}});
    Pilot::Wait(3);
    return UIManager::Instance().FindWindow<FamousMapWindowEditor>();
}

}  // namespace

// The first map of the file, its cells labelled with their terrain and army.
R47_GALLERY_IN(City, WarWindowEditor) { OpenWarMapEditor(); }

// The map panel: the pictures that a new map may lie on and the maps of the file.
R47_GALLERY_IN(City, WarWindowEditor_Maps) {
    OpenWarMapEditor()->OpenEditorPanel();
    Pilot::Wait(0.5F);
}

// A cell chosen, its frame blue and its settings beside the map.
R47_GALLERY_IN(City, WarWindowEditor_Cell) {
    OpenWarMapEditor();
    const Handle<WarCreaterEditor> builder = WarCreaterEditor::Instance();
    builder->groupTerrain->ChangeCurrentTerrain(builder->terrainDics[45055]);
    Pilot::Wait(0.5F);
}

// The obstruct mode: the palette, and a tree chosen with its place.
R47_GALLERY_IN(City, WarWindowEditor_Obstruct) {
    const Handle<WarWindowEditor> window = OpenWarMapEditor();
    window->obstructToggle->SetOn(true);
    const Handle<WarCreaterEditor> builder = WarCreaterEditor::Instance();
    builder->groupObstruct->ChangeCurrentTerrain(builder->obstructs.First());
    Pilot::Wait(0.5F);
}

// The first famous map with its points, the own city's plate red and the others by their types.
R47_GALLERY_IN(City, FamousMapWindowEditor) { OpenFamousMapEditor(); }

// The pop-up that opens a map: its drop-down open on the maps, the chosen one's info below.
R47_GALLERY_IN(City, FamousMapWindowEditor_Open) {
    const Handle<FamousMapWindowEditor> window = OpenFamousMapEditor();
    window->OpenMap(2);
    window->data.drop->Open();
    Pilot::Wait(0.5F);
}

// A point chosen, ready to be deleted or dragged.
R47_GALLERY_IN(City, FamousMapWindowEditor_Point) {
    const Handle<FamousMapWindowEditor> window = OpenFamousMapEditor();
    window->lists[5]->data.toggle->SetOn(true);
    Pilot::Wait(0.5F);
}

}  // namespace r47
