// The files that the editors write, each read back by the reader that the game uses: the war map
// file by the war board's, the famous maps by the invasion's, the layouts and the baked maps by
// the battle's; and the rules by which maps, points and slots get their ids.
#include <random>

#include "app/build_config.h"
#include "engine/canvas/label.h"
#include "engine/host/files.h"
#include "game/battle/data/stand_position_dao.h"
#include "game/tools/editor_output.h"
#include "game/tools/famousmap/famous_data_manager.h"
#include "game/tools/standpos/stand_position_files.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "net/codec.h"
#include "net/wire/battle.h"
#include "tests/game/tools/stopped_save.h"
#include "tests/support/ui/stage_test.h"
#include "ui/framework/message_box_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// Runs the editors' static classes against a scratch folder inside the test folder, which the
// constructor sets as the output folder before each test body. Most tests open or create a
// document, change it, save it, and then compare the bytes of the server and client copies or
// parse them with a game reader. The open document is static state of WarMapFileEditor and
// FamousDataManager, so a test that needs a fresh start calls Release or assigns data() first.
// Layouts go another way: a model becomes bytes or text, and the bake gathers the saved layouts
// and writes one file of slot maps between them.
struct EditorFiles : StageTest {
    EditorFiles() { BuildConfig::Override("EditorOutputFolder", Out().string()); }

    static std::filesystem::path Out() { return TestFolder() / "editors"; }

    // Gives an empty string when no message box is open, so a test can compare the text without
    // looking for the window first.
    static std::string ShownMessage() {
        const Handle<MessageBoxWindow> box = UIManager::Instance().FindWindow<MessageBoxWindow>();
        return box ? box->contentLbl->Text() : std::string();
    }
};

// War map file.

TEST_F(EditorFiles, ANewWarMapTakesTheSmallestFreeIdAndAFullGridOfOpenCells) {
    // Each pair holds the ids already taken and the id that the next map must get. A gap is filled
    // before the end is used: {1, 2, 4} gives 3 and {2, 3} gives 1, while {1, 2, 3} has no gap and
    // gives 4. The empty case shows that ids start at 1.
    for (const auto& [used, expected] :
         List<std::pair<List<int>, int>>{{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 2, 3}, 4}}) {
        // An empty dictionary is put in place after the release, because CreateMap with no
        // document open would take the maps from the files.
        WarMapFileEditor::Release();
        WarMapFileEditor::data() = Share(WarMapDictionary());
        for (const int id : used) {
            WarMapFileEditor::data()->Maps.Add(id, Share(WarMap{.id = id}));
        }
        EXPECT_EQ(WarMapFileEditor::CreateMap("godswar_map_1")->id, expected) << used.Count();
    }
    // The document still holds maps 1 to 4 of the last case, so this map gets a later id; only its
    // content matters from here on.
    const Ref<WarMap> map = WarMapFileEditor::CreateMap("godswar_map_1");
    EXPECT_EQ(map->MapName, "godswar_map_1");
    EXPECT_EQ(map->Terrains.Count(), 449);
    EXPECT_TRUE(map->Obstructs.IsEmpty());
    // The count of 449 alone would not show which cells exist. These four keys are in the grid and
    // start with terrain type 4 and army type 0, and the two keys checked after the loop are
    // outside it.
    for (const int cell : {50050, 61061, 31069, 42080}) {
        ASSERT_TRUE(map->Terrains.ContainsKey(cell)) << cell;
        EXPECT_EQ(map->Terrains[cell]->TerrainType, 4);
        EXPECT_EQ(map->Terrains[cell]->ArmyType, 0);
    }
    EXPECT_FALSE(map->Terrains.ContainsKey(30070));
    EXPECT_FALSE(map->Terrains.ContainsKey(62062));
}

TEST_F(EditorFiles, SavingWritesTheSameTextToBothCopiesWhichTheWarBoardReads) {
    // No copy exists yet, so this opens an empty document and the new map gets id 1, the key that
    // the checks on the parsed text use.
    WarMapFileEditor::OpenFromServer();
    const Ref<WarMap> map = WarMapFileEditor::CreateMap("godswar_map_1");
    // A new map has type 4 in this cell and no obstructs, so reading back a 2 and one obstruct
    // proves that the edits, and not the defaults, went through the file.
    map->Terrains[50050]->TerrainType = 2;
    map->Obstructs.Add(Share(WarObstruct{.ImageName = "Map_1003", .x = 40, .y = -20, .type = 1}));
    WarMapFileEditor::SaveToFile();

    // A path outside the test's folder would mean that the override had no effect, so the test
    // stops here rather than compare files from somewhere else.
    ASSERT_TRUE(WarMapFileEditor::ClientOutputPath().string().starts_with(Out().string()));
    const std::string server = Files::Read(WarMapFileEditor::SvrOutputPath());
    EXPECT_EQ(server, Files::Read(WarMapFileEditor::ClientOutputPath()));
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "【Write Famous Data Success】:" + server));
    const WarMapDictionary read = WarMapDictionary::Parse(server);
    ASSERT_TRUE(read.Maps.ContainsKey(1));
    EXPECT_EQ(read.Maps[1]->MapName, "godswar_map_1");
    EXPECT_EQ(read.Maps[1]->Terrains[50050]->TerrainType, 2);
    ASSERT_EQ(read.Maps[1]->Obstructs.Count(), 1);
    EXPECT_EQ(read.Maps[1]->Obstructs[0]->ImageName, "Map_1003");
    EXPECT_FLOAT_EQ(read.Maps[1]->Obstructs[0]->y, -20);
    // Parsing the text and writing it again gives the same bytes, so the reader loses nothing that
    // the editor wrote and a save without changes leaves the file as it was.
    EXPECT_EQ(read.ToJson(), server);
}

TEST_F(EditorFiles, OpeningReadsWhicheverCopyExistsAndNeverStartsEmptyOverOne) {
    // The document is put in place by hand and only turned into text, so the copies on disk are
    // just those that the test writes itself.
    WarMapFileEditor::data() = Share(WarMapDictionary());
    WarMapFileEditor::CreateMap("famous_map_2");
    const std::string saved = WarMapFileEditor::data()->ToJson();

    // Only the client copy, and then only the server copy.
    Files::Write(WarMapFileEditor::ClientOutputPath(), saved);
    // With the document released, the count of 1 can only come from the client copy.
    WarMapFileEditor::Release();
    WarMapFileEditor::OpenFromServer();
    EXPECT_EQ(WarMapFileEditor::data()->Maps.Count(), 1);
    Files::Delete(WarMapFileEditor::ClientOutputPath());
    Files::Write(WarMapFileEditor::SvrOutputPath(), saved);
    WarMapFileEditor::OpenFromServer();
    EXPECT_EQ(WarMapFileEditor::data()->Maps[1]->MapName, "famous_map_2");

    // A copy that cannot be read: nothing is written over it.
    Files::Write(WarMapFileEditor::ClientOutputPath(), "{ damaged");
    WarMapFileEditor::Release();
    // The server copy is still good, yet the open throws: one copy that cannot be read is enough.
    // A map can still be created in memory after that, but saving and deleting are both refused,
    // and the two files keep their bytes.
    EXPECT_ANY_THROW(WarMapFileEditor::OpenFromServer());
    WarMapFileEditor::CreateMap("godswar_map_1");
    EXPECT_THAT([] { WarMapFileEditor::SaveToFile(); }, Fails<FileError>("could not be read"));
    EXPECT_THAT([] { WarMapFileEditor::DeleteMap(1); }, Fails<FileError>("could not be read"));
    EXPECT_EQ(Files::Read(WarMapFileEditor::ClientOutputPath()), "{ damaged");
    EXPECT_EQ(Files::Read(WarMapFileEditor::SvrOutputPath()), saved);
}

// A save that stops between the copies, here at a client copy that cannot be written, is ended
// by the next open, which opens what it saved and says so; the game's copy then holds it too.
TEST_F(EditorFiles, ASaveStoppedBetweenTheCopiesIsEndedByTheNextOpenWithTheNewerMaps) {
    const std::filesystem::path server = WarMapFileEditor::SvrOutputPath();
    const std::filesystem::path client = WarMapFileEditor::ClientOutputPath();
    WarMapFileEditor::OpenFromServer();
    WarMapFileEditor::CreateMap("godswar_map_1");
    WarMapFileEditor::SaveToFile();
    // A save that reached both copies leaves nothing to end, so this open returns an empty
    // optional.
    EXPECT_FALSE(WarMapFileEditor::OpenFromServer());

    WarMapFileEditor::CreateMap("famous_map_1");
    // The save writes the server copy first and the client copy after it. Stopped at the client,
    // it leaves the server file with both maps, and that text is what the next open has to bring
    // to the client copy.
    SaveStoppedAtTheClientCopy(client, &WarMapFileEditor::SaveToFile);
    const std::string saved = Files::Read(server);
    EXPECT_EQ(WarMapDictionary::Parse(saved).Maps.Count(), 2);

    WarMapFileEditor::Release();
    // The first open after the stop returns a value and ends the save. The open further down
    // returns none, which shows that the ending happens once and is not reported again.
    EXPECT_TRUE(WarMapFileEditor::OpenFromServer());
    EXPECT_EQ(WarMapFileEditor::data()->Maps.Count(), 2);
    EXPECT_EQ(Files::Read(client), saved);
    EXPECT_EQ(Files::Read(server), saved);
    EXPECT_FALSE(WarMapFileEditor::OpenFromServer());
    // The note of a stopped save has a name that ends in .saving. Once the save is ended, no such
    // file may be left anywhere in the output folder, or a later open would take it for a save
    // still to be ended.
    EXPECT_TRUE(Files::ListAll(Out()).All(
        [](const std::filesystem::path& file) { return !file.string().ends_with(".saving"); }));
}

// A stopped save whose copy stays unwritable, a folder in its place, is not ended by an open, but
// every open still opens, with the maps that the save was writing, and names the copy; the note
// stays, and the open after the copy is freed ends the save. At the server copy a first save leaves
// neither copy, and only the note holds its maps.
TEST_F(EditorFiles, AnOpenThatCannotEndAStoppedSaveOpensItsMapsAndLeavesItsNoteToTheNext) {
    // Puts the two editors behind one set of functions, so the loop below takes both through the
    // same steps. Static methods with matching signatures go in directly; adding and counting maps
    // need small lambdas because the two documents have different types.
    struct Editor {
        const char* name;
        std::function<std::optional<EditorOutput::StoppedSave>()> open;
        std::function<void()> save;
        std::function<void()> addMap;
        std::function<int()> maps;
        std::function<std::filesystem::path()> server;
        std::function<std::filesystem::path()> client;
    };
    const List<Editor> editors{
        {"war maps", &WarMapFileEditor::OpenFromServer, &WarMapFileEditor::SaveToFile,
         [] { WarMapFileEditor::CreateMap("godswar_map_1"); },
         [] { return WarMapFileEditor::data()->Maps.Count(); }, &WarMapFileEditor::SvrOutputPath,
         &WarMapFileEditor::ClientOutputPath},
        {"famous maps", &FamousDataManager::OpenFromServer, &FamousDataManager::WriteToServer,
         [] { FamousDataManager::CreateMap("famous_map_1"); },
         [] { return FamousDataManager::data()->maps.Count(); }, &FamousDataManager::SvrOutputPath,
         &FamousDataManager::ClientOutputPath}};
    for (const Editor& editor : editors.Span()) {
        for (const bool atTheServer : {true, false}) {
            const std::string what = Format("{0} {1}", editor.name, atTheServer);
            // The folder and both static documents are cleared on each pass, or a copy or a note
            // from the pass before would be opened and the map counts would be off.
            std::filesystem::remove_all(Out());
            WarMapFileEditor::Release();
            FamousDataManager::Release();
            editor.open();
            editor.addMap();
            // Only the client case begins with a whole save. It then has one map in both copies
            // and a second one in memory, so the stopped save carries two maps. In the server case
            // the very first save is stopped and carries one.
            if (!atTheServer) {
                editor.save();
                editor.addMap();
            }
            const std::filesystem::path blocked = atTheServer ? editor.server() : editor.client();
            // The path stays blocked after this call, until the remove below, so the opens in
            // between meet the same obstacle as the save did.
            SaveStoppedAt(blocked, editor.save, true);
            const int saved = atTheServer ? 1 : 2;
            // Two opens in a row show that a failed ending uses up neither the note nor the maps:
            // each returns the stopped save again, names the blocked path in unwritten and opens
            // the same number of maps.
            for (int open = 0; open < 2; ++open) {
                std::optional<EditorOutput::StoppedSave> stopped;
                ASSERT_NO_THROW(stopped = editor.open()) << what;
                ASSERT_TRUE(stopped) << what;
                EXPECT_NE(stopped->unwritten.find(blocked.string()), std::string::npos)
                    << what << ": " << stopped->unwritten;
                EXPECT_EQ(editor.maps(), saved) << what;
                EXPECT_TRUE(Files::Exists(stopped->note)) << what;
            }
            std::filesystem::remove(blocked);
            // With the path free, the same call ends the save. An empty unwritten tells this apart
            // from the opens before it, both copies then hold the text of the stopped save, and
            // the note is gone.
            const std::optional<EditorOutput::StoppedSave> ended = editor.open();
            ASSERT_TRUE(ended) << what;
            EXPECT_EQ(ended->unwritten, "") << what;
            EXPECT_EQ(editor.maps(), saved) << what;
            EXPECT_EQ(Files::Read(editor.server()), ended->text) << what;
            EXPECT_EQ(Files::Read(editor.client()), ended->text) << what;
            EXPECT_FALSE(Files::Exists(ended->note)) << what;
        }
    }
}

// A stopped save whose copies have since been replaced, both or either one, as by an update of the
// two projects, is older than they are: the copies stay and are opened, and its note is kept aside.
TEST_F(EditorFiles, AStoppedSaveOverCopiesThatChangedSinceLeavesThemAsTheyAre) {
    const std::filesystem::path server = WarMapFileEditor::SvrOutputPath();
    const std::filesystem::path client = WarMapFileEditor::ClientOutputPath();
    const std::filesystem::path aside = Out() / (client.filename().string() + ".saving.damaged");
    // The stopped save's only map gets id 1, so map 4 can come from nowhere but a replaced copy,
    // and the keys of the opened document tell which text was read.
    WarMapDictionary replaced;
    replaced.Maps.Add(4, Share(WarMap{.id = 4, .MapName = "famous_map_3"}));
    for (const auto& [serverReplaced, clientReplaced] :
         List<std::pair<bool, bool>>{{true, true}, {true, false}, {false, true}}) {
        SCOPED_TRACE(Format("server {0}, client {1}", serverReplaced, clientReplaced));
        // The note set aside in the pass before is deleted too, or the check that it exists would
        // pass on a leftover.
        for (const std::filesystem::path& file : {server, client, aside}) {
            Files::Delete(file);
        }
        WarMapFileEditor::Release();
        WarMapFileEditor::OpenFromServer();
        WarMapFileEditor::CreateMap("godswar_map_1");
        // Taken from memory before the save, this is the text that the save sets out to write; a
        // server copy that is not replaced must still hold it at the end.
        const std::string stopped = WarMapFileEditor::data()->ToJson();
        // The server copy then holds the stopped save's text, and there is no client copy.
        SaveStoppedAtTheClientCopy(client, &WarMapFileEditor::SaveToFile);

        if (serverReplaced) {
            Files::Write(server, replaced.ToJson());
        }
        if (clientReplaced) {
            Files::Write(client, replaced.ToJson());
        }
        // The error has to be announced before the open that logs it. The open itself returns no
        // stopped save, since it ended none.
        TestLog::ExpectError("changed since");
        WarMapFileEditor::Release();
        EXPECT_FALSE(WarMapFileEditor::OpenFromServer());
        // In the last case the server copy still holds map 1 from the stopped save, and yet the
        // replaced client copy is the one opened. In the second case the replaced server copy is
        // opened with no client copy beside it.
        EXPECT_EQ(WarMapFileEditor::data()->Maps.Keys(), List<int>{4});
        EXPECT_EQ(Files::Read(server), serverReplaced ? replaced.ToJson() : stopped);
        if (clientReplaced) {
            EXPECT_EQ(Files::Read(client), replaced.ToJson());
        } else {
            EXPECT_FALSE(Files::Exists(client));
        }
        ASSERT_TRUE(Files::Exists(aside));
        // Only the end of the note is compared, so what it may hold ahead of the saved text is
        // left open here.
        EXPECT_TRUE(Files::Read(aside).ends_with(stopped));
    }
}

// CreateMap with no document open takes the maps of the files first. After the release the new war
// map therefore gets id 2, and the next save keeps map 1; starting from an empty document would
// give id 1 again and overwrite the earlier map. The second half holds the famous maps to the same
// rule.
TEST_F(EditorFiles, ANewMapWithNoDocumentOpenKeepsTheMapsThatTheFilesHold) {
    WarMapFileEditor::OpenFromServer();
    WarMapFileEditor::CreateMap("godswar_map_1");
    WarMapFileEditor::SaveToFile();
    WarMapFileEditor::Release();
    EXPECT_EQ(WarMapFileEditor::CreateMap("famous_map_1")->id, 2);
    WarMapFileEditor::SaveToFile();
    EXPECT_EQ(WarMapDictionary::Parse(Files::Read(WarMapFileEditor::SvrOutputPath())).Maps.Keys(),
              (List<int>{1, 2}));

    FamousDataManager::OpenFromServer();
    FamousDataManager::CreateMap("famous_map_1");
    FamousDataManager::WriteToServer();
    FamousDataManager::Release();
    EXPECT_EQ(FamousDataManager::CreateMap("famous_map_2")->id, 2);
    FamousDataManager::WriteToServer();
    EXPECT_EQ(FamousData::Parse(Files::Read(FamousDataManager::ClientOutputPath()))->maps.Count(),
              2);
}

TEST_F(EditorFiles, DeletingAMapSavesAtOnceButWithNoDocumentOpenWritesNothing) {
    // With nothing open the delete returns false and creates no file, so it cannot put an empty
    // document where the maps belong.
    EXPECT_FALSE(WarMapFileEditor::DeleteMap(1));
    EXPECT_FALSE(Files::Exists(WarMapFileEditor::SvrOutputPath()));

    WarMapFileEditor::OpenFromServer();
    WarMapFileEditor::CreateMap("godswar_map_1");
    WarMapFileEditor::CreateMap("famous_map_1");
    EXPECT_TRUE(WarMapFileEditor::DeleteMap(1));
    const WarMapDictionary read =
        WarMapDictionary::Parse(Files::Read(WarMapFileEditor::ClientOutputPath()));
    // Map 2 keeps its id when map 1 goes: a delete leaves a gap, which the next new map fills, and
    // does not renumber the rest.
    EXPECT_EQ(read.Maps.Keys(), List<int>{2});
    // An id that the document lacks still saves.
    Files::Delete(WarMapFileEditor::ClientOutputPath());
    // The client copy was deleted just before, so its presence afterwards can only come from this
    // call.
    EXPECT_TRUE(WarMapFileEditor::DeleteMap(7));
    EXPECT_TRUE(Files::Exists(WarMapFileEditor::ClientOutputPath()));
}

TEST_F(EditorFiles, WithoutAnOutputFolderTheEditorsWriteNothingAndSaySo) {
    BuildConfig::Override("EditorOutputFolder", "");
    // The open that found no folder says why a save then writes nothing: not an unreadable file.
    EXPECT_THAT([] { WarMapFileEditor::OpenFromServer(); }, Fails<FileError>("no output folder"));
    // A document is put in place by hand so that the save has something to write, and the lack of
    // a folder is the one reason for it to fail.
    WarMapFileEditor::data() = Share(WarMapDictionary());
    EXPECT_THAT([] { WarMapFileEditor::SaveToFile(); }, Fails<FileError>("no output folder"));
    FamousDataManager::data() = New<FamousData>();
    EXPECT_THAT([] { FamousDataManager::WriteToServer(); }, Fails<FileError>("no output folder"));
    EXPECT_FALSE(std::filesystem::exists(Out()));
    // A relative folder lies in the data folder, not the working directory.
    BuildConfig::Override("EditorOutputFolder", "maps");
    EXPECT_EQ(EditorOutput::Require(), Folders::Data() / "maps");
    // Under refuses a relative path that climbs out of the output folder through its parent.
    EXPECT_THAT([] { EditorOutput::Under("../escape"); }, Fails<FileError>("only inside"));
}

TEST_F(EditorFiles, ThePictureListSkipsTheLastThreeNamesAndTheDataAndLogicAssets) {
    const List<std::string> names = {"godswar_map_1", "godswar_map_logic", "GodsWarMapData",
                                     "famous_map_1",  "famousData",        "Map_1001",
                                     "famous_map_2",  "godswar_map_9",     "x"};
    // The last three names go first, whatever they are: famous_map_2, godswar_map_9 and x. Of the
    // six left, godswar_map_logic, GodsWarMapData and famousData fall out as logic and data
    // assets, and Map_1001 matches neither of the wanted names.
    EXPECT_EQ(EditorOutput::PictureNames(names, {"godswar_map", "famous_map"}),
              (List<std::string>{"godswar_map_1", "famous_map_1"}));
    // famousData does match this shorter name, so here the rule against data assets alone keeps it
    // out.
    EXPECT_EQ(EditorOutput::PictureNames(names, {"famous"}), List<std::string>{"famous_map_1"});
    // The sample world map holds the war boards' pictures and the five famous ones.
    const List<std::string> pictures = WarMapFileEditor::GetWarMapNames();
    EXPECT_EQ(pictures, WarMapFileEditor::MapNames());
    EXPECT_TRUE(pictures.Contains("godswar_map_1"));
    EXPECT_TRUE(pictures.Contains("famous_map_5"));
    EXPECT_FALSE(pictures.Exists([](const auto& name) { return name.find("Data") != name.npos; }));
}

// Famous maps.

TEST_F(EditorFiles, FamousMapsAndPointsTakeTheLowestFreeIds) {
    FamousDataManager::OpenFromServer();
    for (const auto& [used, expected] :
         List<std::pair<List<int>, int>>{{{}, 1}, {{1, 2, 4}, 3}, {{1, 2, 3}, 4}}) {
        FamousDataManager::data() = New<FamousData>();
        for (const int id : used) {
            FamousDataManager::data()->maps.Add(id, Share(FamousData::FamousMapData{.id = id}));
        }
        EXPECT_EQ(FamousDataManager::CreateMap("famous_map_2")->id, expected) << used.Count();
    }
    const Ref<FamousData::FamousMapData> map = FamousDataManager::CreateMap("famous_map_1");
    // A new map comes with one point already, id 0 in the camp Self. Point ids count from 0, while
    // map ids count from 1.
    ASSERT_EQ(map->points.Count(), 1);
    EXPECT_EQ(map->points[0]->id, 0);
    EXPECT_EQ(map->points[0]->camp, FamousData::Camp::Self);
    // Ids 0, 3 and 1 are now taken, so the lowest free one is 2. The number of points would give 3
    // and the largest id plus one would give 4, so the check tells these rules apart.
    map->points.Add(Share(FamousData::FamousPointData{.id = 3}));
    map->points.Add(Share(FamousData::FamousPointData{.id = 1}));
    const Ref<FamousData::FamousPointData> point = FamousDataManager::CreatePoint(map->id, 2, 100);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->id, 2);
    EXPECT_EQ(point->camp, FamousData::Camp::Help);

    // An unknown map or point is told to the user in a message box and not thrown, and CreatePoint
    // then returns null, so a caller has to check its result.
    EXPECT_FALSE(FamousDataManager::CreatePoint(99, 1, 100));
    EXPECT_EQ(ShownMessage(), "There is no map 99 to place a point on.");
    FamousDataManager::DeletePoint(map->id, 7);
    EXPECT_EQ(ShownMessage(), "The map has no point 7.");
    FamousDataManager::DeletePoint(map->id, 3);
    EXPECT_FALSE(map->points.Exists([](const auto& p) { return p->id == 3; }));
}

TEST_F(EditorFiles, RenumberingOrdersPointsByCampAndThenFromTheBottomUp) {
    FamousData::FamousMapData map;
    // Each pair is a camp and a y. Sorted by camp and then by rising y, (0, 10) gets id 0, (1,
    // -20) gets 1, (1, 50) gets 2 and (3, 0) gets 3. All start with id 9, so no old id can help
    // the order or pass for a new one.
    for (const auto& [camp, y] : List<std::pair<int, float>>{{1, 50}, {0, 10}, {1, -20}, {3, 0}}) {
        map.points.Add(Share(FamousData::FamousPointData{
            .id = 9, .camp = static_cast<FamousData::Camp>(camp), .y = y}));
    }
    FamousDataManager::ResetIds(map);
    // The points are compared in list order, so this also holds ResetIds to reordering the list
    // itself and not just the ids.
    EXPECT_EQ(map.points.Select([](const auto& p) { return std::pair(p->id, p->y); }),
              (List<std::pair<int, float>>{{0, 10}, {1, -20}, {2, 50}, {3, 0}}));
}

TEST_F(EditorFiles, TheFamousFileIsWhatTheInvasionReadsAndEachModeHasItsOwnFiles) {
    // This static flag picks the pair of files, so it has to be set before the open and the save
    // that it is meant for.
    FamousDataManager::isFamous() = true;
    FamousDataManager::OpenFromServer();
    FamousDataManager::CreateMap("famous_map_1");
    FamousDataManager::WriteToServer();
    const std::string text = Files::Read(FamousDataManager::ClientOutputPath());
    EXPECT_EQ(text, Files::Read(FamousDataManager::SvrOutputPath()));
    const Ref<FamousData> read = FamousData::Parse(text);
    ASSERT_TRUE(read->maps.ContainsKey(1));
    EXPECT_EQ(read->maps[1]->mapName, "famous_map_1");
    EXPECT_EQ(read->maps[1]->points.Count(), 1);
    EXPECT_TRUE(FamousDataManager::ClientOutputPath().string().ends_with("famousData.bytes"));

    FamousDataManager::isFamous() = false;
    // The enemy files do not exist yet, so this open must give an empty document although the
    // famous files already hold a map.
    FamousDataManager::OpenFromServer();
    EXPECT_TRUE(FamousDataManager::data()->maps.IsEmpty());
    EXPECT_TRUE(FamousDataManager::ClientOutputPath().string().ends_with("enemyData.bytes"));

    // Back in the famous mode without the server's copy, the client's is read.
    FamousDataManager::isFamous() = true;
    Files::Delete(FamousDataManager::SvrOutputPath());
    FamousDataManager::OpenFromServer();
    EXPECT_EQ(FamousDataManager::data()->maps.Count(), 1);
}

TEST_F(EditorFiles, DeletingAFamousMapWritesButNeverOverAFileThatCouldNotBeRead) {
    EXPECT_FALSE(FamousDataManager::DeleteMap(1));
    EXPECT_FALSE(Files::Exists(FamousDataManager::ClientOutputPath()));
    Files::Write(FamousDataManager::SvrOutputPath(), "not json");
    // After the failed open a map can be created in memory, but a delete would write at once and
    // is refused, so the file keeps the bytes that somebody may still want to repair.
    EXPECT_ANY_THROW(FamousDataManager::OpenFromServer());
    FamousDataManager::CreateMap("famous_map_1");
    EXPECT_THAT([] { FamousDataManager::DeleteMap(1); }, Fails<FileError>("could not be read"));
    EXPECT_EQ(Files::Read(FamousDataManager::SvrOutputPath()), "not json");
}

// Stand positions.

StandLayoutModel Layout(List<Vector2> points, Vector2 aim = {0.5F, 0.5F}) {
    // The points keep their order, since a unit's place in the list is its slot, and slot 0 is the
    // hero's.
    StandLayoutModel model;
    model.aim.position = aim;
    for (const Vector2& point : points) {
        model.units.Add({.unitType = 1, .position = point});
    }
    return model;
}

TEST_F(EditorFiles, ASavedLayoutIsReadByTheBattleAndBackByTheEditor) {
    const StandLayoutModel model = Layout({{0.5F, 0.5F}, {0.25F, 0.75F}, {1.2F, 0}});
    const std::string bytes = StandPositionFiles::ToBytes(model);
    const Ref<battle::StandPositionDAO> layout =
        battle::StandPositionDAO::GetDaoByByte(bytes, 0, "wedge");
    ASSERT_EQ(layout->Count(), 3);
    // The battle sees each coordinate less 0.5 and doubled: (0.25, 0.75) becomes (-0.5, 0.5), and
    // (1.2, 0) becomes (1.4, -1). A coordinate beyond 1 is kept and not cut off at the edge.
    EXPECT_EQ(layout->GetPoint(1), Vector2(-0.5F, 0.5F));
    EXPECT_NEAR(layout->GetPoint(2).x, 1.4F, 1e-6);
    EXPECT_EQ(layout->GetPoint(2).y, -1);

    const StandLayoutModel back = StandPositionFiles::FromBytes(bytes);
    EXPECT_EQ(back.aim.position, Vector2(0.5F, 0.5F));
    ASSERT_EQ(back.units.Count(), 3);
    EXPECT_EQ(back.units[2].unitType, 1);
    // An aim point at the corner is still written, as an empty record.
    EXPECT_NO_THROW(StandPositionFiles::FromBytes(StandPositionFiles::ToBytes(Layout({}, {0, 0}))));
    // Input without any bytes is an error and not an empty layout, which is why the aim above has
    // to leave a record even when all its values are zero.
    EXPECT_THROW(StandPositionFiles::FromBytes(""), FormatError);
}

TEST_F(EditorFiles, TheTextFormHasItsHeaderAndAimLineAndReadsBack) {
    const std::string text = StandPositionFiles::ToCsv(Layout({{0.5F, 0.25F}}, {0.5F, 1}));
    // The text opens with a byte order mark, the units come before the aim, which is the line of
    // type 0, and lines are parted by a carriage return and line feed with none after the last.
    EXPECT_EQ(text,
              "\xEF\xBB\xBF type,x,y, 0:the aim position . 1:normal unit  2: hero unit\r\n"
              "1,0.5,0.25\r\n0,0.5,1");
    const StandLayoutModel back = StandPositionFiles::FromCsv(text);
    EXPECT_EQ(back.aim.position, Vector2(0.5F, 1));
    ASSERT_EQ(back.units.Count(), 1);
    EXPECT_EQ(back.units[0].position, Vector2(0.5F, 0.25F));
    // The first line is skipped whatever it says, and without a line of type 0 the aim stays at
    // (0, 0). A line that lacks a column or has a letter for a number throws, rather than placing
    // a unit at a made-up point.
    EXPECT_EQ(StandPositionFiles::FromCsv("header\r\n1,0.1,0.2").aim.position, Vector2(0));
    EXPECT_ANY_THROW(StandPositionFiles::FromCsv("header\r\n1,0.1"));
    EXPECT_ANY_THROW(StandPositionFiles::FromCsv("header\r\n1,a,0.2"));
}

float Total(const std::vector<Vector2>& from, const std::vector<Vector2>& to,
            const std::vector<int>& map) {
    // This is the sum that MapSlots has to keep lowest. It starts at slot 1 because the hero's
    // slot is fixed, and stops at the smaller of the two sizes because members beyond it have no
    // slot of their own to be measured against.
    float total = 0;
    for (std::size_t i = 1; i < map.size() && i < to.size(); ++i) {
        total += glm::distance(from[i], to[map[i]]);
    }
    return total;
}

TEST_F(EditorFiles, ASlotMapKeepsTheHeroAndFindsTheLeastTotalDistance) {
    // The fixed seed gives the same points on each run of a build, so a round that fails can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-1, 1);
    for (int round = 0; round < 20; ++round) {
        // The old layout has 2 to 6 slots and the new one 2 to 5, so the rounds cover growing,
        // shrinking and equal layouts, with at least one member besides the hero on both sides.
        std::vector<Vector2> from(2 + round % 5);
        std::vector<Vector2> to(2 + round % 4);
        for (Vector2& point : from) {
            point = {place(random), place(random)};
        }
        for (Vector2& point : to) {
            point = {place(random), place(random)};
        }
        const std::vector<int> map = StandPositionFiles::MapSlots(from, to);
        ASSERT_EQ(map.size(), from.size());
        EXPECT_EQ(map[0], 0);
        // Against every order of the new slots from 1.
        const int matched = static_cast<int>(std::min(from.size(), to.size())) - 1;
        // With at most five new slots there are four to arrange besides the hero's, so no round
        // needs more than 24 trials.
        std::vector<int> order(to.size() - 1);
        std::iota(order.begin(), order.end(), 1);
        float best = std::numeric_limits<float>::max();
        // The order starts sorted, which next_permutation needs to go through all permutations
        // before it returns false. When the new layout has slots to spare, only the first entries
        // are copied, so some trials repeat, which does not change the minimum.
        do {
            std::vector<int> trial(from.size(), 0);
            std::copy_n(order.begin(), matched, trial.begin() + 1);
            best = std::min(best, Total(from, to, trial));
        } while (std::next_permutation(order.begin(), order.end()));
        // The totals are compared and not the maps, since two maps could share the least total;
        // the tolerance takes up the rounding of float sums.
        EXPECT_NEAR(Total(from, to, map), best, 1e-4) << round;
        for (int i = 1; i < static_cast<int>(from.size()); ++i) {
            // A member for whom the new layout has no slot goes to the hero's, inside the layout.
            EXPECT_LT(map[i], static_cast<int>(to.size()));
            // With four old slots and three new ones, members 1 and 2 each get a slot of their own
            // from 1 up, and member 3 gets 0.
            if (i < static_cast<int>(to.size())) {
                EXPECT_GT(map[i], 0);
                EXPECT_EQ(std::count(map.begin(), map.end(), map[i]), 1);
            } else {
                EXPECT_EQ(map[i], 0);
            }
        }
    }
}

TEST_F(EditorFiles, TheBakeMapsEveryOrderedPairAndTheBattleReadsIt) {
    const std::filesystem::path folder = StandPositionFiles::Directory();
    Files::Write(folder / "line.bytes",
                 StandPositionFiles::ToBytes(Layout({{0.5F, 0.5F}, {0, 0}})));
    Files::Write(folder / "wedge.bytes",
                 StandPositionFiles::ToBytes(Layout({{0.5F, 0.5F}, {1, 1}, {0.1F, 0}})));
    // Neither this text nor the old baked file may come out as a layout: the callback is told of
    // three files, but only two layouts are gathered.
    Files::Write(folder / "notes.txt", "not a layout");
    Files::Write(StandPositionFiles::BakedMapsPath(), "old");
    int files = 0;
    const std::vector<StandPositionBake::Layout> layouts =
        StandPositionBake::GatherLayouts([&](int, int count) {
            ++files;
            EXPECT_EQ(count, 3);
        });
    EXPECT_EQ(files, 3);
    ASSERT_EQ(layouts.size(), 2U);

    const auto bake = New<StandPositionBake>();
    ASSERT_TRUE(bake->Start(layouts));
    EXPECT_FALSE(bake->Start(layouts));
    long long size = -1;
    // Finish gives a negative number until the bake is done and then the size of the baked file,
    // so it is polled, with the time slice given up between the calls.
    while ((size = bake->Finish()) < 0) {
        std::this_thread::yield();
    }
    // Two layouts make 2 * 2 = 4 ordered pairs, because each is also paired with itself. Pair 1
    // leads from the line to the wedge and pair 2 from the wedge back to the line.
    EXPECT_EQ(bake->PairsDone(), 4);
    const std::string bytes = Files::Read(StandPositionFiles::BakedMapsPath());
    EXPECT_EQ(size, static_cast<long long>(bytes.size()));
    const Ref<wire::BakedStandPositionMaps> file = Decode<wire::BakedStandPositionMaps>(bytes);
    ASSERT_EQ(file->pairs.Count(), 4);
    EXPECT_EQ(file->pairs[1]->oldStandPositionName, "line");
    EXPECT_EQ(file->pairs[1]->newStandPositionName, "wedge");
    EXPECT_EQ(file->pairs[2]->map.Count(), 3);
    // The wedge's third member has no slot in the line and goes to the hero's.
    EXPECT_EQ(file->pairs[2]->map[2]->newIndex, 0);
    EXPECT_EQ(file->pairs[2]->map[1]->newIndex, 1);

    const auto line =
        battle::StandPositionDAO::GetDaoByByte(Files::Read(folder / "line.bytes"), 0, "line");
    const auto wedge =
        battle::StandPositionDAO::GetDaoByByte(Files::Read(folder / "wedge.bytes"), 0, "wedge");
    const Ref<battle::BakedMapVisitor> read = battle::BakedMapVisitor::FromBytes(bytes);
    // GetMap takes the old layout first and the new one second. A map has one entry for each slot
    // of the old layout, so the one from the line to the wedge has two although the wedge has
    // three slots.
    EXPECT_EQ(read->GetMap(*wedge, *line)->GetNewIndexByOldIndex(2), 0);
    EXPECT_EQ(read->GetMap(*line, *wedge)->Maps.Count(), 2);
}

TEST_F(EditorFiles, TheBakeRefusesALayoutWithAPointThatIsNoNumber) {
    // ToBytes accepts the bad coordinate, so the refusal comes from the gathering, and its message
    // names the layout. A distance to such a point is itself no number, so no least total could be
    // found with it.
    Files::Write(StandPositionFiles::Directory() / "bad.bytes",
                 StandPositionFiles::ToBytes(Layout({{0.5F, 0.5F}, {NAN, 0}})));
    EXPECT_THAT([] { StandPositionBake::GatherLayouts(); }, Fails<FormatError>("bad"));
}

}  // namespace
}  // namespace r47
