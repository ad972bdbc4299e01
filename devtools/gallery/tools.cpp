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
#include "game/tools/roads/path_exporter.h"
#include "game/tools/standpos/army_function.h"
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

// A scene of the tools, as the console's scene command opens it from the city.
void OpenToolScene(std::string_view name) {
    BuildConfig::Override("EditorOutputFolder", "editors");
    Jumps::Open("OpenToolScene", {.texts = {std::string(name)}});
    Pilot::Wait(2);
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

// The stand-position editor with a layout of its sample open: a wedge of nine behind the aim
// point, one of them chosen, and the file list beside it.
R47_GALLERY_IN(City, ArmyFunction) {
    StandLayoutModel wedge{.aim = {.unitType = 0, .position = {0.5F, 0.9F}}};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i <= row * 2; ++i) {
            wedge.units.Add(
                {.unitType = 1, .position = {0.5F + (i - row) * 0.12F, 0.7F - row * 0.2F}});
        }
    }
    BuildConfig::Override("EditorOutputFolder", "editors");
    Files::Write(StandPositionFiles::Directory() / "wedge.bytes",
                 StandPositionFiles::ToBytes(wedge));
    Files::Write(StandPositionFiles::Directory() / "column.bytes",
                 StandPositionFiles::ToBytes({.aim = {.position = {0.5F, 1}}}));
    OpenToolScene("StandPositionEditor");
    Pilot::Tap("files/wedge.bytes");
    Pilot::Wait(0.5F);
}

// The road exporter after an export: the roads drawn on the war's map, the capital chosen with its
// wider ring, and the table of the roads' lengths on the panel.
R47_GALLERY_IN(City, PathExporter) {
    OpenToolScene("PathExporter");
    Pilot::Tap("export");
    CityExporterItem::Selected() = Pilot::Expect("city11")->GetComponent<CityExporterItem>();
    Pilot::Wait(0.5F);
}

// The image position editor over the war board's first picture, three cells marked.
R47_GALLERY_IN(City, ImageEditScene) {
    OpenToolScene("ImagePositionEditor");
    Pilot::Wait(0.5F);
}

}  // namespace r47
