// The road exporter in its scene: the drawn roads measured into the road data that the war map
// walks, the table of their lengths, the file written under the editors' output folder, a road
// that cannot be read leaving everything as it was, and the cities' rings.
#include "game/tools/roads/path_exporter.h"

#include "app/build_config.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "engine/canvas/label.h"
#include "engine/host/files.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

// Sends the exporter's output to a folder of the test, opens the exporter's scene and compares
// road data point by point. Calling Export directly measures the drawn roads, fills vantorPaths
// and returns the table as text; tapping the export button also writes the file and reports in the
// status line. The tests use both ways, and compare the result with the roads that the game ships.
// The last test leaves the export aside and taps cities to see their rings.
struct RoadExporter : StageTest {
    RoadExporter() {
        BuildConfig::Override("EditorOutputFolder", (TestFolder() / "editors").string());
    }

    static Handle<PathExporter> Open() {
        Pilot::Await(SceneDirector::Instance().EnterScene(AC_Scenes::Items::PathExporter));
        Pilot::Step(2);
        return Pilot::Expect("tools")->GetComponent<PathExporter>();
    }

    static void ExpectSameRoads(const VantorPathsData& made, const VantorPathsData& shipped) {
        // The counts are asserted before the loops because the same index reads both lists. A
        // failed assertion leaves this helper alone, and the calling test goes on.
        ASSERT_EQ(made.paths.Count(), shipped.paths.Count());
        for (int i = 0; i < made.paths.Count(); ++i) {
            const VantorPath& road = *made.paths[i];
            const VantorPath& want = *shipped.paths[i];
            EXPECT_EQ(road.id, want.id);
            EXPECT_EQ(road.length, want.length) << road.id;
            ASSERT_EQ(road.pathForward.Count(), want.pathForward.Count()) << road.id;
            for (int k = 0; k < road.pathForward.Count(); ++k) {
                EXPECT_NEAR(glm::distance(road.pathForward[k], want.pathForward[k]), 0, 1e-4);
                // pathBack is read with the index of pathForward, so a road must have as many
                // points back as forward.
                EXPECT_NEAR(glm::distance(road.pathBack[k], want.pathBack[k]), 0, 1e-4);
            }
        }
    }
};

TEST_F(RoadExporter, TheDrawnRoadsExportToTheRoadsThatTheWarMapShips) {
    const Handle<PathExporter> exporter = Open();
    const std::string table = exporter->Export();
    const List<std::string> lines = Split(table, '\n');
    EXPECT_EQ(lines[0], "id,Length");
    EXPECT_EQ(lines[1], "1,12");
    EXPECT_EQ(lines[24], "End, 23 in all");
    // The log keeps the head and the end that the content team reads, in any language.
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "id,长度\n1,12\n"));
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "结束,一共23"));
    ExpectSameRoads(*exporter->vantorPaths, VantorPathsData::Roads());
    // Export leaves id_show empty in memory, whereas the road read back from the written file
    // below carries its id there as text.
    EXPECT_EQ(exporter->vantorPaths->paths[0]->id_show, "");

    Pilot::Tap("export");
    const Ref<VantorPathsData> written =
        VantorPathsData::Parse(Files::Read(PathExporter::OutputPath()));
    ExpectSameRoads(*written, VantorPathsData::Roads());
    EXPECT_EQ(written->paths[22]->id_show, "23");
    Pilot::Expect("table/\"" + table + "\"");
    Pilot::Expect("status/\"23 roads are written to " + PathExporter::OutputPath().string() +
                  ".\"");
}

TEST_F(RoadExporter, ARoadThatCannotBeReadLeavesTheRoadsAndTheFileAsTheyWere) {
    const Handle<PathExporter> exporter = Open();
    const Handle<Node> roads = Pilot::Expect("Roads");
    // A road's id is its node's name, so a word in place of a number makes the road unreadable.
    // Child 3 is the road with id 4, as the count starts at 0.
    roads->Child(3)->name = "four";
    Pilot::Tap("export");
    EXPECT_FALSE(Files::Exists(PathExporter::OutputPath()));
    Pilot::Expect("status/\"Nothing was written: The road four is named by no id\"");
    // No export has succeeded in this test, so these 23 roads are the ones the scene opened with.
    // One bad road must stop the export before any of them is replaced.
    EXPECT_EQ(exporter->vantorPaths->paths.Count(), 23);
    EXPECT_EQ(exporter->vantorPaths->paths[3]->id, 4);

    // No roads at all: the header, the count of none, and no roads.
    for (const Ref<Node>& road : roads->Children()) {
        Destroy(Handle<Node>(road));
    }
    // The step lets the destroyed nodes leave the tree before Export counts the roads.
    Pilot::Step();
    EXPECT_EQ(exporter->Export(), "id,Length\nEnd, 0 in all\n");
    LanguageManager::SetLanguageSource(Unowned([] { return LanguageType::Ch; }));
    // The returned table follows the session's language, unlike the log, which the first test
    // finds in Chinese beside an English table.
    EXPECT_EQ(exporter->Export(), "id,长度\n结束,一共0\n");
    EXPECT_EQ(exporter->vantorPaths->paths.Count(), 0);
}

TEST_F(RoadExporter, WithoutAnOutputFolderTheExportWritesNothing) {
    // Replaces the folder that the fixture set, so that folder must not appear after the tap.
    BuildConfig::Override("EditorOutputFolder", "");
    Open();
    Pilot::Tap("export");
    EXPECT_FALSE(Files::Exists(TestFolder() / "editors"));
    EXPECT_TRUE(
        Pilot::Expect("status")->GetComponent<Label>()->Text().starts_with("Nothing was written"));
}

TEST_F(RoadExporter, ATappedCityIsRingedWiderUntilAnotherIsTapped) {
    Open();
    const Handle<Node> capital = Pilot::Expect("city11");
    EXPECT_TRUE(Pilot::Expect("city11/ring")->ActiveSelf());
    // The narrow ring, at scale 30, shows from the start; the wide reach, at scale 100, shows for
    // the tapped city alone.
    EXPECT_FALSE(capital->Find("reach")->ActiveSelf());
    EXPECT_FLOAT_EQ(capital->Find("ring")->LocalScale().x, 30);
    EXPECT_FLOAT_EQ(capital->Find("reach")->LocalScale().x, 100);
    Pilot::Tap("city11");
    Pilot::Step();
    EXPECT_TRUE(capital->Find("reach")->ActiveSelf());
    Pilot::Tap("city1");
    Pilot::Step();
    EXPECT_FALSE(capital->Find("reach")->ActiveSelf());
    EXPECT_TRUE(Pilot::Expect("city1")->Find("reach")->ActiveSelf());
}

}  // namespace
}  // namespace r47
