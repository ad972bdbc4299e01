/*
 * Runs the war map editor's window and its map panel, from reading the document to unloading the
 * background picture. As the window wakes it reads the file and picks the first map, and as it
 * starts it builds that map or, without one, opens the panel. The panel creates, opens, deletes
 * and saves maps, and hands the id of a map to open back to the window through OpenMapAction. The
 * window then loads the picture, has the builder make the objects and returns to the cell mode.
 * pictureLoaded_ records whether a picture is loaded, so that each one is given back once.
 */
#include "game/tools/warmap/war_window_editor.h"

#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/world.h"
#include "game/common/warboard/war_terrain_base.h"
#include "game/tools/editor_output.h"
#include "game/tools/tool_scenes.h"
#include "game/tools/warmap/war_creater_editor.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "texts/tools.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(WarGridItemEditor, UIGridItemBase, Fields(toggle, title));
R47_COMPONENT(WarCreatePanelEditor, Component, Fields(grid, content, deleteGrid, deleteContent),
              Methods(CreateMap, OpenMap, DeleteMap, SaveToFile, Close));
R47_COMPONENT(WarWindowEditor, WindowBase,
              Fields(MapRawImage, editPanel, EditorBtns, terrainToggle, obstructToggle,
                     ObstructMenu, creater),
              Methods(OpenEditorPanel, Leave));
R47_COMPONENT(GodsWarScene, Component);

namespace {

// The background's texture, drawn once for the map.
constexpr int MapTextureSide = 2048;

// The map must not be null; callers check the selection first.
std::string Chosen(const Ref<WarMap>& map) {
    return Localized(Texts::WarEditorChosenMap, map->id, map->MapName);
}

}  // namespace

void ShowWarMapFileError(const std::exception& error) {
    Log::Warning(Format("The war map file: {0}", error.what()));
    UIUtils::ShowMessageBox({}, Localized(Texts::WarEditorNoWrite, error.what()));
}

// A list entry.

void WarGridItemEditor::ShowData(const std::string& str, Action<std::string> onSelect) {
    // The toggle is reset without notice while the former callback is still in place, so refilling
    // an entry does not report a choice to its last user.
    toggle->SetOnWithoutNotify(false);
    title->SetText(str);
    node()->name = str;
    OnSelect = std::move(onSelect);
}

void WarGridItemEditor::OnEnable() {
    toggle->onValueChanged.Add(WhileEnabled(), [this](bool on) {
        if (OnSelect) {
            // Going off passes an empty string, which the lists take as nothing chosen.
            OnSelect(on ? title->Text() : std::string());
        }
    });
}

// The map panel.

void WarCreatePanelEditor::ShowData() {
    UpdateData();
    UpdateDeleteData();
}

void WarCreatePanelEditor::Init() {
    // The choice is dropped together with its text, because the entries are about to be refilled
    // with their toggles off.
    mapName.clear();
    content->SetText(Localized(Texts::WarEditorChoosePicture));
}

void WarCreatePanelEditor::UpdateData() {
    Init();
    // The names are copied, and the callback captures its own copy, so an entry filled later still
    // reads the list that the count was taken from.
    const List<std::string> names = WarMapFileEditor::MapNames();
    grid->SetCount(names.Count(),
                   {this, [this, names](Handle<UIGridItemBase> item, int index) {
                        item.As<WarGridItemEditor>()->ShowData(
                            names[index],
                            {this, [this](std::string name) {
                                 mapName = name;
                                 content->SetText(name.empty()
                                                      ? Localized(Texts::WarEditorChoosePicture)
                                                      : name);
                             }});
                    }});
}

void WarCreatePanelEditor::InitDelete() {
    // A map that was just deleted must not stay selected, so each refill of the list starts
    // without a choice.
    selectMap = nullptr;
    deleteContent->SetText(Localized(Texts::WarEditorChooseMap));
}

void WarCreatePanelEditor::UpdateDeleteData() {
    InitDelete();
    const Ref<WarMapDictionary>& data = WarMapFileEditor::data();
    const List<Ref<WarMap>> maps = data ? data->Maps.Values() : List<Ref<WarMap>>{};
    deleteGrid->SetCount(
        maps.Count(),
        {this, [this, maps](Handle<UIGridItemBase> item, int index) {
             item.As<WarGridItemEditor>()->ShowData(
                 Format("{0}:{1}", maps[index]->id, maps[index]->MapName),
                 {this, [this](std::string entry) {
                      if (entry.empty()) {
                          selectMap = nullptr;
                          return;
                      }
                      // The entry reads "id:name", so for "3:famous_map" the first part gives id
                      // 3. A colon in the name does no harm, as only the first part is used.
                      const std::optional<int> id = TryParseInt(Split(entry, ':')[0]);
                      const Ref<WarMapDictionary>& document = WarMapFileEditor::data();
                      // Looked up when clicked and not when the list was filled, so an id that the
                      // document no longer holds selects nothing.
                      selectMap = id && document ? document->Maps.GetOr(*id) : nullptr;
                      if (selectMap) {
                          deleteContent->SetText(Chosen(selectMap));
                      }
                  }});
         }});
}

void WarCreatePanelEditor::CreateMap() {
    if (mapName.empty()) {
        UIUtils::SimpleTips(Localized(Texts::WarEditorChoosePicture), 0.6F, 1.2F);
        return;
    }
    // The new map is only in memory until it is saved, and it is not opened. Both lists are
    // refilled so that it can be chosen and the picture choice starts afresh.
    WarMapFileEditor::CreateMap(mapName);
    UpdateData();
    UpdateDeleteData();
}

void WarCreatePanelEditor::OpenMap() {
    if (!selectMap) {
        UIUtils::SimpleTips(Localized(Texts::WarEditorChooseMap), 0.6F, 1.2F);
        return;
    }
    // Only the id is passed, and the window looks the map up again in the document.
    OpenMapAction.Invoke(selectMap->id);
}

Task<> WarCreatePanelEditor::DeleteMap() {
    if (!selectMap) {
        UIUtils::SimpleTips(Localized(Texts::WarEditorChooseMap), 0.6F, 1.2F);
        co_return;
    }
    // The id is taken before the question is asked, because the selection can change while the
    // answer is awaited. The map that was asked about is the one deleted.
    const int id = selectMap->id;
    if (!co_await UIUtils::MsgWindowAskAwait(Chosen(selectMap))) {
        co_return;
    }
    try {
        WarMapFileEditor::DeleteMap(id);
    } catch (const std::exception& error) {
        ShowWarMapFileError(error);
        co_return;
    }
    if (const Handle<WarWindowEditor> window =
            UIManager::Instance().FindWindow<WarWindowEditor>()) {
        // If the deleted map is the one on show, its objects and picture must go as well.
        window->ForgetMap(id);
    }
    UpdateDeleteData();
}

void WarCreatePanelEditor::SaveToFile() {
    // An unreadable file, a missing document or a failed write arrives here as an exception and is
    // shown, so the success tip appears only after the save has returned.
    try {
        WarMapFileEditor::SaveToFile();
        UIUtils::SimpleTips(Localized(Texts::WarEditorSaved, EditorOutput::Folder().string()), 0.6F,
                            1.2F);
    } catch (const std::exception& error) {
        ShowWarMapFileError(error);
    }
}

void WarCreatePanelEditor::Close() { node()->SetActive(false); }

// The window.

void WarWindowEditor::OnAwake() {
    WindowBase::OnAwake();
    editPanel->OpenMapAction.Add(this, &WarWindowEditor::OpenMapByID);
    terrainToggle->onValueChanged.Add(this, &WarWindowEditor::SwitchTerrain);
    obstructToggle->onValueChanged.Add(this, &WarWindowEditor::SwitchObstruct);
    warMapNames = WarMapFileEditor::GetWarMapNames();
    // The store is static and outlives the window, so an open map left from an earlier one is
    // dropped before reading.
    WarMapFileEditor::currentMap() = nullptr;
    try {
        if (const auto stopped = WarMapFileEditor::OpenFromServer()) {
            // A message is only kept here, whether for a save that was finished late or for a
            // failed read. OnStart shows it.
            openedMessage_ = EditorOutput::Told(*stopped, WarMapFileEditor::ClientOutputPath());
        }
    } catch (const std::exception& error) {
        Log::Warning(Format("The war map file: {0}", error.what()));
        openedMessage_ = Localized(Texts::WarEditorNotOpened, error.what());
    }
    const Ref<WarMapDictionary>& data = WarMapFileEditor::data();
    if (data && !data->Maps.IsEmpty()) {
        WarMapFileEditor::currentMap() = data->Maps.Values().First();
    }
}

void WarWindowEditor::OnStart() {
    WindowBase::OnStart();
    if (WarMapFileEditor::currentMap()) {
        // The build is not awaited, so the rest of the start goes on while the picture loads.
        BuildCurrentMap();
    } else {
        OpenEditorPanel();
    }
    // A box opened while the window was made would stand under it, out of sight.
    if (!openedMessage_.empty()) {
        // The exchange empties the stored message, so it is shown once.
        UIUtils::ShowMessageBox({}, std::exchange(openedMessage_, {}));
    }
}

void WarWindowEditor::OpenEditorPanel() {
    editPanel->node()->SetActive(true);
    editPanel->ShowData();
}

void WarWindowEditor::Leave() {
    FinishWindow();
    ToolScenes::Leave();
}

void WarWindowEditor::OpenMapByID(int id) {
    const Ref<WarMapDictionary>& data = WarMapFileEditor::data();
    const Ref<WarMap> map = data ? data->Maps.GetOr(id) : nullptr;
    // An id that the document lacks leaves the present map open and untouched.
    if (!map) {
        return;
    }
    WarMapFileEditor::currentMap() = map;
    BuildCurrentMap();
}

void WarWindowEditor::ForgetMap(int id) {
    const Ref<WarMap> open = WarMapFileEditor::currentMap();
    // Deleting some other map leaves the view alone.
    if (open && open->id == id) {
        creater->Clear();
        MapRawImage->SetTexture(nullptr);
    }
}

Task<> WarWindowEditor::BuildCurrentMap() {
    const Ref<WarMap> map = WarMapFileEditor::currentMap();
    // The picture comes before the objects, and what follows waits for it. Without a map the name
    // is empty, and LoadMapBG reports that there is no picture.
    co_await LoadMapBG(map ? map->MapName : std::string());
    creater->CreateTerrains();
    creater->CreateObstructs();
    // Back in the cell mode: the cells answer, the obstructs do not, the palette is put away.
    if (terrainToggle->IsOn()) {
        SwitchTerrain(true);
    } else {
        terrainToggle->SetOn(true);
    }
    // Done after the terrain switch and for the objects just made, so the mode is the same
    // whichever one was active before.
    creater->ObstructEventHandlerEnabled(false);
    ObstructMenu->SetActive(false);
}

Task<> WarWindowEditor::LoadMapBG(std::string name) {
    if (pictureLoaded_) {
        // Cleared before the wait, so that closing the window meanwhile does not unload the same
        // picture a second time.
        pictureLoaded_ = false;
        co_await UIUtils::Unload2DMap();
    }
    if (name.empty()) {
        MapRawImage->SetTexture(nullptr);
        UIUtils::ShowMessageBox({}, Localized(Texts::EditorNoMapPicture));
        co_return;
    }
    co_await UIUtils::Load2DMap(name, true);
    // Set only once the load has finished, so a load that throws leaves nothing marked for
    // unloading.
    pictureLoaded_ = true;
    MapRawImage->SetTexture(UIUtils::Get2DMapTexture(MapTextureSide, MapTextureSide));
}

void WarWindowEditor::SwitchTerrain(bool b) { creater->TerrainEventHandlerEnabled(b); }

void WarWindowEditor::SwitchObstruct(bool b) {
    // Obstructs answer the pointer exactly while the palette is open.
    creater->ObstructEventHandlerEnabled(b);
    ObstructMenu->SetActive(b);
}

void WarWindowEditor::Update() {
    timeInterval += Time::DeltaTime();
    // A key that is held down acts at most once per interval. The time keeps adding up while no
    // key is pressed, so the first press after a pause is answered at once.
    if (timeInterval <= 1) {
        return;
    }
    if (Input::GetKey(Key::Q)) {
        EditorBtns->SetActive(false);
        timeInterval = 0;
    }
    // Checked after Q, so with both keys held the buttons end up shown.
    if (Input::GetKey(Key::W)) {
        EditorBtns->SetActive(true);
        timeInterval = 0;
    }
    if (Input::GetKey(Key::E)) {
        timeInterval = 0;
    }
}

void WarWindowEditor::FinishWindow() {
    WindowBase::FinishWindow();
    if (pictureLoaded_) {
        // The flag is cleared first, so OnDestroy, which makes the same check, does not unload
        // again.
        pictureLoaded_ = false;
        UIUtils::Unload2DMap();
    }
}

void WarWindowEditor::OnDestroy() {
    // Covers a window that is destroyed without having been finished.
    if (pictureLoaded_) {
        pictureLoaded_ = false;
        UIUtils::Unload2DMap();
    }
    WindowBase::OnDestroy();
}

void GodsWarScene::Start() { UIManager::Instance().OpenWindow<WarWindowEditor>(); }

}  // namespace r47
