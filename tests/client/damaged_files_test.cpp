// What a player meets when a file on his device cannot be read or written: the game says so once,
// and goes on where it can.
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "devtools/drive/selector.h"
#include "engine/host/files.h"
#include "engine/scene/application.h"
#include "engine/script/script_slots.h"
#include "platform/login/login_manager.h"
#include "tests/support/client/client_test.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

constexpr std::string_view NotKept =
    "MsgWindow/\"The password could not be saved on this device: type it again at the next "
    "sign-in.\"";

int CountShown(std::string_view selector) { return Select(selector).Count(); }

// A folder in the place of the credentials' file, which no write can then replace.
void BlockTheCredentials() { Files::Write(Folders::Data() / "credentials.bin" / "in the way", ""); }

struct UnwritableStore : ClientTest {
    UnwritableStore() {
        BlockTheCredentials();
        TestLog::ExpectError("cannot be kept");
    }
};

TEST_F(UnwritableStore, ASignInWhosePasswordCannotBeKeptGoesOnAndSaysSoOnce) {
    Pilot::Type("LoginWindow/accountInput", "demo");
    Pilot::Type("LoginWindow/pwdInput", "demo");
    Pilot::Tap("LoginWindow/loginBtn");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Expect("ServerWindow/startBtn");
    Pilot::Expect(NotKept);
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Expect("MyCityUIInterface");
    // Signed out and in again: it was said.
    LoginManager::Logout();
    Pilot::Type("LoginWindow/pwdInput", "demo");
    Pilot::Tap("LoginWindow/loginBtn");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Expect("ServerWindow/startBtn");
    Pilot::Wait(0.5F);
    EXPECT_EQ(CountShown(NotKept), 0);
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 1);
}

// The guest's new account is the platform's already: he signs in with it all the same.
TEST_F(UnwritableStore, AGuestWhosePasswordCannotBeKeptSignsInAndIsToldOnce) {
    Pilot::Tap("LoginWindow/touristBtn");
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Expect("ServerWindow/startBtn");
    Pilot::Expect(NotKept);
    Pilot::Tap("MsgWindow/ConfirmBtn");
    Pilot::Tap("ServerWindow/startBtn");
    Pilot::Expect("CreateRoleWindow");
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 1);
}

// The installed content, but for one bundle that is damaged.
std::filesystem::path ContentWithADamaged(std::string_view bundle) {
    namespace fs = std::filesystem;
    const fs::path installed = Folders::Content();
    const fs::path copy = TestFolder() / "content";
    fs::create_directories(copy / AssetBundleManager::AssetBundlesFolderName);
    for (const fs::directory_entry& entry : fs::directory_iterator(installed)) {
        if (entry.path().filename() != AssetBundleManager::AssetBundlesFolderName) {
            fs::create_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    const std::string damaged =
        std::string(bundle).append(AssetBundleManager::AssetBundleFileExtension);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(installed / AssetBundleManager::AssetBundlesFolderName)) {
        const fs::path place =
            copy / AssetBundleManager::AssetBundlesFolderName / entry.path().filename();
        if (entry.path().filename() == damaged) {
            Files::Write(place, "damaged");
        } else {
            fs::create_symlink(entry.path(), place);
        }
    }
    return copy;
}

Task<bool> LaunchWithADamaged(std::string_view bundle) {
    Folders::SetContent(ContentWithADamaged(bundle));
    LiveClient::SetUp({.data = TestFolder() / "data"});
    return LiveClient::Launch();
}

void ExpectTheStartToEnd(const Task<bool>& started) {
    Pilot::Tap("OkButton");
    EXPECT_FALSE(Pilot::Await(started));
    EXPECT_TRUE(Application::IsQuitting());
}

TEST(DamagedBundle, OfTheThemeEndsTheStartWithOneNoticeOnTheLoadingScreen) {
    TestLog::ExpectError("theme.bundle");
    const Task<bool> started = LaunchWithADamaged("theme");
    Pilot::Expect("~\"The game could not start:\"/~\"theme.bundle\"");
    EXPECT_EQ(Select("~\"theme.bundle\"").Count(), 1);
    ExpectTheStartToEnd(started);
}

TEST(DamagedBundle, OfTheScriptsEndsTheStartWithTheirErrorInTheSessionsLanguage) {
    TestLog::ExpectError("ilassembly.bundle");
    TestLog::ExpectError("the fix program failed to run");
    const Task<bool> started = LaunchWithADamaged("ilassembly");
    Pilot::Expect(
        "\"The game could not start (HotMgr):\nhotMgr warning: the fix program failed to run\"");
    ExpectTheStartToEnd(started);
}

// Scripts that load but answer no self-test, as a package made without it does: the next task
// says so, in the player's language.
TEST(StartUpTask, TheScriptsSelfTestEndsTheStartWithItsErrorInTheSessionsLanguage) {
    TestLog::ExpectError("package the game again");
    LiveClient::SetUp({.data = TestFolder() / "data"});
    const Task<bool> started = LiveClient::Launch();
    for (int frame = 0; frame < 600 && !TestLog::Has(LogLevel::Info, "热修复程序启动"); ++frame) {
        Pilot::Step();
    }
    ASSERT_TRUE(ScriptSlots::Find("GameController.HotFixTest"));
    ScriptSlots::Set("GameController.HotFixTest", nullptr);
    Pilot::Expect(
        "\"The game could not start (HotFixTest):\nThe hot fix's self-test failed: package the "
        "game again!\"");
    ExpectTheStartToEnd(started);
}

// The harem's scene needs its bundle: the player is told, and stays in his city.
TEST(DamagedBundle, OfAFeatureSaysSoOnceAndLeavesThePlayerWhereHeWas) {
    TestLog::ExpectError("ui_harem.bundle");
    ASSERT_TRUE(Pilot::Await(LaunchWithADamaged("ui_harem")));
    ClientTest::EnterCity();
    Pilot::Tap("129_1024_Harem");
    Pilot::Tap("menu/slot0");
    constexpr std::string_view Told =
        "\"A file of the game is damaged (ui_harem), so this cannot open. Start the game again, "
        "or install it anew.\"";
    Pilot::Expect(Told);
    // What else asks the bundle meanwhile, as the cells of a list do, adds no tip of its own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(AssetBundleManager::CacheAssetBundle("ui_harem"), Error);
    }
    HashSet<Handle<Node>> tips;
    for (int frame = 0; frame < 90; ++frame) {
        for (const Handle<Node>& tip : Select(Told)) {
            tips.Add(tip);
        }
        Pilot::Step();
    }
    EXPECT_EQ(tips.Count(), 1);
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::MyCity);
    Pilot::Tap("MainCityWindow/bagBtn");
    Pilot::Expect("BackPackWindow");
}

}  // namespace
}  // namespace r47
