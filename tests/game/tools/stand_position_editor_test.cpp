// The stand-position editor in its scene, played with the mouse and its controls: markers are
// added, dragged and deleted; layouts are saved, opened and deleted as files of its directory; the
// preview hides the members from the farthest to the nearest; the bake writes the slot maps.
#include "app/build_config.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "engine/canvas/label.h"
#include "engine/host/files.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/toggle.h"
#include "game/battle/data/stand_position_dao.h"
#include "game/tools/standpos/army_function.h"
#include "net/codec.h"
#include "net/wire/battle.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// Drives the stand-position editor from opening its scene to reading the files it leaves behind.
// WriteLayout puts layouts into the directory, Open enters the scene and waits for the editor, and
// LastLog reads what the editor reported. Layouts are stored as fractions of the board, while
// markers stand in world units, so many expected values differ by a factor of ten. The tests tap
// the panel's controls where they can, and set markers, the selection or the aim directly where a
// precise state is needed.
struct StandPositionEditor : StageTest {
    // In a Chinese session the editor's lines read as the content team has always read them.
    StandPositionEditor() {
        BuildConfig::Override("EditorOutputFolder", (TestFolder() / "editors").string());
        Speak(LanguageType::Ch);
    }

    static void Speak(LanguageType language) {
        // The language is captured by value, because the source is asked again after this call has
        // returned.
        LanguageManager::SetLanguageSource(Unowned([language] { return language; }));
    }

    static void WriteLayout(const std::string& name, const List<Vector2>& points, Vector2 aim) {
        // Unit type 0 is the aim and 1 a normal unit, as in the header of the text form. Points
        // and aim are fractions of the board: 0.5 stands for 5 on a board 10 wide.
        StandLayoutModel model{.aim = {.unitType = 0, .position = aim}};
        for (const Vector2& point : points) {
            model.units.Add({.unitType = 1, .position = point});
        }
        Files::Write(StandPositionFiles::Directory() / (name + ".bytes"),
                     StandPositionFiles::ToBytes(model));
    }

    static Handle<ArmyFunction> Open() {
        Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::StandPositionEditor));
        Pilot::Step(2);
        Handle<ArmyFunction> editor;
        // The component may not be there yet when the scene has been entered, so the wait looks
        // for it again until the handle is set.
        Pilot::WaitUntil(
            [&] {
                const Handle<Node> root = Pilot::Expect("StandPositionEditor");
                editor = root->GetComponent<ArmyFunction>();
                return bool(editor);
            },
            "the stand-position editor");
        return editor;
    }

    static Vector2 ScreenOf(const Handle<ArmyFunction>& editor, Vector3 world) {
        return Vector2(editor->camera->WorldToScreenPoint(world));
    }

    // The last line of the log panel, or one so many before it.
    static std::string LastLog(const Handle<ArmyFunction>& editor, int before = 0) {
        const std::string& line = editor->logQueue[editor->logQueue.Count() - 1 - before];
        // The text of a log line starts after the four characters of its marker, so a line ending
        // in "] > saved" gives "saved". Every line read here must hold that marker, and before
        // must be smaller than the number of lines.
        return line.substr(line.find("] > ") + 4);
    }
};

TEST_F(StandPositionEditor, TheListShowsTheLayoutsAndCountsEveryFile) {
    WriteLayout("wedge", {{0.5F, 0.5F}}, {0.5F, 1});
    WriteLayout("column", {{0.5F, 0.5F}}, {0.5F, 1});
    Files::Write(StandPositionFiles::Directory() / "notes.txt", "x");
    const Handle<ArmyFunction> editor = Open();
    // The count takes in notes.txt, but the list leaves it out, as it shows layout files alone.
    EXPECT_EQ(LastLog(editor), "已经加载3个文件");
    Pilot::Expect("files/column.bytes");
    Pilot::Expect("files/wedge.bytes");
    Pilot::ExpectGone("files/notes.txt");
    EXPECT_EQ(editor->aimPoint->Position(), Vector3(0, 0.8F, 6.18F));
    // These two values turn a stored fraction into a world x: 0.9 becomes 0 + 0.9 * 10 = 9.
    EXPECT_FLOAT_EQ(editor->w, 10);
    EXPECT_FLOAT_EQ(editor->startX, 0);
    Pilot::Expect("count/\"当前站位个数：0\"");
}

TEST_F(StandPositionEditor, AnEnglishSessionReadsTheEditorsLinesInEnglish) {
    // The language has to change before Open, since the editor logs its first line while opening.
    Speak(LanguageType::En);
    WriteLayout("wedge", {{0.5F, 0.5F}}, {0.5F, 1});
    const Handle<ArmyFunction> editor = Open();
    EXPECT_EQ(LastLog(editor), "1 files loaded");
    Pilot::Expect("count/\"Markers: 0\"");
    Pilot::Tap("editPanel/saveAs");
    EXPECT_EQ(LastLog(editor), "Not saved: enter a file name");
    Pilot::Tap("editPanel/deleteFile");
    EXPECT_EQ(LastLog(editor), "No file to delete");
}

TEST_F(StandPositionEditor, AddedMarkersStandInRowsBeyondTheBoardsFarEdge) {
    const Handle<ArmyFunction> editor = Open();
    for (int i = 0; i < 7; ++i) {
        Pilot::Tap("editPanel/addOne");
    }
    ASSERT_EQ(editor->unitsInEdit.Count(), 7);
    // Rows hold five markers and start at x 11, one unit past the board's edge at 10. Marker k
    // stands at x = 11 + k % 5 and z = k / 5, so marker 6 is at (12, 1).
    for (const auto& [k, x, z] :
         List<std::tuple<int, float, float>>{{0, 11, 0}, {4, 15, 0}, {5, 11, 1}, {6, 12, 1}}) {
        EXPECT_FLOAT_EQ(editor->unitsInEdit[k]->Position().x, x) << k;
        EXPECT_FLOAT_EQ(editor->unitsInEdit[k]->Position().z, z) << k;
    }
    Pilot::Expect("count/\"当前站位个数：7\"");

    Pilot::Tap("editPanel/grid");
    // The grid takes the place of the seven loose markers: 25 remain, not 32, and the first now
    // stands at x 12 instead of 11.
    EXPECT_EQ(editor->unitsInEdit.Count(), 25);
    EXPECT_FLOAT_EQ(editor->unitsInEdit.First()->Position().x, 12);
    EXPECT_EQ(editor->selectedUnit, editor->unitsInEdit.Last());
}

TEST_F(StandPositionEditor, ASavedLayoutIsReadBackNearestToTheAimFirst) {
    const Handle<ArmyFunction> editor = Open();
    // A name must be a plain file name. An empty one, one that climbs out of the directory and one
    // that points into a subfolder are all refused with the same line.
    for (const std::string_view name : {"", "../escape", "sub/layout"}) {
        Pilot::Type("editPanel/fileName", name);
        Pilot::Tap("editPanel/saveAs");
        EXPECT_EQ(LastLog(editor), "保存失败，请输入文件名字") << name;
    }
    EXPECT_FALSE(Files::Exists(StandPositionFiles::Directory().parent_path() / "escape.bytes"));

    // Save writes to the file being edited, and none has been opened or named by a successful save
    // yet. The expected error is announced before the tap that logs it.
    TestLog::ExpectError("The layout was not saved");
    Pilot::Tap("editPanel/save");
    EXPECT_EQ(LastLog(editor), "文件保存失败");

    Pilot::Tap("editPanel/addOne");
    Pilot::Tap("editPanel/addOne");
    // The first marker is about 3.6 from the aim, as it is 3 off in x and 2 in z, and the second
    // is 1 away. Saving must therefore reverse the order in which they were added.
    editor->unitsInEdit[0]->SetPosition({2, 0.5F, 8});
    editor->unitsInEdit[1]->SetPosition({5, 0.5F, 9});
    editor->aimPoint->SetPosition({5, 0.8F, 10});
    Pilot::Type("editPanel/fileName", "arrow");
    Pilot::Tap("editPanel/saveAs");
    Pilot::Expect("files/arrow.bytes");
    EXPECT_EQ(editor->inEditingFileName, "arrow.bytes");
    const StandLayoutModel model =
        StandPositionFiles::FromBytes(Files::Read(StandPositionFiles::Directory() / "arrow.bytes"));
    ASSERT_EQ(model.units.Count(), 2);
    // World (5, 9) over the board's 10 gives (0.5, 0.9), and the height is not stored.
    EXPECT_EQ(model.units[0].position, Vector2(0.5F, 0.9F));
    EXPECT_EQ(model.units[1].position, Vector2(0.2F, 0.8F));
    EXPECT_EQ(model.aim.position, Vector2(0.5F, 1));
    Pilot::Expect("current/\"当前选择：arrow.bytes\"");
    // What the battle reads of it.
    const Ref<battle::StandPositionDAO> read = battle::StandPositionDAO::GetDaoByByte(
        Files::Read(StandPositionFiles::Directory() / "arrow.bytes"), 0, "arrow");
    ASSERT_EQ(read->Count(), 2);
    // The battle's point is the stored one doubled less 1: 0.5 becomes 0 and 0.9 becomes 0.8,
    // which puts the origin at the middle of the board.
    EXPECT_NEAR(read->GetPoint(0).x, 0, 1e-5);
    EXPECT_NEAR(read->GetPoint(0).y, 0.8F, 1e-5);
}

TEST_F(StandPositionEditor, TheTextFormIsWrittenBesideTheLayoutAndReadIntoTheModelAlone) {
    const Handle<ArmyFunction> editor = Open();
    // The text form takes its name from the file being edited, so without one trySave throws.
    EXPECT_ANY_THROW(editor->trySave());
    Pilot::Tap("editPanel/addOne");
    editor->unitsInEdit[0]->SetPosition({2, 0.5F, 8});
    editor->aimPoint->SetPosition({5, 0.8F, 10});
    Pilot::Type("editPanel/fileName", "arrow");
    Pilot::Tap("editPanel/saveAs");
    editor->trySave();
    EXPECT_EQ(LastLog(editor), "文件已经保存" + editor->fileDirName + "/arrow.csv");
    const std::filesystem::path text = StandPositionFiles::Directory() / "arrow.csv";
    // The text opens with the UTF-8 byte order mark and a header. The units come first and the aim
    // last, with no line break after it: the marker at (2, 8) gives 1,0.2,0.8 and the aim at (5,
    // 10) gives 0,0.5,1.
    EXPECT_EQ(Files::Read(text),
              "\xEF\xBB\xBF type,x,y, 0:the aim position . 1:normal unit  2: hero unit\r\n"
              "1,0.2,0.8\r\n0,0.5,1");
    // The layout that the battle reads is still the layout.
    EXPECT_EQ(
        StandPositionFiles::FromBytes(Files::Read(StandPositionFiles::Directory() / "arrow.bytes"))
            .units.Count(),
        1);

    Files::Write(text, "header\r\n1,0.5,0.5\r\n1,0.25,0.75");
    const StandLayoutModel read = editor->loadListFromFileCsv(text);
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "成功读取"));
    ASSERT_EQ(editor->unitEntityList.Count(), 2);
    EXPECT_EQ(editor->unitEntityList[1].position, Vector2(0.25F, 0.75F));
    // The rows above hold no line of type 0, so the aim falls back to zero instead of keeping its
    // earlier place.
    EXPECT_EQ(editor->aimPositionEntity.position, Vector2(0));
    EXPECT_EQ(read.units.Count(), 2);
    // Reading the text fills the lists of the model and leaves the markers on the board alone: two
    // units are read, and one marker still stands.
    EXPECT_EQ(editor->unitsInEdit.Count(), 1);

    // The row lacks its y. The read throws and must leave unitEntityList with the two units of the
    // read before.
    Files::Write(text, "header\r\n1,0.5");
    EXPECT_ANY_THROW(editor->loadListFromFileCsv(text));
    EXPECT_EQ(editor->unitEntityList.Count(), 2);
}

TEST_F(StandPositionEditor, OpeningAFileRebuildsTheMarkersAndABadOneChangesNothing) {
    WriteLayout("pair", {{0.1F, 0.2F}, {0.9F, 0.5F}}, {0.5F, 0.5F});
    // These bytes do not parse as a layout, but the .bytes ending still puts the file in the list,
    // where it can be tapped.
    Files::Write(StandPositionFiles::Directory() / "broken.bytes", "\xff\xff");
    const Handle<ArmyFunction> editor = Open();
    Pilot::Tap("files/pair.bytes");
    EXPECT_EQ(LastLog(editor), "打开：pair.bytes");
    ASSERT_EQ(editor->unitsInEdit.Count(), 2);
    EXPECT_FLOAT_EQ(editor->unitsInEdit[1]->Position().x, 9);
    EXPECT_FLOAT_EQ(editor->unitsInEdit[1]->Position().z, 5);
    EXPECT_FLOAT_EQ(editor->aimPoint->Position().x, 5);
    // A layout holds no height, so the aim keeps 0.8 while its x and z come from the file.
    EXPECT_FLOAT_EQ(editor->aimPoint->Position().y, 0.8F);

    Pilot::Tap("files/broken.bytes");
    EXPECT_EQ(LastLog(editor), "文件加载失败");
    // The file has to be parsed before the name or the markers change, so that a failure leaves
    // the open layout as it was.
    EXPECT_EQ(editor->inEditingFileName, "pair.bytes");
    EXPECT_EQ(editor->unitsInEdit.Count(), 2);

    // Deleting the open file keeps its name, and a save writes it again.
    Pilot::Tap("editPanel/deleteFile");
    // The deletion's line is the one before the last, because the editor logs another after it.
    EXPECT_EQ(LastLog(editor, 1), "删除了文件pair.bytes");
    EXPECT_FALSE(Files::Exists(StandPositionFiles::Directory() / "pair.bytes"));
    Pilot::ExpectGone("files/pair.bytes");
    Pilot::Tap("editPanel/save");
    EXPECT_TRUE(Files::Exists(StandPositionFiles::Directory() / "pair.bytes"));
}

TEST_F(StandPositionEditor, DeletingWithNoFileOrNoMarkerIsRefused) {
    const Handle<ArmyFunction> editor = Open();
    Pilot::Tap("editPanel/deleteFile");
    EXPECT_EQ(LastLog(editor), "没有需要删除的文件");
    Pilot::Tap("editPanel/addOne");
    editor->selectedUnit = editor->unitsInEdit[0];
    Pilot::Tap("editPanel/deleteMarker");
    EXPECT_TRUE(editor->unitsInEdit.IsEmpty());
    EXPECT_FALSE(editor->selectedUnit);
    // With nothing selected, the selection mark is put away at x -100, far off the board.
    EXPECT_FLOAT_EQ(editor->seleMark->Position().x, -100);
    // The aim marker is no stand position to delete.
    editor->selectedUnit = editor->aimPoint;
    Pilot::Tap("editPanel/deleteMarker");
    EXPECT_TRUE(editor->aimPoint);
}

// Snapping takes the whole unit below, also below zero: -0.2 goes to -1, not to 0.
TEST_F(StandPositionEditor, ADraggedMarkerFollowsTheBoardAndSnapsDownToWholeUnits) {
    WriteLayout("one", {{0.5F, 0.5F}}, {0.5F, 0.9F});
    const Handle<ArmyFunction> editor = Open();
    Pilot::Tap("files/one.bytes");
    const Handle<Node> marker = editor->unitsInEdit[0];
    // The board laid a unit further towards -z, so that the drag ends on it below zero.
    const Handle<Node> board = Pilot::Expect("StandPositionEditor/editBoard");
    board->SetPosition(board->Position() - Vector3(0, 0, 1));
    for (const bool snap : {false, true}) {
        // Both rounds drag the same marker from the same start, so the toggle alone accounts for
        // the difference in where it ends.
        editor->moveCellToggle->SetOn(snap);
        marker->SetPosition({5, 0.5F, 5});
        RawInput::MouseDown(ScreenOf(editor, marker->Position()));
        // The press, the move and the release each get steps of their own, so that the editor sees
        // them one after another as a drag.
        Pilot::Step(2);
        RawInput::MouseMove(ScreenOf(editor, {2.7F, 0, -0.2F}));
        Pilot::Step(2);
        RawInput::MouseUp(ScreenOf(editor, {2.7F, 0, -0.2F}));
        Pilot::Step(2);
        EXPECT_EQ(editor->selectedUnit, marker);
        // Without snapping the marker ends under the pointer at (2.7, -0.2); with it, both values
        // go down to whole units, (2, -1). The tolerance allows for the way through screen
        // coordinates.
        EXPECT_NEAR(marker->Position().x, snap ? 2 : 2.7F, 0.05F) << snap;
        EXPECT_NEAR(marker->Position().z, snap ? -1 : -0.2F, 0.05F) << snap;
        // The drag moves x and z only. The pointer aims at height 0, yet the marker stays at 0.5.
        EXPECT_FLOAT_EQ(marker->Position().y, 0.5F);
        EXPECT_FLOAT_EQ(editor->seleMark->Position().x, marker->Position().x);
        EXPECT_FALSE(editor->isDraging);
    }
}

TEST_F(StandPositionEditor, TheWheelZoomsButNeverBelowThree) {
    const Handle<ArmyFunction> editor = Open();
    const float start = editor->camera->orthographicSize;
    Pilot::Wheel("@0.5,0.5", -1);
    Pilot::Step();
    // One notch changes the size by 3, and a negative one widens the view. At that rate the 20
    // notches below would take off 60, so the size stops at its floor of 3.
    EXPECT_FLOAT_EQ(editor->camera->orthographicSize, start + 3);
    Pilot::Wheel("@0.5,0.5", 20);
    Pilot::Step();
    EXPECT_FLOAT_EQ(editor->camera->orthographicSize, 3);
}

TEST_F(StandPositionEditor, ThePreviewHidesTheFarthestFirstAndComesBack) {
    // With the aim at (0.5, 1), the units are 0.2, 0.5 and 0.9 away, so index 2 is the farthest
    // and must fall first.
    WriteLayout("three", {{0.5F, 0.8F}, {0.5F, 0.5F}, {0.5F, 0.1F}}, {0.5F, 1});
    const Handle<ArmyFunction> editor = Open();
    Pilot::Tap("files/three.bytes");
    Pilot::Tap("editPanel/preview");
    // The camera travels to its show position before the members start to fall, so the test waits
    // for the state and does not count steps.
    Pilot::WaitUntil([&] { return editor->workState == WorkState::showDeadAnimation; },
                     "the preview");
    EXPECT_FALSE(editor->editUI->ActiveSelf());
    EXPECT_FLOAT_EQ(editor->camera->node()->Position().z,
                    editor->cameraPosition2_show->Position().z);
    ASSERT_EQ(editor->unitsInShow.Count(), 3);
    Pilot::WaitUntil([&] { return !editor->unitsInShow[2]->ActiveSelf(); }, "the farthest to fall");
    EXPECT_TRUE(editor->unitsInShow[0]->ActiveSelf());
    EXPECT_TRUE(editor->unitsInShow[1]->ActiveSelf());
    Pilot::WaitUntil([&] { return editor->workState == WorkState::editing; }, "the way back");
    // By the time editing returns, even the nearest member has been hidden.
    EXPECT_FALSE(editor->unitsInShow[0]->ActiveSelf());
    EXPECT_TRUE(editor->editUI->ActiveSelf());
    EXPECT_FLOAT_EQ(editor->camera->node()->Position().z,
                    editor->cameraPosition1_edit->Position().z);

    // With no stand positions the camera turns back at once.
    Pilot::Tap("editPanel/deleteFile");
    editor->creatCubeArm();
    // The count is taken once, before the list shrinks. Each pass selects the last marker again,
    // since a deletion leaves nothing selected.
    for (int i = editor->unitsInEdit.Count(); i > 0; --i) {
        editor->selectedUnit = editor->unitsInEdit.Last();
        editor->deleteSelectedUnit();
    }
    Pilot::Tap("editPanel/preview");
    // With nobody to hide, the preview goes on to the camera's way back, and unitsInShow stays
    // empty.
    Pilot::WaitUntil([&] { return editor->workState == WorkState::CameraMoveToEdite; },
                     "the turn back");
    EXPECT_TRUE(editor->unitsInShow.IsEmpty());
}

TEST_F(StandPositionEditor, WithoutAnOutputFolderItOpensButKeepsNoLayout) {
    BuildConfig::Override("EditorOutputFolder", "");
    const Handle<ArmyFunction> editor = Open();
    Pilot::Tap("editPanel/addOne");
    Pilot::Type("editPanel/fileName", "kept");
    TestLog::ExpectError("The layout was not saved");
    Pilot::Tap("editPanel/saveAs");
    // The failure is the line before the last here, as the editor logs one more after it.
    EXPECT_EQ(LastLog(editor, 1), "文件保存失败");
    // A bare file name would resolve against the working directory, so that folder and the data
    // folder are both checked for a stray file.
    EXPECT_FALSE(Files::Exists(std::filesystem::current_path() / "kept.bytes"));
    EXPECT_FALSE(Files::Exists(Folders::Data() / "kept.bytes"));
}

TEST_F(StandPositionEditor, TheBakeWritesASlotMapForEveryOrderedPair) {
    WriteLayout("a", {{0.5F, 0.5F}, {0.2F, 0.2F}}, {0.5F, 1});
    WriteLayout("b", {{0.5F, 0.5F}, {0.8F, 0.8F}, {0.2F, 0.2F}}, {0.5F, 1});
    const Handle<ArmyFunction> editor = Open();
    // The notes are added after opening and still count in the bake's progress, so the bake reads
    // the directory anew.
    Files::Write(StandPositionFiles::Directory() / "notes.txt", "x");
    Pilot::Tap("editPanel/bake");
    Pilot::WaitUntil([&] { return LastLog(editor) == "结束"; }, "the bake");
    // Every file of the directory is counted, the notes too.
    EXPECT_EQ(LastLog(editor, 3), "正在计算 2/3");
    const Ref<wire::BakedStandPositionMaps> baked =
        Decode<wire::BakedStandPositionMaps>(Files::Read(StandPositionFiles::BakedMapsPath()));
    // Two layouts give 2 * 2 = 4 ordered pairs, each layout with itself included. The first is a
    // to a, which puts a to b at index 1.
    ASSERT_EQ(baked->pairs.Count(), 4);
    EXPECT_EQ(baked->pairs[1]->oldStandPositionName, "a");
    EXPECT_EQ(baked->pairs[1]->newStandPositionName, "b");
    // The map has one entry for each slot of the old layout, and a has two. Its slot 0 at (0.5,
    // 0.5) meets slot 0 of b, and its slot 1 at (0.2, 0.2) meets slot 2, leaving slot 1 of b
    // without a partner.
    ASSERT_EQ(baked->pairs[1]->map.Count(), 2);
    EXPECT_EQ(baked->pairs[1]->map[0]->newIndex, 0);
    EXPECT_EQ(baked->pairs[1]->map[1]->newIndex, 2);
}

}  // namespace
}  // namespace r47
