// The war map editor in its own scene, played as the content team plays it: the map panel creates,
// opens, deletes and saves maps; a chosen cell's settings change its record and its label; the
// filters show and hide cells; an obstruct moves, is deleted or is placed from the palette.
#include "app/build_config.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "catalog/ac_world_map.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/assets/text_asset.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/host/files.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/widgets/toggle.h"
#include "game/common/warboard/war_grid.h"
#include "game/common/warboard/war_terrain_base.h"
#include "game/tools/sandbox/world_map_editor.h"
#include "game/tools/warmap/war_creater_editor.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "game/tools/warmap/war_switches.h"
#include "game/tools/warmap/war_terrain_editor.h"
#include "game/tools/warmap/war_window_editor.h"
#include "tests/game/tools/stopped_save.h"
#include "tests/support/ui/stage_test.h"
#include "texts/tools.h"
#include "ui/framework/message_box_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Drives the editor through its window and compares three places: the records in WarMapFileEditor,
// the cells and obstructs that WarCreaterEditor has built from them, and the two copies on disk.
// WarMapFileEditor is static and outlives a test, so the constructor points its output at the
// test's own folder and releases what a former test left open. Files a test needs must be written
// before Open(), since the editor reads them as its scene opens.
struct WarMapEditor : StageTest {
    WarMapEditor() {
        BuildConfig::Override("EditorOutputFolder", (TestFolder() / "editors").string());
        WarMapFileEditor::Release();
    }

    // The war board's sample maps, as the editor finds them in its output folder.
    static void WriteSampleMaps() {
        // Only the client copy is written; a test that needs the server copy writes it or saves.
        const Ref<TextAsset> maps =
            AC_WorldMap::GetAsset<TextAsset>(AC_WorldMap::Items::GodsWarMapData);
        Files::Write(WarMapFileEditor::ClientOutputPath(), maps->Text());
    }

    // Enters the scene, waits for the window, which may come later than the scene, and gives the
    // board another second to be built. Tests count cells straight after this call, so they rely
    // on that last wait.
    static Handle<WarWindowEditor> Open() {
        Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::GodsWar));
        Pilot::WaitUntil([] { return bool(UIManager::Instance().FindWindow<WarWindowEditor>()); },
                         "the war map editor");
        const Handle<WarWindowEditor> window = UIManager::Instance().FindWindow<WarWindowEditor>();
        Pilot::Wait(1);
        return window;
    }

    static Handle<WarCreaterEditor> Builder() { return WarCreaterEditor::Instance(); }

    // Counts the cells whose own switch is on, which is what the filters change; a hidden parent
    // would make no difference to the number.
    static int Shown(const Handle<WarCreaterEditor>& builder) {
        int shown = 0;
        for (const auto& [id, cell] : builder->terrainDics) {
            shown += cell->node()->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    static void ExpectTip(int text) { Pilot::Expect(Format("\"{0}\"", Localized(text))); }

    // Parses the client copy from the disk, so that a check sees what was written and not what the
    // editor holds in memory.
    static WarMapDictionary ReadBack() {
        return WarMapDictionary::Parse(Files::Read(WarMapFileEditor::ClientOutputPath()));
    }
};

// The back key leaves the editor's scene with its window, as the close button does, where it
// took the window alone and left an empty scene that no key or tap could leave.
TEST_F(WarMapEditor, TheBackKeyLeavesTheEditorsSceneAsTheCloseButtonDoes) {
    const Handle<WarWindowEditor> window = Open();
    ASSERT_TRUE(window);
    // The bare stage has no lord whose city could be built.
    TestLog::AllowErrors();
    static_cast<WindowBase&>(*window).CloseByBackKey();
    // The scene goes over several steps, so the window is looked for only once another scene is
    // current.
    Pilot::WaitUntil(
        [] { return SceneDirector::Instance().CurrentScene() != AC_Scenes::Items::GodsWar; },
        "the editor's scene to go");
    EXPECT_FALSE(UIManager::Instance().FindWindow<WarWindowEditor>());
}

TEST_F(WarMapEditor, WithNoMapsTheMapPanelOpensOverNothingBuilt) {
    const Handle<WarWindowEditor> window = Open();
    EXPECT_TRUE(window->editPanel->node()->ActiveSelf());
    EXPECT_TRUE(Builder()->terrainDics.IsEmpty());
    // The list of maps is empty, yet the other grid is filled, for it does not depend on a map
    // file.
    EXPECT_EQ(window->editPanel->deleteGrid->ItemUsed.Count(), 0);
    EXPECT_GT(window->editPanel->grid->ItemUsed.Count(), 0);
}

// The copy that the editor opens, cut short as a damaged disk leaves it: one line says which file
// cannot be read, and neither copy is written over.
TEST_F(WarMapEditor, ADamagedClientCopyIsNamedInOneLineAndNothingIsWrittenOverIt) {
    WriteSampleMaps();
    const std::string whole = Files::Read(WarMapFileEditor::ClientOutputPath());
    // The server copy stays whole while the client copy is halved: as they differ, writing either
    // over the other would show in the comparisons at the end.
    Files::Write(WarMapFileEditor::SvrOutputPath(), whole);
    Files::Write(WarMapFileEditor::ClientOutputPath(), whole.substr(0, whole.size() / 2));
    Open();
    const Handle<MessageBoxWindow> box = UIManager::Instance().FindWindow<MessageBoxWindow>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->node()->ActiveInHierarchy());
    const std::string shown = box->contentLbl->Text();
    // The reason in brackets comes from the reader of the file and is left open; only the words
    // around it are fixed.
    EXPECT_TRUE(shown.starts_with(
        Localized(Texts::WarEditorNotOpened,
                  WarMapFileEditor::ClientOutputPath().string() + " cannot be read (")))
        << shown;
    EXPECT_TRUE(shown.ends_with("), and nothing is written over it")) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
    // After the failed open a save must refuse too, or it would replace both copies with whatever
    // the editor holds.
    EXPECT_ANY_THROW(WarMapFileEditor::SaveToFile());
    EXPECT_EQ(Files::Read(WarMapFileEditor::SvrOutputPath()), whole);
    EXPECT_EQ(Files::Read(WarMapFileEditor::ClientOutputPath()), whole.substr(0, whole.size() / 2));
}

// A save that stopped between the copies is ended as the editor opens, with the maps it saved, and
// one message says so.
TEST_F(WarMapEditor, ASaveStoppedBetweenTheCopiesIsEndedAsTheEditorOpensAndSaidOnce) {
    WriteSampleMaps();
    // The maps are loaded and changed here without the scene, to prepare the files that the editor
    // will find.
    WarMapFileEditor::OpenFromServer();
    const int count = WarMapFileEditor::data()->Maps.Count();
    WarMapFileEditor::CreateMap("godswar_map_1");
    // The server copy now has the new map and the client copy is missing.
    SaveStoppedAtTheClientCopy(WarMapFileEditor::ClientOutputPath(), &WarMapFileEditor::SaveToFile);
    // Without this the new map would still be in memory, and the test could not tell that the
    // editor took it from the disk.
    WarMapFileEditor::Release();

    Open();
    const Handle<MessageBoxWindow> box = UIManager::Instance().FindWindow<MessageBoxWindow>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->node()->ActiveInHierarchy());
    EXPECT_EQ(box->contentLbl->Text(),
              Localized(Texts::EditorSaveFinished, "GodsWarMapData.bytes"));
    // One map more than the samples proves that the server copy was read; the next line proves
    // that the client copy was written again from it.
    EXPECT_EQ(WarMapFileEditor::data()->Maps.Count(), count + 1);
    EXPECT_EQ(ReadBack().Maps.Count(), count + 1);
}

// A stopped save whose client copy stays unwritable, a folder in its place, cannot be ended: the
// editor still opens, with the maps that the save was writing, and says once that the copy could
// not be written.
TEST_F(WarMapEditor, AnOpenThatCannotEndAStoppedSaveStillOpensWithItsMapsAndSaysSoOnce) {
    WriteSampleMaps();
    WarMapFileEditor::OpenFromServer();
    const int count = WarMapFileEditor::data()->Maps.Count();
    WarMapFileEditor::CreateMap("godswar_map_1");
    const std::filesystem::path client = WarMapFileEditor::ClientOutputPath();
    // With true the folder stays where the client copy belongs, so the write that should end the
    // save as the editor opens fails as well.
    SaveStoppedAt(client, &WarMapFileEditor::SaveToFile, true);
    WarMapFileEditor::Release();

    const Handle<WarWindowEditor> window = Open();
    ASSERT_TRUE(window);
    const Handle<MessageBoxWindow> box = UIManager::Instance().FindWindow<MessageBoxWindow>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->node()->ActiveInHierarchy());
    // The message carries the file's name and the system's own reason for refusing to write to a
    // folder.
    EXPECT_EQ(box->contentLbl->Text(),
              Localized(Texts::EditorSaveUnfinished, "GodsWarMapData.bytes",
                        Format("cannot write {0}: Is a directory", client.string())));
    // The failed write must not cost the maps: they are loaded, the new one included, and one of
    // them is open.
    ASSERT_TRUE(WarMapFileEditor::data());
    EXPECT_EQ(WarMapFileEditor::data()->Maps.Count(), count + 1);
    EXPECT_TRUE(WarMapFileEditor::currentMap());
}

TEST_F(WarMapEditor, TheFirstMapIsBuiltInCellModeAndRebuildingReusesTheCells) {
    WriteSampleMaps();
    const Handle<WarWindowEditor> window = Open();
    const Ref<WarMap> first = WarMapFileEditor::data()->Maps.Values().First();
    // The first map of the file is opened without being chosen, which is why the map panel is
    // closed below.
    ASSERT_EQ(WarMapFileEditor::currentMap(), first);
    const Handle<WarCreaterEditor> builder = Builder();
    EXPECT_EQ(builder->terrainDics.Count(), first->Terrains.Count());
    EXPECT_EQ(builder->obstructs.Count(), first->Obstructs.Count());
    EXPECT_FALSE(window->editPanel->node()->ActiveSelf());
    EXPECT_TRUE(window->terrainToggle->IsOn());
    EXPECT_FALSE(window->ObstructMenu->ActiveSelf());
    // In cell mode a cell's collider is on.
    EXPECT_TRUE(builder->terrainDics.Values().First()->imageCollider->ActiveSelf());

    // Cells in use hang under one parent and spare ones under the other. Building the same map
    // again may move nodes between the two, but an unchanged sum shows that none was added.
    const int nodes = builder->TerrainParent->ChildCount() + builder->PoolParent->ChildCount();
    window->OpenMapByID(first->id);
    Pilot::Wait(1);
    EXPECT_EQ(builder->terrainDics.Count(), first->Terrains.Count());
    EXPECT_EQ(builder->TerrainParent->ChildCount() + builder->PoolParent->ChildCount(), nodes);
}

// Creating changes only the records in memory; the file is written by the save button. The samples
// hold three maps, so the new one is listed with the id 4.
TEST_F(WarMapEditor, CreatingNeedsAPictureAndAddsTheMapToTheListWithoutWriting) {
    WriteSampleMaps();
    const std::string before = Files::Read(WarMapFileEditor::ClientOutputPath());
    const Handle<WarWindowEditor> window = Open();
    const Ref<WarMap> open = WarMapFileEditor::currentMap();
    Pilot::Tap("WarWindowEditor/bar/\"Maps\"");
    Pilot::Tap("mapPanel/create");
    ExpectTip(Texts::WarEditorChoosePicture);
    EXPECT_EQ(WarMapFileEditor::data()->Maps.Count(), 3);

    Pilot::Tap("pictures/famous_map_2");
    EXPECT_EQ(window->editPanel->mapName, "famous_map_2");
    Pilot::Tap("mapPanel/create");
    Pilot::Expect("maps/\"4:famous_map_2\"");
    // The picture is given up once it is used, so another map needs another choice, and the map
    // that was open stays open.
    EXPECT_TRUE(window->editPanel->mapName.empty());
    EXPECT_EQ(WarMapFileEditor::currentMap(), open);
    EXPECT_EQ(Files::Read(WarMapFileEditor::ClientOutputPath()), before);

    Pilot::Tap("mapPanel/save");
    EXPECT_TRUE(ReadBack().Maps.ContainsKey(4));
    // One save writes both copies with the same content.
    EXPECT_EQ(Files::Read(WarMapFileEditor::SvrOutputPath()),
              Files::Read(WarMapFileEditor::ClientOutputPath()));
}

TEST_F(WarMapEditor, OpeningAndDeletingNeedAChosenMapAndDeletingTheOpenOneClearsTheBoard) {
    WriteSampleMaps();
    const Handle<WarWindowEditor> window = Open();
    window->OpenEditorPanel();
    // Neither button has a map to work on yet, so each answers with the tip alone.
    for (const std::string_view button : {"open", "delete"}) {
        Pilot::Tap(Format("mapPanel/{0}", button));
        ExpectTip(Texts::WarEditorChooseMap);
    }

    Pilot::Tap("maps/\"2:godswar_map_1\"");
    Pilot::Expect("mapChosen/\"ID:2  Name:godswar_map_1\"");
    Pilot::Tap("mapPanel/open");
    Pilot::Wait(1);
    EXPECT_EQ(WarMapFileEditor::currentMap()->id, 2);

    // The choice stays for the delete button.
    Pilot::Tap("mapPanel/delete");
    Pilot::Expect("MsgWindow/~\"ID:2  Name:godswar_map_1\"");
    // Cancelling keeps the map and the choice too, for the next tap on delete asks again without a
    // new choice.
    Pilot::Tap("MsgWindow/\"Cancel\"");
    EXPECT_TRUE(WarMapFileEditor::data()->Maps.ContainsKey(2));
    Pilot::Tap("mapPanel/delete");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::ExpectGone("maps/\"2:godswar_map_1\"");
    // Unlike creating, a confirmed deletion reaches the file at once: the save button was not
    // tapped.
    EXPECT_FALSE(ReadBack().Maps.ContainsKey(2));
    // The deleted map was the open one, so no current map may be left, nor cells that belong to
    // its records.
    EXPECT_FALSE(WarMapFileEditor::currentMap());
    EXPECT_TRUE(Builder()->terrainDics.IsEmpty());
}

TEST_F(WarMapEditor, AChosenCellTurnsBlueAndItsSettingsChangeItsRecordAndLabel) {
    WriteSampleMaps();
    Open();
    const Handle<WarCreaterEditor> builder = Builder();
    const Handle<WarTerrainEditor> cell = builder->terrainDics.Values().First();
    const Handle<WarTerrainEditor> other = builder->terrainDics.Values().Last();
    const Handle<WarTerrainSettingPanelEditor> panel = builder->setPanel;
    // The cell is chosen through its group, which keeps one choice at a time; the panel then shows
    // that cell's record.
    builder->groupTerrain->ChangeCurrentTerrain(cell);
    Pilot::Step();
    EXPECT_EQ(cell->box->color(), ColorUtils::BLUE);
    EXPECT_TRUE(panel->node()->ActiveSelf());
    EXPECT_TRUE(panel->terrainToggles[cell->warTerrain->TerrainType]->IsOn());
    EXPECT_TRUE(panel->content->Text().starts_with(
        Localized(Texts::WarEditorCellPlace, cell->warTerrain->x, cell->warTerrain->y)));

    // Toggle 0 stands for no army, so the toggles run one ahead of the icon table: entry 1 belongs
    // to toggle 2.
    const Ref<GodsWarArmyIconDefine> army = TabtoyLoader::Config().GodsWarArmyIcon[1];
    panel->armyToggles[2]->SetOn(true);
    EXPECT_EQ(cell->warTerrain->ArmyType, army->armyType);
    EXPECT_TRUE(cell->armyImage->node()->ActiveSelf());
    EXPECT_NE(cell->text->Text().find(LanguageManager::ToLanguage(army->nameId)),
              std::string::npos);
    // Taking the army away sets the type to 0 and hides the picture, which would otherwise show an
    // army that the record lacks.
    panel->armyToggles[0]->SetOn(true);
    EXPECT_EQ(cell->warTerrain->ArmyType, 0);
    EXPECT_FALSE(cell->armyImage->node()->ActiveSelf());
    // For terrain the toggle's index is the type itself, with no shift.
    panel->terrainToggles[2]->SetOn(true);
    EXPECT_EQ(cell->warTerrain->TerrainType, 2);

    builder->groupTerrain->ChangeCurrentTerrain(other);
    Pilot::Step();
    // The former cell must go back to white when another is chosen, or two would look chosen.
    EXPECT_EQ(cell->box->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(other->box->color(), ColorUtils::BLUE);
}

TEST_F(WarMapEditor, AFilterTogglesItsAllToggleQuietlyAndTheLastFilterChangedDecides) {
    WriteSampleMaps();
    const Handle<WarWindowEditor> window = Open();
    const Handle<WarCreaterEditor> builder = Builder();
    const Handle<WarSwitchTerrain> terrain =
        window->node()->FindDescendant("terrainFilter")->GetComponent<WarSwitchTerrain>();
    const Handle<WarSwitchArmy> army =
        window->node()->FindDescendant("armyFilter")->GetComponent<WarSwitchArmy>();
    const int all = builder->terrainDics.Count();
    // The expected numbers are counted from the records, terrain type 5 and army type 0, and not
    // from what is shown.
    int plains = 0;
    int unarmed = 0;
    for (const auto& [id, cell] : builder->terrainDics) {
        plains += cell->warTerrain->TerrainType == 5 ? 1 : 0;
        unarmed += cell->warTerrain->ArmyType == 0 ? 1 : 0;
    }
    // Without a cell of this type the filter would hide nothing, and the check below would prove
    // nothing.
    ASSERT_GT(plains, 0);

    terrain->Toggles[5]->SetOn(false);
    EXPECT_FALSE(terrain->ToggleAll->IsOn());
    // Switching one type off clears the "all" toggle, but that must not switch the other types
    // off: only the cells of type 5 are hidden.
    EXPECT_EQ(Shown(builder), all - plains);
    terrain->ToggleAll->SetOn(true);
    EXPECT_TRUE(terrain->Toggles[5]->IsOn());
    EXPECT_EQ(Shown(builder), all);

    army->Toggles[0]->SetOn(false);
    EXPECT_EQ(Shown(builder), all - unarmed);
    terrain->Toggles[3]->SetOn(false);
    terrain->Toggles[3]->SetOn(true);
    // The army filter still has type 0 off, yet the whole board is shown: the filters are not
    // combined, and the terrain filter, changed last, decides alone.
    EXPECT_EQ(Shown(builder), all);

    window->node()->FindDescendant("labels")->GetComponent<Toggle>()->SetOn(false);
    EXPECT_FALSE(builder->terrainDics.Values().First()->text->node()->ActiveSelf());
}

TEST_F(WarMapEditor, AnObstructMovesToWholeCoordinatesOrIsDeleted) {
    WriteSampleMaps();
    const Handle<WarWindowEditor> window = Open();
    window->obstructToggle->SetOn(true);
    EXPECT_TRUE(window->ObstructMenu->ActiveSelf());
    const Handle<WarCreaterEditor> builder = Builder();
    ASSERT_FALSE(builder->obstructs.IsEmpty());
    const Handle<WarObstructEditor> obstruct = builder->obstructs.First();
    builder->groupObstruct->ChangeCurrentTerrain(obstruct);
    Pilot::Step();
    const Handle<WarObstructPanel> panel = builder->warObstructPanel;
    EXPECT_TRUE(panel->node()->ActiveSelf());

    Pilot::Type("obstructPanel/x", "40");
    Pilot::Type("obstructPanel/y", "-20");
    Pilot::Tap("obstructPanel/apply");
    // Applying moves the record and the node together; the record is changed in place, so the
    // map's list still holds the same object.
    EXPECT_FLOAT_EQ(obstruct->warObstruct->x, 40);
    EXPECT_FLOAT_EQ(obstruct->warObstruct->y, -20);
    EXPECT_EQ(obstruct->node()->LocalPosition(), Vector3(40, -20, 0));
    EXPECT_EQ(WarMapFileEditor::currentMap()->Obstructs.First(), obstruct->warObstruct);

    Pilot::Type("obstructPanel/x", "");
    Pilot::Tap("obstructPanel/apply");
    // An empty field is no number: the tip appears and the former place stays.
    ExpectTip(Texts::WarEditorBadPlace);
    EXPECT_FLOAT_EQ(obstruct->warObstruct->x, 40);

    const int count = WarMapFileEditor::currentMap()->Obstructs.Count();
    // The record is held here because the obstruct is about to be deleted; it serves to show that
    // this one left the list, and not just some other.
    const Ref<WarObstruct> record = obstruct->warObstruct;
    Pilot::Tap("obstructPanel/deleteObstruct");
    EXPECT_EQ(WarMapFileEditor::currentMap()->Obstructs.Count(), count - 1);
    EXPECT_FALSE(WarMapFileEditor::currentMap()->Obstructs.Contains(record));
    EXPECT_EQ(builder->obstructs.Count(), count - 1);
}

TEST_F(WarMapEditor, APaletteChoiceIsPlacedWhereTheLeftButtonGoesCutTowardsZero) {
    WriteSampleMaps();
    const Handle<WarWindowEditor> window = Open();
    Pilot::Tap("WarWindowEditor/bar/obstructMode");
    const Handle<WarEditorMouse> mouse =
        window->node()->FindDescendant("palette")->GetComponent<WarEditorMouse>();
    int count = WarMapFileEditor::currentMap()->Obstructs.Count();

    // The right button gives the choice up.
    Pilot::Tap("palette/2101");
    EXPECT_TRUE(mouse->SelectImage);
    EXPECT_TRUE(mouse->isTree);
    EXPECT_EQ(mouse->SpriteName, "Map_2101");
    EXPECT_TRUE(mouse->MouseArrawImage->node()->ActiveSelf());
    // A step after the tap, the choice must still be there: the click that made it neither places
    // nor drops it.
    Pilot::Step();
    EXPECT_TRUE(mouse->SelectImage);
    RawInput::MouseDown(Vector2(100, 100), MouseButton::Right);
    Pilot::Step(2);
    RawInput::MouseUp(Vector2(100, 100), MouseButton::Right);
    Pilot::Step();
    EXPECT_FALSE(mouse->SelectImage);
    EXPECT_EQ(WarMapFileEditor::currentMap()->Obstructs.Count(), count);

    // The pointer's place in the layer is cut towards zero, a negative fraction as a positive one.
    const List<Ref<WarObstruct>>& placed = WarMapFileEditor::currentMap()->Obstructs;
    // 12.7 becomes 12, where rounding would give 13, and -3.9 becomes -3, where rounding down
    // would give -4. The second pair swaps the signs of x and y.
    for (const auto& [pointer, stored] : List<std::pair<Vector2, Vector2>>{
             {{12.7F, -3.9F}, {12, -3}}, {{-41.3F, 20.6F}, {-41, 20}}}) {
        SCOPED_TRACE(Format("({0}, {1})", pointer.x, pointer.y));
        Pilot::Tap("palette/3101");
        EXPECT_FALSE(mouse->isTree);
        // The place is given in the layer's own units and turned into a screen point, since the
        // mouse works in those.
        const Vector2 screen = Canvases::LocalToScreen(mouse->TempObstructParent, pointer);
        RawInput::MouseMove(screen);
        Pilot::Step(2);
        const Vector3 follower = mouse->MouseArrawImage->node()->LocalPosition();
        // The way to the screen and back may shift the place a little. Within 0.01 the fractions,
        // 0.3 to 0.9, cannot cross a whole number, so the stored values are certain.
        ASSERT_NEAR(follower.x, pointer.x, 0.01F);
        ASSERT_NEAR(follower.y, pointer.y, 0.01F);
        RawInput::MouseDown(screen);
        Pilot::Step(2);
        RawInput::MouseUp(screen);
        Pilot::Step();
        // Placing uses the choice up, so each round takes the palette again.
        EXPECT_FALSE(mouse->SelectImage);
        ASSERT_EQ(placed.Count(), count + 1);
        EXPECT_EQ(placed.Last()->ImageName, "Map_3101");
        EXPECT_EQ(placed.Last()->type, GodsWarUtil::OBSTRUCT);
        EXPECT_EQ(placed.Last()->x, stored.x);
        EXPECT_EQ(placed.Last()->y, stored.y);
        EXPECT_EQ(Builder()->obstructs.Count(), count + 1);
        ++count;
    }
}

TEST_F(WarMapEditor, QAndWHideAndShowTheControlsOnlyAfterASecondAndEResets) {
    const Handle<WarWindowEditor> window = Open();
    // The time starts from zero, so that what passed while the scene opened does not count towards
    // the second.
    window->timeInterval = 0;
    RawInput::KeyDown(Key::Q);
    Pilot::Step(2);
    // Two steps of holding Q are too short; 1.1 seconds pass the limit with a little to spare.
    EXPECT_TRUE(window->EditorBtns->ActiveSelf());
    Pilot::Wait(1.1F);
    EXPECT_FALSE(window->EditorBtns->ActiveSelf());
    RawInput::KeyUp(Key::Q);
    // E is held between the two keys, and W must then earn its own second: two steps leave the
    // controls hidden, 1.1 seconds bring them back.
    RawInput::KeyDown(Key::E);
    Pilot::Wait(1.1F);
    RawInput::KeyUp(Key::E);
    RawInput::KeyDown(Key::W);
    Pilot::Step(2);
    EXPECT_FALSE(window->EditorBtns->ActiveSelf());
    Pilot::Wait(1.1F);
    EXPECT_TRUE(window->EditorBtns->ActiveSelf());
    RawInput::KeyUp(Key::W);
}

}  // namespace
}  // namespace r47
