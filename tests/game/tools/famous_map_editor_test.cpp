// The famous-map editor in its scenes, played as the content team plays it: the pop-up creates,
// opens, deletes and copies maps; points are placed with the mouse, dragged, chosen, deleted and
// renumbered; the save writes what the markers show; the views and the picture's export.
#include "app/build_config.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "engine/canvas/label.h"
#include "engine/canvas/mask.h"
#include "engine/host/files.h"
#include "engine/input/input.h"
#include "engine/widgets/toggle.h"
#include "game/tools/editor_dropdown.h"
#include "game/tools/famousmap/famous_data_manager.h"
#include "game/tools/famousmap/famous_map_window_editor.h"
#include "tests/game/tools/stopped_save.h"
#include "tests/support/ui/stage_test.h"
#include "texts/tools.h"
#include "ui/framework/message_box_window.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

using Map = FamousData::FamousMapData;
using Point = FamousData::FamousPointData;

// Drives the editor window in its real scene with simulated taps, drags and keys, and compares
// three views of the same maps: the open document, the markers in the window's lists and the two
// files on disk. The constructor redirects the output folder and releases the static document,
// which could otherwise carry over from an earlier test. A test that needs maps puts its files in
// place before it calls Open, because entering the scene is what reads them. Messages are read
// from whichever box is open, so tests that expect several close them in between.
struct FamousMapEditor : StageTest {
    FamousMapEditor() {
        BuildConfig::Override("EditorOutputFolder", (TestFolder() / "editors").string());
        FamousDataManager::Release();
    }

    // A document of two maps on "famous_map_1": map 1 with its own city and a normal point, map 2
    // with its own city alone.
    static void WriteMaps(bool famous) {
        // The mode decides which pair of files the two path methods name, so it is set before they
        // are asked.
        FamousDataManager::isFamous() = famous;
        FamousData document;
        document.maps.Add(
            1,
            Share(Map{
                .id = 1,
                .mapName = "famous_map_1",
                .points = {
                    Share(Point{}),
                    Share(Point{.id = 1, .camp = FamousData::Camp::Normal, .x = 120, .y = -80})}}));
        document.maps.Add(
            2, Share(Map{.id = 2, .mapName = "famous_map_1", .points = {Share(Point{})}}));
        // Both copies get the same text directly and not through the editor's save, so the open
        // that follows finds no stopped save to end.
        Files::Write(FamousDataManager::SvrOutputPath(), document.ToText());
        Files::Write(FamousDataManager::ClientOutputPath(), document.ToText());
    }

    static Handle<FamousMapWindowEditor> Open(bool famous = true) {
        Pilot::Await(SceneDirector::Instance().EnterScene(famous ? AC_Scenes::Items::FamousMap
                                                                 : AC_Scenes::Items::EnemyMap));
        // The window may come later than the scene, so the wait is for the window itself; the
        // further second gives it time before a test touches it.
        Pilot::WaitUntil(
            [] { return bool(UIManager::Instance().FindWindow<FamousMapWindowEditor>()); },
            "the famous map editor");
        Pilot::Wait(1);
        return UIManager::Instance().FindWindow<FamousMapWindowEditor>();
    }

    // Parses the client copy from disk on each call, so it shows what has been saved and never the
    // open document, which may be ahead of it.
    static Ref<FamousData> Written() {
        return FamousData::Parse(Files::Read(FamousDataManager::ClientOutputPath()));
    }

    static std::string ShownMessage() {
        const Handle<MessageBoxWindow> box = UIManager::Instance().FindWindow<MessageBoxWindow>();
        return box ? box->contentLbl->Text() : std::string();
    }

    // Windows that are not open are skipped, so this can be called at any point. The two steps let
    // the closing run before a test looks for a message again.
    static void CloseMessages() {
        for (const Handle<WindowBase>& window :
             {UIManager::Instance().FindWindow<MessageBoxWindow>().As<WindowBase>(),
              UIManager::Instance().FindWindow<MsgWindow>().As<WindowBase>()}) {
            if (window) {
                window->FinishWindow();
            }
        }
        Pilot::Step(2);
    }

    // Turns the type's toggle on, as a tap on it does when another was on.
    static void Choose(const Handle<FamousMapWindowEditor>& window, int typeIndex) {
        // All toggles are turned off without notice first, so that the SetOn below is a real
        // change and is reported even when the wanted type was already on.
        for (const Handle<UIToggleItem>& item : window->data.toggleGroup->items()) {
            item->toggle->SetOnWithoutNotify(false);
        }
        window->data.toggleGroup->items()[typeIndex]->toggle->SetOn(true);
    }

    // Chooses a type in the bar and places the point with a left click on the map.
    static void Place(const Handle<FamousMapWindowEditor>& window, int typeIndex) {
        Choose(window, typeIndex);
        // The window needs this step to make the point that follows the pointer. A tap right after
        // the choice would find nothing to put down.
        Pilot::Step();
        Pilot::Tap("@0.4,0.45");
        Pilot::Step(2);
    }
};

// The back key leaves the editor's scene with its window, as the close button does.
TEST_F(FamousMapEditor, TheBackKeyLeavesTheEditorsSceneAsTheCloseButtonDoes) {
    const Handle<FamousMapWindowEditor> window = Open();
    ASSERT_TRUE(window);
    // The bare stage has no lord whose city could be built.
    TestLog::AllowErrors();
    static_cast<WindowBase&>(*window).CloseByBackKey();
    // The wait is for the scene to change, since the window could close and leave the user in an
    // empty editor scene.
    Pilot::WaitUntil(
        [] { return SceneDirector::Instance().CurrentScene() != AC_Scenes::Items::FamousMap; },
        "the editor's scene to go");
    EXPECT_FALSE(UIManager::Instance().FindWindow<FamousMapWindowEditor>());
}

TEST_F(FamousMapEditor, WithoutAFileTheCreatePopUpOffersTheFamousPictures) {
    // With no files there is no map to show, so the editor opens the create pop-up by itself, with
    // 1 as the current operation, and has no markers.
    const Handle<FamousMapWindowEditor> window = Open();
    EXPECT_TRUE(window->data.popwindow->ActiveSelf());
    EXPECT_EQ(window->currentOperIndex, 1);
    EXPECT_EQ(window->data.dropTitle->Text(), Localized(Texts::FamousCreateTitle));
    ASSERT_FALSE(window->MapNames.IsEmpty());
    EXPECT_EQ(window->data.drop->Options(), window->MapNames);
    for (const std::string& name : window->MapNames) {
        EXPECT_NE(name.find("famous"), std::string::npos) << name;
    }
    EXPECT_TRUE(window->lists.IsEmpty());
}

// The copy that the editor opens first, emptied of all but its first bytes: one line names it, the
// create pop-up waits, and a new map is not written over the damaged file.
TEST_F(FamousMapEditor, ADamagedCopyIsNamedInOneLineAndNothingIsWrittenOverIt) {
    // Only the server copy is damaged. The client copy still holds both maps, but the editor does
    // not quietly fall back on it: the user is told and must decide what to do.
    WriteMaps(true);
    Files::Write(FamousDataManager::SvrOutputPath(), "{\"maps\": {\"1\"");
    const Handle<FamousMapWindowEditor> window = Open();
    const std::string shown = ShownMessage();
    EXPECT_TRUE(shown.starts_with(Localized(
        Texts::FamousNotOpened, FamousDataManager::SvrOutputPath().string() + " cannot be read (")))
        << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
    EXPECT_TRUE(window->data.popwindow->ActiveSelf());
    // The refusal outlasts the open. A save at this point would replace both copies with a
    // document that never held their maps.
    EXPECT_ANY_THROW(FamousDataManager::WriteToServer());
    EXPECT_EQ(Files::Read(FamousDataManager::SvrOutputPath()), "{\"maps\": {\"1\"");
}

// A save that stopped between the copies is ended as the editor opens, with the maps it saved, and
// one message says so.
TEST_F(FamousMapEditor, ASaveStoppedBetweenTheCopiesIsEndedAsTheEditorOpensAndSaidOnce) {
    WriteMaps(true);
    FamousDataManager::OpenFromServer();
    // Map 3 is in neither file when the save begins, so finding it later proves that the editor
    // opened the stopped save and not an older copy.
    FamousDataManager::CreateMap("famous_map_2");
    SaveStoppedAtTheClientCopy(FamousDataManager::ClientOutputPath(),
                               &FamousDataManager::WriteToServer);
    // The document is dropped from memory, so the maps that the editor shows have to come from the
    // disk.
    FamousDataManager::Release();

    Open();
    EXPECT_EQ(ShownMessage(), Localized(Texts::EditorSaveFinished, "famousData.bytes"));
    // Finding the window does not prove that the user can see it, so its node is checked as well.
    EXPECT_TRUE(UIManager::Instance().FindWindow<MessageBoxWindow>()->node()->ActiveInHierarchy());
    EXPECT_EQ(FamousDataManager::data()->maps.Keys(), (List<int>{1, 2, 3}));
    EXPECT_EQ(Written()->maps.Keys(), (List<int>{1, 2, 3}));
}

// A stopped save whose client copy stays unwritable, a folder in its place, cannot be ended: the
// editor still opens, with the maps that the save was writing, and says once that the copy could
// not be written.
TEST_F(FamousMapEditor, AnOpenThatCannotEndAStoppedSaveStillOpensWithItsMapsAndSaysSoOnce) {
    WriteMaps(true);
    FamousDataManager::OpenFromServer();
    FamousDataManager::CreateMap("famous_map_2");
    const std::filesystem::path client = FamousDataManager::ClientOutputPath();
    // The client path is still a folder when the editor opens, so its own try to write the copy
    // fails too, and the system's reason becomes part of the message.
    SaveStoppedAt(client, &FamousDataManager::WriteToServer, true);
    FamousDataManager::Release();

    Open();
    EXPECT_EQ(ShownMessage(),
              Localized(Texts::EditorSaveUnfinished, "famousData.bytes",
                        Format("cannot write {0}: Is a directory", client.string())));
    EXPECT_TRUE(UIManager::Instance().FindWindow<MessageBoxWindow>()->node()->ActiveInHierarchy());
    // The client copy cannot be read here, so the maps are checked in the open document alone.
    EXPECT_EQ(FamousDataManager::data()->maps.Keys(), (List<int>{1, 2, 3}));
}

TEST_F(FamousMapEditor, CreatingTakesTheNextIdAndWritesBothFilesAtOnce) {
    WriteMaps(true);
    const Handle<FamousMapWindowEditor> window = Open();
    // The editor opens map 1 by itself. Each of its points gets a marker, listed under the point's
    // id and placed at the point's own x and y, as the second one shows with (120, -80).
    ASSERT_EQ(window->currentMapData()->id, 1);
    EXPECT_EQ(window->lists.Count(), 2);
    EXPECT_EQ(window->lists[1]->node()->AnchoredPosition(), Vector2(120, -80));

    window->CreateBtn();
    Pilot::Tap("drop/captionButton");
    Pilot::Tap("optionList/famous_map_2");
    EXPECT_EQ(window->data.drop->Text(), "famous_map_2");
    Pilot::Tap("popup/confirm");
    Pilot::Expect(Format("MsgWindow/\"{0}\"", Localized(Texts::FamousCreated, 3, "famous_map_2")));
    const Ref<FamousData> written = Written();
    // Maps 1 and 2 are taken, so the new one is 3. It is already in the file although nothing
    // tapped save: confirming the pop-up wrote it.
    ASSERT_TRUE(written->maps.ContainsKey(3));
    EXPECT_EQ(written->maps[3]->mapName, "famous_map_2");
    ASSERT_EQ(written->maps[3]->points.Count(), 1);
    EXPECT_EQ(written->maps[3]->points[0]->x, 0);
    EXPECT_EQ(Files::Read(FamousDataManager::SvrOutputPath()),
              Files::Read(FamousDataManager::ClientOutputPath()));
    // The window moves on to the new map, so the single marker of its own city replaces the two of
    // map 1.
    EXPECT_EQ(window->currentMapData()->id, 3);
    EXPECT_EQ(window->lists.Count(), 1);
    EXPECT_EQ(window->data.bottomDes->Text(), FamousMapWindowEditor::MapInfo(written->maps[3]));
}

TEST_F(FamousMapEditor, APlacedPointTakesTheChosenTypeUntilTheMapHoldsThirty) {
    WriteMaps(true);
    const Handle<FamousMapWindowEditor> window = Open();
    const Ref<Map> map = window->currentMapData();

    // The right button drops the point that follows the pointer.
    Choose(window, 2);
    Pilot::Step();
    ASSERT_TRUE(window->currentItem);
    // The button is held over two steps so that a frame can see it down. The map still has its two
    // points afterwards, so the point was dropped and not placed.
    RawInput::MouseDown(Vector2(300, 300), MouseButton::Right);
    Pilot::Step(2);
    RawInput::MouseUp(Vector2(300, 300), MouseButton::Right);
    EXPECT_FALSE(window->currentItem);
    EXPECT_EQ(map->points.Count(), 2);

    Place(window, 2);
    ASSERT_EQ(map->points.Count(), 3);
    // Ids 0 and 1 are taken, so the new point gets id 2. The camp on the next line is 2 for
    // another reason: it is the type that was chosen in the bar.
    EXPECT_EQ(map->points.Last()->id, 2);
    EXPECT_EQ(static_cast<int>(map->points.Last()->camp), 2);
    EXPECT_TRUE(window->lists.ContainsKey(2));
    EXPECT_FALSE(window->currentItem);

    // The rest is filled in directly, without clicks. The count is read before each add, so the
    // ids run from 13 to 39 and meet neither each other nor the ids 0 to 2.
    while (map->points.Count() < 30) {
        map->points.Add(Share(Point{.id = map->points.Count() + 10}));
    }
    Place(window, 1);
    EXPECT_EQ(ShownMessage(), Localized(Texts::FamousMapFull));
    EXPECT_EQ(map->points.Count(), 30);
    // A refused click leaves the point at the pointer, where an accepted one lets go of it.
    EXPECT_TRUE(window->currentItem);
}

TEST_F(FamousMapEditor, InTheEnemyModeEveryPointHelpsAndTheLimitIsSaidAsThirty) {
    WriteMaps(false);
    const Handle<FamousMapWindowEditor> window = Open(false);
    const Ref<Map> map = window->currentMapData();
    EXPECT_TRUE(FamousDataManager::ClientOutputPath().string().find("enemy") != std::string::npos);
    Place(window, 1);
    ASSERT_EQ(map->points.Count(), 3);
    // Point and marker differ in this mode: the point is stored with the camp Enemy, while its
    // marker takes the type Help. Code that works out one from the other has to keep to this.
    EXPECT_EQ(map->points.Last()->camp, FamousData::Camp::Enemy);
    EXPECT_EQ(window->lists[map->points.Last()->id]->currentType, FamousCityType::Help);

    while (map->points.Count() < 30) {
        map->points.Add(Share(Point{.id = map->points.Count() + 10}));
    }
    // Closes what earlier steps left open, so the text read next belongs to this click.
    CloseMessages();
    Place(window, 0);
    EXPECT_EQ(ShownMessage(), Localized(Texts::EnemyMapFull, 30));
}

TEST_F(FamousMapEditor, DeletingNeedsAChosenPointAndKeepsTheOwnCityInTheFamousMode) {
    for (const bool famous : {true, false}) {
        // Both modes run in one test, so the document of the first has to be dropped before the
        // files of the second are opened.
        FamousDataManager::Release();
        WriteMaps(famous);
        const Handle<FamousMapWindowEditor> window = Open(famous);
        const Ref<Map> map = window->currentMapData();
        window->DeletePoint();
        EXPECT_EQ(ShownMessage(), Localized(Texts::FamousChoosePoint));
        CloseMessages();

        window->lists[0]->data.toggle->SetOn(true);
        EXPECT_EQ(window->selectItem, window->lists[0]);
        window->DeletePoint();
        // Point 0 is the own city. In the famous mode it stays and a message says why, which
        // leaves 2 points; in the enemy mode it goes without a message, which leaves 1. Deleting
        // point 1 afterwards leaves 1 and 0.
        EXPECT_EQ(map->points.Count(), famous ? 2 : 1) << famous;
        EXPECT_EQ(ShownMessage(), famous ? Localized(Texts::FamousOwnCity) : std::string());
        CloseMessages();

        window->lists[1]->data.toggle->SetOn(true);
        window->DeletePoint();
        EXPECT_FALSE(window->lists.ContainsKey(1));
        // The choice is cleared with the marker, so a second delete could not act on a marker that
        // is gone.
        EXPECT_FALSE(window->selectItem);
        EXPECT_EQ(map->points.Count(), famous ? 1 : 0);
        // Nothing is written by a delete.
        EXPECT_EQ(Written()->maps[1]->points.Count(), 2);
        // The window is closed before the next mode begins, or the lookup by type in Open could
        // return this one.
        window->FinishWindow();
        Pilot::Step(2);
    }
}

TEST_F(FamousMapEditor, ADraggedMarkerIsSavedAtTwoFractionDigitsInBothFiles) {
    WriteMaps(true);
    const Handle<FamousMapWindowEditor> window = Open();
    const Handle<FamousCityItemEditor> marker = window->lists[1];
    Pilot::Drag("points/point1", "+0.1,0.05");
    EXPECT_FALSE(marker->PointIn);
    const Vector3 moved = marker->node()->LocalPosition();
    // The drag went right and up, and y grows upwards, so both coordinates must be larger than the
    // 120 and -80 they started from.
    EXPECT_GT(moved.x, 120);
    EXPECT_GT(moved.y, -80);
    // The point has its new x as soon as the drag ends, before any save. The expected value goes
    // through the same two-digit text, so both sides are rounded alike.
    EXPECT_FLOAT_EQ(marker->pointData->x, std::stof(Format("{0:F2}", moved.x)));

    // Moved without a drag, the marker is ahead of its point, so only the save can carry the place
    // over. It rounds 10.456 to 10.46 and -3.333 to -3.33.
    marker->node()->SetLocalPosition(Vector3(10.456F, -3.333F, 0));
    Pilot::Tap("operations/save");
    Pilot::Expect(Format("MsgWindow/\"{0}\"", Localized(Texts::FamousSaved)));
    const Ref<Point> point = Written()->maps[1]->points[1];
    EXPECT_FLOAT_EQ(point->x, 10.46F);
    EXPECT_FLOAT_EQ(point->y, -3.33F);
    EXPECT_EQ(Files::Read(FamousDataManager::SvrOutputPath()),
              Files::Read(FamousDataManager::ClientOutputPath()));
}

TEST_F(FamousMapEditor, RenumberingShowsTheNewIdsAtOnceButWritesNothing) {
    WriteMaps(true);
    const Handle<FamousMapWindowEditor> window = Open();
    const Ref<Map> map = window->currentMapData();
    // The ids are out of order on purpose, and the camp below makes both points Self, so y alone
    // decides. The second point, at -200, lies lower, so it moves to the front of the list and
    // gets id 0.
    map->points[0]->id = 7;
    map->points[1]->id = 4;
    map->points[1]->camp = FamousData::Camp::Self;
    map->points[1]->y = -200;
    const std::string before = Files::Read(FamousDataManager::ClientOutputPath());
    Pilot::Tap("operations/renumber");
    Pilot::Expect(
        Format("MsgWindow/\"{0}\"", Localized(Texts::FamousRenumbered, 1, "famous_map_1")));
    EXPECT_EQ(map->points[0]->y, -200);
    EXPECT_EQ(map->points[0]->id, 0);
    EXPECT_EQ(map->points[1]->id, 1);
    EXPECT_EQ(window->lists.Keys(), (List<int>{0, 1}));
    Pilot::Expect("points/point1/plates/~\"1\"");
    // The open document and the markers have changed, but the file has not; the new ids reach it
    // only with a later write.
    EXPECT_EQ(Files::Read(FamousDataManager::ClientOutputPath()), before);
}

TEST_F(FamousMapEditor, OpeningCopyingAndDeletingGoByTheDropDownsMap) {
    WriteMaps(true);
    const Handle<FamousMapWindowEditor> window = Open();
    Pilot::Tap("operations/open");
    // Both maps use the same picture, so the id ahead of the name is what tells them apart in the
    // list.
    EXPECT_EQ(window->data.drop->Options(),
              (List<std::string>{"1__famous_map_1", "2__famous_map_1"}));
    EXPECT_EQ(window->data.dropInfo->Text(),
              FamousMapWindowEditor::MapInfo(window->currentMapData()));
    // SetValue takes the place in the list and not a map id: 1 is the second entry, which is map
    // 2.
    window->data.drop->SetValue(1);
    Pilot::Tap("popup/confirm");
    Pilot::Step(2);
    EXPECT_EQ(window->currentMapData()->id, 2);
    EXPECT_EQ(window->lists.Count(), 1);

    // A copy of map 1, with the point dragged but not saved, is not written.
    FamousDataManager::data()->maps[1]->points[1]->x = 55;
    Pilot::Tap("operations/copy");
    // Map 2 is the open one, so choosing the first entry shows that the copy follows the drop-down
    // and not the map on the screen.
    window->data.drop->SetValue(0);
    Pilot::Tap("popup/confirm");
    Pilot::Expect(Format("MsgWindow/\"{0}\"",
                         Localized(Texts::FamousCopied, 1, "famous_map_1", 3, "famous_map_1")));
    EXPECT_EQ(window->currentMapData()->id, 3);
    EXPECT_EQ(window->currentMapData()->points[1]->x, 55);
    // The copy takes the unsaved 55 but has points of its own. If the two maps shared them,
    // dragging a marker on one would move it on the other.
    EXPECT_NE(window->currentMapData()->points[1], FamousDataManager::data()->maps[1]->points[1]);
    EXPECT_FALSE(Written()->maps.ContainsKey(3));
    CloseMessages();

    // Deleting every map leaves none open, and the delete pop-up says so.
    for (int left = 3; left > 0; --left) {
        // A delete asks twice, first in the pop-up and then in a message window. The messages are
        // closed at the end of each pass, so that the next Confirm found belongs to the next
        // delete.
        Pilot::Tap("operations/delete");
        Pilot::Tap("popup/confirm");
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Step(2);
        CloseMessages();
    }
    // No save was tapped, so the deletes themselves wrote the empty document.
    EXPECT_TRUE(Written()->maps.IsEmpty());
    EXPECT_FALSE(window->currentMapData());
    EXPECT_EQ(window->data.bottomDes->Text(), Localized(Texts::FamousNoMaps));
    EXPECT_TRUE(window->lists.IsEmpty());
}

TEST_F(FamousMapEditor, TheViewKeysStepThroughThreeViewsAndTheExportIsReplaced) {
    WriteMaps(true);
    const Handle<FamousMapWindowEditor> window = Open();
    // Each row is a key and what it leaves showing: the type toggles, the top part, the right
    // buttons and the mask. W keeps the top part and the mask, E hides all four and Q shows them
    // all.
    for (const auto& [key, types, top, buttons, mask] :
         List<std::tuple<Key, bool, bool, bool, bool>>{{Key::W, false, true, false, true},
                                                       {Key::E, false, false, false, false},
                                                       {Key::Q, true, true, true, true}}) {
        // The key is then held for 1.1 seconds from a timeInterval of 0, so no pass starts with a
        // value left by the one before.
        window->timeInterval = 0;
        RawInput::KeyDown(key);
        Pilot::Wait(1.1F);
        RawInput::KeyUp(key);
        Pilot::Step();
        EXPECT_EQ(window->data.toggleGroup->node()->ActiveSelf(), types) << static_cast<int>(key);
        EXPECT_EQ(window->data.topObj->ActiveSelf(), top);
        EXPECT_EQ(window->data.rightBtns->ActiveSelf(), buttons);
        EXPECT_EQ(window->data.mask->Enabled(), mask);
        EXPECT_FALSE(window->data.popwindow->ActiveSelf());
    }

    const std::filesystem::path shot = Folders::Data() / "ScreenShot.png";
    // An older file is put at the path first, so the check on the opening bytes proves that the
    // export replaced it. A PNG file starts with the byte 0x89 and the letters PNG.
    Files::Write(shot, "old");
    EXPECT_TRUE(window->SaveRenderTextureToPNG());
    EXPECT_TRUE(Files::Read(shot).starts_with("\x89PNG"));
}

}  // namespace
}  // namespace r47
