// A bundle that windows or the sign-in are made of, damaged on the player's device: cut short, a
// folder in its place, or one entry damaged while the bundle still opens. The game says once which
// file is damaged, in the player's words, and leaves him where he was or ends the start.
#include "app/scene_director.h"
#include "devtools/drive/damaged_content.h"
#include "devtools/drive/selector.h"
#include "engine/host/files.h"
#include "engine/scene/application.h"
#include "tests/support/client/client_test.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

struct DamagedContent {
    DamagedContent() : installed(Folders::Content()) { TestLog::AllowErrors(); }
    ~DamagedContent() { Folders::SetContent(installed); }

    Task<bool> Launch(std::string_view bundle, BundleDamage damage) const {
        CopyContentWithADamagedBundle(installed, TestFolder() / "content", bundle, damage);
        Folders::SetContent(TestFolder() / "content");
        LiveClient::SetUp({.data = TestFolder() / "data"});
        return LiveClient::Launch();
    }

    // For another launch.
    static void Stop() {
        LiveClient::Stop();
        std::filesystem::remove_all(TestFolder() / "content");
        std::filesystem::remove_all(TestFolder() / "data");
    }

    const std::filesystem::path installed;
};

std::string Told(std::string_view bundle) {
    return Format(
        "\"A file of the game is damaged ({0}), so this cannot open. Start the game again, or "
        "install it anew.\"",
        bundle);
}

// Each node that shows the selector's text over the frames, as a tip does for a while.
int ShownOver(std::string_view selector, int frames) {
    HashSet<Handle<Node>> shown;
    for (int frame = 0; frame < frames; ++frame) {
        for (const Handle<Node>& node : Select(selector)) {
            shown.Add(node);
        }
        Pilot::Step();
    }
    return shown.Count();
}

// A window fills itself from its bundle as it opens and as the server answers: the palace court's
// names and policy come with its answer, from its own atlas. With one entry damaged the window
// does not open at all, and the player stays in his city.
TEST(DamagedWindowBundle, KeepsItsWindowShutAndSaysOnceWhichFile) {
    const DamagedContent content;
    for (const auto& [bundle, taps, window] :
         List<std::tuple<std::string, List<std::string>, std::string>>{
             {"ui_court",
              {"MainCityWindow/moreBtn", "MainCityWindow/palaceBtn"},
              "OfficialPartyWindow"},
             {"ui_quests", {"MainCityWindow/questsBtn"}, "QuestsWindow"}}) {
        SCOPED_TRACE(bundle);
        ASSERT_TRUE(Pilot::Await(content.Launch(bundle, BundleDamage::Entry)));
        ClientTest::EnterCity();
        for (const std::string& tap : taps) {
            Pilot::Tap(tap);
        }
        Pilot::Expect(Told(bundle));
        EXPECT_EQ(ShownOver(Told(bundle), 120), 1);
        EXPECT_EQ(Select(window).Count(), 0) << DescribeScreen();
        EXPECT_TRUE(ClientTest::CityWindowOnTop());
        DamagedContent::Stop();
    }
}

// A window that draws from another bundle reads it again and again as it stays open, each cell of
// the bag asking its picture of the damaged bundle: the player is told once, not each time the tip
// has gone, and again only when he asks anew once it has been left alone.
TEST(DamagedWindowBundle, ReadAgainAndAgainIsToldOnceWhileItIsAskedFor) {
    const DamagedContent content;
    ASSERT_TRUE(Pilot::Await(content.Launch("ui_standins", BundleDamage::Entry)));
    ClientTest::EnterCity();
    Pilot::Tap("MainCityWindow/bagBtn");
    Pilot::Expect(Told("ui_standins"));
    EXPECT_EQ(ShownOver(Told("ui_standins"), 600), 1) << DescribeScreen();
    DamagedContent::Stop();
}

// The city's window, and the layer of its buildings' names, come from bundles that the city's
// scene does not name: with one entry of either damaged, the lord is not let into a city with
// nothing to tap. He is told which file is damaged.
TEST(DamagedWindowBundle, OfTheCityKeepsTheLordOutOfAWindowlessCity) {
    const DamagedContent content;
    for (const std::string bundle : {"ui_main_city", "ui_city", "assetcontainer_citybuild"}) {
        SCOPED_TRACE(bundle);
        ASSERT_TRUE(Pilot::Await(content.Launch(bundle, BundleDamage::Entry)));
        ClientTest::ToServerScreen();
        Pilot::Tap("ServerWindow/startBtn");
        Pilot::Expect("~" + Told(bundle));
        Pilot::Step(30);
        EXPECT_NE(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::MyCity);
        DamagedContent::Stop();
    }
}

// The world map's own window comes from a bundle that neither its scene nor its container names:
// with one entry of it damaged, the lord is not taken onto a map without it, and stays in his city.
TEST(DamagedWindowBundle, OfTheWorldMapKeepsTheLordInHisCity) {
    const DamagedContent content;
    ASSERT_TRUE(Pilot::Await(content.Launch("ui_world", BundleDamage::Entry)));
    ClientTest::EnterCity();
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect(Told("ui_world"));
    EXPECT_EQ(ShownOver(Told("ui_world"), 120), 1);
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::MyCity);
    EXPECT_TRUE(ClientTest::CityWindowOnTop());
    DamagedContent::Stop();
}

// The sign-in's windows, damaged in each way, leave nothing to sign in with: the start ends with
// one notice that names the bundle, and no tip says it a second time over it.
TEST(DamagedSignInBundle, EndsTheStartWithOneNoticeNamingIt) {
    const DamagedContent content;
    for (const BundleDamage damage :
         {BundleDamage::Cut, BundleDamage::Folder, BundleDamage::Entry}) {
        SCOPED_TRACE(static_cast<int>(damage));
        const Task<bool> started = content.Launch("ui_login", damage);
        const std::string notice =
            "\"The game could not start:\n" + Unquote(Told("ui_login")) + "\"";
        Pilot::Expect(notice);
        EXPECT_EQ(ShownOver("~\"A file of the game is damaged\"", 90), 1) << DescribeScreen();
        EXPECT_EQ(Select("LoginWindow").Count(), 0);
        Pilot::Tap("OkButton");
        EXPECT_FALSE(Pilot::Await(started));
        EXPECT_TRUE(Application::IsQuitting());
        DamagedContent::Stop();
    }
}

// A folder in a bundle's place is no operation that the player could know of, and a damaged
// picture that many sprites of one template take is one failure: the notice names the bundle in
// his words, and the log has the failure once.
TEST(DamagedStartUpBundle, IsToldInThePlayersWordsAndItsFailureOnce) {
    const DamagedContent content;
    for (const BundleDamage damage : {BundleDamage::Folder, BundleDamage::Entry}) {
        SCOPED_TRACE(static_cast<int>(damage));
        const int errorsBefore = TestLog::Lines(LogLevel::Error).Count();
        const Task<bool> started = content.Launch("theme", damage);
        Pilot::Expect("~\"The game could not start\"/~" + Told("theme"));
        EXPECT_EQ(Select("~\"not supported\"").Count(), 0);
        const List<std::string> logged = TestLog::Lines(LogLevel::Error);
        const List<std::string> errors =
            logged.GetRange(errorsBefore, logged.Count() - errorsBefore);
        ASSERT_EQ(errors.Count(), 1) << testing::PrintToString(errors);
        const std::string failure =
            damage == BundleDamage::Folder ? "a folder stands in its place" : "CRC error";
        EXPECT_EQ(Split(errors[0], '\n').Count([&](const std::string& line) {
            return Contains(line, failure);
        }),
                  1)
            << errors[0];
        Pilot::Tap("OkButton");
        EXPECT_FALSE(Pilot::Await(started));
        DamagedContent::Stop();
    }
}

}  // namespace
}  // namespace r47
