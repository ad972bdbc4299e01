// What a player meets when a file on his device cannot be read or written: the game says so once,
// and goes on where it can.
#include <random>

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "devtools/drive/damaged_content.h"
#include "devtools/drive/selector.h"
#include "engine/host/files.h"
#include "engine/scene/application.h"
#include "engine/script/script_slots.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/common/player/game_setting_manager.h"
#include "net/protobuf_local_doc.h"
#include "net/wire/battle.h"
#include "platform/login/login_manager.h"
#include "tests/support/client/client_test.h"
#include "tests/support/game/battles.h"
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
std::filesystem::path ContentWithADamaged(std::string_view bundle,
                                          std::string_view bytes = "damaged") {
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
            Files::Write(place, bytes);
        } else {
            fs::create_symlink(entry.path(), place);
        }
    }
    return copy;
}

Task<bool> LaunchWithADamaged(std::string_view bundle, std::string_view bytes = "damaged") {
    Folders::SetContent(ContentWithADamaged(bundle, bytes));
    LiveClient::SetUp({.data = TestFolder() / "data"});
    return LiveClient::Launch();
}

void ExpectTheStartToEnd(const Task<bool>& started) {
    Pilot::Tap("OkButton");
    EXPECT_FALSE(Pilot::Await(started));
    EXPECT_TRUE(Application::IsQuitting());
}

// The notice names the bundle in the player's words; the log has the developers' detail.
TEST(DamagedBundle, OfTheThemeEndsTheStartWithOneNoticeOnTheLoadingScreen) {
    TestLog::ExpectError("theme.bundle: Not a zip archive");
    const Task<bool> started = LaunchWithADamaged("theme");
    Pilot::Expect("~\"The game could not start:\"/~\"A file of the game is damaged (theme)\"");
    EXPECT_EQ(Select("~\"(theme)\"").Count(), 1);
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

// A player who chose Chinese reads the whole line in it, what frames the error as well.
TEST(DamagedBundle, OfTheScriptsEndsTheStartWithTheWholeLineInChineseForAPlayerWhoChoseIt) {
    TestLog::ExpectError("ilassembly.bundle");
    TestLog::ExpectError("修复程序运行失败");
    LiveClient::SetUp({.data = TestFolder() / "data"});
    ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
    GameSettingManager::GetInstance().SetLanguange(static_cast<int>(LanguageType::Ch));
    Pilot::Tap("MsgWindow/ConfirmBtn");
    // The change signs out, which in the login scene ends the game: the next start speaks Chinese.
    LiveClient::Stop();
    Folders::SetContent(ContentWithADamaged("ilassembly"));
    const Task<bool> started = LiveClient::Launch();
    Pilot::Expect("\"游戏无法启动（HotMgr）：\nhotMgr 警告: 修复程序运行失败\"");
    ExpectTheStartToEnd(started);
}

// A bundle of the tables with another one's bytes opens, but lacks the tables that a task of the
// start-up reads: the loading screen says that the file is damaged and names it, in the session's
// language.
TEST(DamagedBundle, ThatLacksWhatTheStartUpReadsEndsTheStartNamingItInTheSessionsLanguage) {
    TestLog::AllowErrors();
    const std::filesystem::path installed = Folders::Content();
    const std::string other =
        Files::Read(installed / AssetBundleManager::AssetBundlesFolderName / "configjsons.bundle");
    for (const auto& [language, told] : List<std::pair<LanguageType, std::string>>{
             {LanguageType::En,
              "\"The game could not start (TabtoyLoaderExtension):\nA file of the game is damaged "
              "(configbytes), so this cannot open. Start the game again, or install it anew.\""},
             {LanguageType::Ch,
              "\"游戏无法启动（TabtoyLoaderExtension）：\n游戏文件已损坏（configbytes），无法打开。"
              "请重新启动游戏，或重新安装。\""}}) {
        SCOPED_TRACE(static_cast<int>(language));
        Folders::SetContent(installed);
        LiveClient::SetUp({.data = TestFolder() / "data"});
        if (language != LanguageType::En) {
            ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
            GameSettingManager::GetInstance().SetLanguange(static_cast<int>(language));
            Pilot::Tap("MsgWindow/ConfirmBtn");
            LiveClient::Stop();
        }
        Folders::SetContent(ContentWithADamaged("configbytes", other));
        const Task<bool> started = LiveClient::Launch();
        Pilot::Expect(told);
        ExpectTheStartToEnd(started);
        LiveClient::Stop();
        std::filesystem::remove_all(TestFolder() / "content");
    }
}

// The login's music and its container with another bundle's bytes: they open, but lack what the
// login scene plays as it is entered, which ends the start. Its dialog names the damaged file, and
// the tip that the missing sound gave just before no longer says it a second time over it.
TEST(DamagedBundle, OfTheLoginsMusicEndsTheStartWithOneNoticeNamingIt) {
    TestLog::AllowErrors();
    const std::filesystem::path installed = Folders::Content();
    const std::string other =
        Files::Read(installed / AssetBundleManager::AssetBundlesFolderName / "configjsons.bundle");
    for (const std::string bundle : {"audio", "assetcontainer_audio"}) {
        SCOPED_TRACE(bundle);
        Folders::SetContent(installed);
        const Task<bool> started = LaunchWithADamaged(bundle, other);
        const std::string told = Format("~\"A file of the game is damaged ({0})\"", bundle);
        Pilot::Expect(Format("~\"The game could not start\"/{0}", told));
        Pilot::Step(3);
        EXPECT_EQ(Select(told).Count(), 1) << DescribeScreen();
        ExpectTheStartToEnd(started);
        LiveClient::Stop();
        std::filesystem::remove_all(TestFolder() / "content");
    }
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

// Each bundle that the start-up opens before anything can be drawn, with the bytes of another
// bundle in its place: it opens, but lacks what the start-up takes from it. The start ends with one
// line that names it.
TEST(DamagedBundle, OfTheStartUpWithAnothersBytesEndsTheStartWithOneLineNamingIt) {
    TestLog::AllowErrors();
    const std::filesystem::path bundles =
        Folders::Content() / AssetBundleManager::AssetBundlesFolderName;
    const std::filesystem::path installed = Folders::Content();
    for (const auto& [damaged, other] :
         List<std::pair<std::string, std::string>>{{"languagebytes", "login"},
                                                   {"login", "loginscene"},
                                                   {"loginscene", "scene_buzhenbg4"},
                                                   {"font", "theme"}}) {
        SCOPED_TRACE(damaged);
        const int errorsBefore = TestLog::Lines(LogLevel::Error).Count();
        Folders::SetContent(installed);
        const std::string bytes = Files::Read(bundles / (other + ".bundle"));
        const Task<bool> started = LaunchWithADamaged(damaged, bytes);
        EXPECT_FALSE(Pilot::Await(started));
        EXPECT_TRUE(Application::IsQuitting());
        const List<std::string> logged = TestLog::Lines(LogLevel::Error);
        const List<std::string> errors =
            logged.GetRange(errorsBefore, logged.Count() - errorsBefore);
        ASSERT_EQ(errors.Count(), 1) << testing::PrintToString(errors);
        EXPECT_THAT(errors[0], testing::HasSubstr("start-up:"));
        EXPECT_THAT(errors[0],
                    testing::HasSubstr(Format("the bundle {0}.bundle is damaged", damaged)));
        LiveClient::Stop();
        std::filesystem::remove_all(TestFolder() / "content");
    }
}

// The tips that `selector` finds over the next 90 frames, each once however long it stays.
int TipsSeenOver90Frames(std::string_view selector) {
    HashSet<Handle<Node>> tips;
    for (int frame = 0; frame < 90; ++frame) {
        for (const Handle<Node>& tip : Select(selector)) {
            tips.Add(tip);
        }
        Pilot::Step();
    }
    return tips.Count();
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
    EXPECT_EQ(TipsSeenOver90Frames(Told), 1);
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::MyCity);
    Pilot::Tap("MainCityWindow/bagBtn");
    Pilot::Expect("BackPackWindow");
}

// Every store of the data folder and every bundle of the packed content, as the listing of their
// folders finds them, damaged in each of these ways. A short run damages every store and a sample
// of the bundles; R47_DAMAGE=all takes every bundle, and R47_DAMAGE_SEED repeats a sample.
enum class Damage { Truncated, Emptied, Randomised, OfAnotherKind, TenMegabytes, MiddleInverted };

void PrintTo(Damage damage, std::ostream* out) {
    constexpr std::array names = {"Truncated",     "Emptied",      "Randomised",
                                  "OfAnotherKind", "TenMegabytes", "MiddleInverted"};
    *out << names[static_cast<int>(damage)];
}

std::string RandomBytes(std::size_t count, std::mt19937& random) {
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// `bytes` damaged; `other` is a file of another kind that may stand in its place.
std::string Damaged(Damage damage, const std::string& bytes, const std::string& other,
                    std::mt19937& random) {
    switch (damage) {
    case Damage::Truncated:
        return bytes.substr(0, bytes.size() / 2);
    case Damage::Emptied:
        return {};
    case Damage::Randomised:
        return RandomBytes(std::max<std::size_t>(bytes.size(), 64), random);
    case Damage::OfAnotherKind:
        return other;
    case Damage::TenMegabytes:
        return bytes +
               RandomBytes((10U << 20U) - std::min<std::size_t>(bytes.size(), 10U << 20U), random);
    case Damage::MiddleInverted:
        // Of a bundle, one entry fails its checksum while the list of entries reads.
        if (bytes.size() < 32) {
            std::string inverted = bytes;
            for (char& byte : inverted) {
                byte = static_cast<char>(~byte);
            }
            return inverted;
        }
        return WithAnEntryDamaged(bytes);
    }
    return bytes;
}

constexpr int SampledBundles = 4;

bool WholeWalk() {
    const char* walk = std::getenv("R47_DAMAGE");
    return walk && std::string_view(walk) == "all";
}

unsigned DamageSeed() {
    const char* seed = std::getenv("R47_DAMAGE_SEED");
    // The short run takes the same sample each time; another seed takes another.
    return seed ? static_cast<unsigned>(TryParseInt(seed).value_or(0)) : 1;
}

// The line that says a bundle is damaged, in the sample lord's language.
constexpr std::string_view ToldDamaged = "~\"A file of the game is damaged (\"";

// What the player is shown of a damaged file: each line once.
int ShownOnce(std::string_view selector) { return Select(selector).Count(); }

// Runs frames until `done`, and fails the test if more than one notice of a damaged file is shown
// at any frame meanwhile.
void StepUntil(FunctionRef<bool()> done, std::string_view what) {
    Pilot::WaitUntil(
        [&] {
            EXPECT_LE(ShownOnce(ToldDamaged), 1) << what;
            return done();
        },
        what);
}

// Signs the demo lord in as far as his city, or as far as the one line that says a file of the
// game is damaged.
void SignInAsFarAsItGoes() {
    StepUntil([&] { return ShownOnce("LoginWindow/loginBtn") > 0 || ShownOnce(ToldDamaged) > 0; },
              "the login window");
    if (ShownOnce(ToldDamaged) > 0) {
        return;
    }
    Pilot::Type("LoginWindow/accountInput", "demo");
    Pilot::Type("LoginWindow/pwdInput", "demo");
    Pilot::Tap("LoginWindow/loginBtn");
    StepUntil([&] { return ShownOnce("NoticeBoardWindow") > 0 || ShownOnce(ToldDamaged) > 0; },
              "the notices");
    if (ShownOnce(ToldDamaged) > 0) {
        return;
    }
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    StepUntil([&] { return ShownOnce("MyCityUIInterface") > 0 || ShownOnce(ToldDamaged) > 0; },
              "the city");
}

// The sign-in whose first scene a damaged bundle refuses ends the game with one notice that names
// it, and no tip besides.
void ExpectTheSignInToEndNaming(std::string_view bundle) {
    Pilot::Expect(Format(
        "LoginUpdateDialog/\"The game could not start:\nA file of the game is damaged ({0}), so "
        "this cannot open. Start the game again, or install it anew.\"",
        bundle));
    for (int frame = 0; frame < 90; ++frame) {
        EXPECT_EQ(Select(ToldDamaged).Count(), 1) << DescribeScreen();
        Pilot::Step();
    }
    Pilot::Tap("OkButton");
    Pilot::WaitUntil(&Application::IsQuitting, "the game to end");
}

class DamagedFiles : public testing::TestWithParam<Damage> {};

Dict<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    Dict<std::string, std::string> files;
    for (const std::filesystem::path& file : Files::ListAll(folder)) {
        files.Set(std::filesystem::relative(file, folder).string(), Files::Read(file));
    }
    return files;
}

void Restore(const std::filesystem::path& folder, const Dict<std::string, std::string>& files) {
    std::filesystem::remove_all(folder);
    for (const auto& [name, bytes] : files) {
        Files::Write(folder / name, bytes);
    }
}

// Each local document in the folder, read as its feature reads it, by the type that names it.
void ReadLocalDocuments(const std::filesystem::path& data) {
    for (const std::filesystem::path& file : Files::ListAll(data / "ProtobufLocalDoc")) {
        if (file.extension() != ".bytes") {
            continue;
        }
        const RecordType* type = RecordType::All().Find(
            [&](const RecordType* type) { return file.stem() == type->name; });
        ASSERT_TRUE(type) << file;
        const Ref<Object> record = type->Create();
        ProtobufLocalDoc::Load(*type, RecordType::DataOf(record.Get()));
    }
}

void SaveAFavourite() {
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect("WorldMapUIWindow/position");
    Pilot::Wait(1);
    Pilot::Tap("WorldMapUIWindow/foldBtn");
    Pilot::Wait(0.5F);
    Pilot::Tap("WorldMapUIWindow/searchBtn");
    Pilot::Tap("WorldMapSearchWindow/searchBtn");
    Pilot::Wait(3);
    Pilot::Tap("@0.5,0.5");
    Pilot::Tap("SelectMenu/saveBtn");
    Pilot::Expect("\"The place was saved.\"");
}

TEST_P(DamagedFiles, AStoreOfTheDataFolderLetsTheLordSignInAndKeepsTheRest) {
    TestLog::AllowErrors();
    const unsigned seed = DamageSeed();
    SCOPED_TRACE(Format("R47_DAMAGE_SEED={0}", seed));
    std::mt19937 random(seed);
    const std::filesystem::path data = TestFolder() / "data";
    LiveClient::SetUp({.data = data});
    const auto play = [&] {
        ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
        SignInAsFarAsItGoes();
        EXPECT_EQ(ShownOnce("MyCityUIInterface"), 1);
        ReadLocalDocuments(data);
        LiveClient::Stop();
    };
    // The first session also keeps a place among the favourites, a local document of its own.
    ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
    SignInAsFarAsItGoes();
    SaveAFavourite();
    LiveClient::Stop();
    const Dict<std::string, std::string> stored = Snapshot(data);
    // The stores as a second session leaves them.
    play();
    const Dict<std::string, std::string> again = Snapshot(data);
    ASSERT_TRUE(stored.Keys().Exists([](const std::string& name) {
        return name.ends_with("MapFavoriteData.bytes");
    })) << testing::PrintToString(stored.Keys());

    const List<std::string> names = stored.Keys();
    for (int i = 0; i < names.Count(); ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        Restore(data, stored);
        const int errorsBefore = TestLog::Lines(LogLevel::Error).Count();
        Files::Write(data / name, Damaged(GetParam(), stored[name],
                                          stored[names[(i + 1) % names.Count()]], random));
        play();
        const Dict<std::string, std::string> after = Snapshot(data);
        for (const auto& [other, bytes] : again) {
            if (other == name) {
                continue;
            }
            ASSERT_TRUE(after.ContainsKey(other)) << other << " was not kept";
            // What each session writes anew, as the sealed credentials, is kept if it is not set
            // aside; the rest keeps its bytes.
            if (stored[other] == bytes) {
                EXPECT_EQ(after[other], bytes) << other << " was not kept";
            }
        }
        // The damaged store is said once, in one line that names it. Another that it alone opens,
        // as a key opens the sealed credentials, may be set aside with it, but not said again.
        const List<std::string> logged = TestLog::Lines(LogLevel::Error);
        const List<std::string> errors =
            logged.GetRange(errorsBefore, logged.Count() - errorsBefore);
        EXPECT_LE(errors.Count(), 1) << testing::PrintToString(errors);
        for (const std::string& error : errors) {
            EXPECT_THAT(error, testing::HasSubstr(name));
        }
    }
}

TEST_P(DamagedFiles, ABundleStartsTheGameOrEndsItsStartWithOneLine) {
    TestLog::AllowErrors();
    const unsigned seed = DamageSeed();
    SCOPED_TRACE(Format("R47_DAMAGE_SEED={0}", seed));
    std::mt19937 random(seed);
    namespace fs = std::filesystem;
    const fs::path installed = Folders::Content();
    List<fs::path> bundles =
        Files::ListAll(installed / AssetBundleManager::AssetBundlesFolderName)
            .Where([](const fs::path& file) {
                return file.extension() == AssetBundleManager::AssetBundleFileExtension;
            });
    ASSERT_GT(bundles.Count(), 10);
    List<fs::path> walked = bundles;
    if (!WholeWalk()) {
        walked.Clear();
        for (int i = 0; i < SampledBundles; ++i) {
            walked.Add(bundles[std::uniform_int_distribution<int>(0, bundles.Count() - 1)(random)]);
        }
    }
    LiveClient::SetUp({.data = TestFolder() / "data"});
    for (int i = 0; i < walked.Count(); ++i) {
        const fs::path& bundle = walked[i];
        SCOPED_TRACE(bundle.filename().string());
        const std::string other = Files::Read(bundles[(i + 1) % bundles.Count()]);
        Folders::SetContent(installed);
        const std::string name = bundle.stem().string();
        Folders::SetContent(
            ContentWithADamaged(name, Damaged(GetParam(), Files::Read(bundle), other, random)));
        const int errorsBefore = TestLog::Lines(LogLevel::Error).Count();
        const Task<bool> started = LiveClient::Launch();
        const std::string stopped = "~\"The game could not start\"";
        StepUntil([&] { return started.IsCompleted() || ShownOnce(stopped) > 0; }, "the start");
        if (ShownOnce(stopped) > 0) {
            EXPECT_EQ(ShownOnce(stopped), 1);
            ExpectTheStartToEnd(started);
        } else if (!Pilot::Await(started)) {
            // Before the loading screen nothing can be drawn: the terminal has the one line.
            const List<std::string> logged = TestLog::Lines(LogLevel::Error);
            EXPECT_EQ(logged.GetRange(errorsBefore, logged.Count() - errorsBefore)
                          .Where([&](const std::string& line) {
                              return line.starts_with("start-up:") &&
                                     line.find(bundle.stem().string()) != line.npos;
                          })
                          .Count(),
                      1)
                << testing::PrintToString(logged);
            EXPECT_TRUE(Application::IsQuitting());
        } else {
            try {
                SignInAsFarAsItGoes();
            } catch (const PilotError& error) {
                ADD_FAILURE() << bundle.filename() << ": " << error.what();
            }
        }
        LiveClient::Stop();
        fs::remove_all(TestFolder() / "content");
    }
}

// The scenes' container replaced by another container, which opens but holds another list: the
// sign-in that needs it says so once, as for a bundle that does not open.
TEST(DamagedBundle, OfAContainerThatHoldsAnothersListIsToldAsDamaged) {
    TestLog::ExpectError("Scenes.asset not found");
    const std::string other =
        Files::Read(Folders::Content() / AssetBundleManager::AssetBundlesFolderName /
                    "assetcontainer_sdkconfigres.bundle");
    ASSERT_TRUE(Pilot::Await(LaunchWithADamaged("assetcontainer_scenes", other)));
    SignInAsFarAsItGoes();
    // No scene can be entered: the game ends with the one notice.
    ExpectTheSignInToEndNaming("assetcontainer_scenes");
}

// The city's window bundle replaced by another one, which opens but lacks the window: entering the
// city says so once.
TEST(DamagedBundle, ThatLacksAnAssetOfItsContainerIsToldAsDamaged) {
    TestLog::AllowErrors();
    const std::string other = Files::Read(
        Folders::Content() / AssetBundleManager::AssetBundlesFolderName / "ui_harem.bundle");
    ASSERT_TRUE(Pilot::Await(LaunchWithADamaged("ui_main_city", other)));
    SignInAsFarAsItGoes();
    Pilot::Expect(
        "\"A file of the game is damaged (ui_main_city), so this cannot open. Start the game "
        "again, or install it anew.\"");
    EXPECT_TRUE(TestLog::Has(LogLevel::Error, "(ui_main_city)"));
}

// The city's scene bundle replaced by another scene's: the sign-in ends with one notice.
TEST(DamagedBundle, ThatLacksItsSceneIsToldAsDamaged) {
    TestLog::AllowErrors();
    const std::string other =
        Files::Read(Folders::Content() / AssetBundleManager::AssetBundlesFolderName /
                    "scene_pathexporter.bundle");
    ASSERT_TRUE(Pilot::Await(LaunchWithADamaged("scene_mycity", other)));
    SignInAsFarAsItGoes();
    ExpectTheSignInToEndNaming("scene_mycity");
}

INSTANTIATE_TEST_SUITE_P(EachKind, DamagedFiles,
                         testing::Values(Damage::Truncated, Damage::Emptied, Damage::Randomised,
                                         Damage::OfAnotherKind, Damage::TenMegabytes,
                                         Damage::MiddleInverted),
                         [](const auto& info) { return testing::PrintToString(info.param); });

// The ways into the scenes, from the city, as a player takes them.
void EnterTheHarem() {
    Pilot::Tap("129_1024_Harem");
    Pilot::Tap("menu/slot0");
}

void EnterTheWorldMap() { Pilot::Tap("MainCityWindow/worldBtn"); }

// He stays in the season's window, from which he entered.
void EnterTheThreeCampWar() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/moreFold/heroesWarBtn");
    Pilot::Tap("HeroesWarWindow/enterBtn");
}

// He stays in the choice of the army, from which he started it.
void EnterTheFirstScenario() {
    Pilot::Tap("MainCityWindow/moreFold/opener");
    Pilot::Tap("MainCityWindow/scenarioBtn");
    Pilot::Tap("ScenarioBattleWindow/row/card[0]");
    Pilot::Tap("ScenarioBattleDifficultWindow/level[0]");
    Pilot::Tap("ScenarioBattleDifficultWindow/\"Start\"");
    Pilot::Tap("ScenarioBattleSelectArmyWindow/\"Strongest five\"");
    Pilot::Tap("ScenarioBattleSelectArmyWindow/\"Start\"");
}

void LeaveTheSeasonsWindow() { Pilot::Tap("HeroesWarWindow/titleBar/close"); }

// The back key closes the choice of the army, of the level and the cards.
void LeaveTheScenariosCards() {
    Pilot::Expect("ScenarioBattleSelectArmyWindow");
    for (const std::string_view window :
         {"ScenarioBattleSelectArmyWindow", "ScenarioBattleDifficultWindow",
          "ScenarioBattleWindow"}) {
        Pilot::Back();
        Pilot::ExpectGone(window);
    }
}

// With one entry of `bundle` damaged (16 bytes inverted in its middle), or as `damage` says, the
// lord in his city takes the way into a scene: he is told once, by a tip that names that bundle and
// no other, and stays in his city, whose windows answer, under the window from which he took it, if
// any, which `back` closes.
// The same, once the client has started with the bundle damaged.
void ExpectTheStartedSceneRefusedNaming(std::string_view bundle, void (*enter)(), void (*back)()) {
    ClientTest::EnterCity();
    enter();
    const std::string told = Format(
        "\"A file of the game is damaged ({0}), so this cannot open. Start the game again, "
        "or install it anew.\"",
        bundle);
    Pilot::Expect(told);
    EXPECT_EQ(TipsSeenOver90Frames(ToldDamaged), 1) << DescribeScreen();
    EXPECT_EQ(SceneDirector::Instance().CurrentScene(), SceneDirector::SceneId::MyCity);
    EXPECT_FALSE(SceneDirector::Instance().IsLoading());
    Pilot::Expect("MyCity/camera");
    if (back) {
        back();
    }
    Pilot::Tap("MainCityWindow/bagBtn");
    Pilot::Expect("BackPackWindow");
    LiveClient::Stop();
    std::filesystem::remove_all(TestFolder() / "content");
}

void ExpectTheSceneRefusedNaming(std::string_view bundle, void (*enter)(), void (*back)(),
                                 BundleDamage damage = BundleDamage::Entry) {
    SCOPED_TRACE(bundle);
    CopyContentWithADamagedBundle(Folders::Content(), TestFolder() / "content", bundle, damage);
    Folders::SetContent(TestFolder() / "content");
    LiveClient::SetUp({.data = TestFolder() / "data"});
    ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
    ExpectTheStartedSceneRefusedNaming(bundle, enter, back);
}

struct SceneWay {
    std::string bundle;
    void (*enter)() = nullptr;
    void (*back)() = nullptr;
};

TEST(DamagedBundle, AnEntryOfASceneKeepsThePlayerWhereHeWasAndIsNamedOnce) {
    TestLog::AllowErrors();
    const std::filesystem::path installed = Folders::Content();
    for (const SceneWay& way : List<SceneWay>{
             {"scene_harem_6", &EnterTheHarem},
             {"scene_worldmap", &EnterTheWorldMap},
             {"scene_vantorwarmap", &EnterTheThreeCampWar, &LeaveTheSeasonsWindow},
             {"scene_plotfightscene", &EnterTheFirstScenario, &LeaveTheScenariosCards}}) {
        Folders::SetContent(installed);
        ExpectTheSceneRefusedNaming(way.bundle, way.enter, way.back);
    }
}

// The windows' bundles that a scene draws from: those whose pictures it shows, and those of what it
// places once it has been entered: the harem's beauties, the world map's cells, the three-camp
// war's roads, and the scenario's maps and HUD; and the list of the world map's or the war's
// container, which names them.
TEST(DamagedBundle, AnEntryOfAWindowBundleThatASceneDrawsFromKeepsThePlayerWhereHeWas) {
    TestLog::AllowErrors();
    const std::filesystem::path installed = Folders::Content();
    for (const SceneWay& way :
         List<SceneWay>{{"ui_harem", &EnterTheHarem},
                        {"cha_harem", &EnterTheHarem},
                        {"worldmap", &EnterTheWorldMap},
                        {"ui_vantor", &EnterTheThreeCampWar, &LeaveTheSeasonsWindow},
                        {"vantor", &EnterTheThreeCampWar, &LeaveTheSeasonsWindow},
                        {"ui_campaign_map", &EnterTheFirstScenario, &LeaveTheScenariosCards},
                        {"assetcontainer_worldmap", &EnterTheWorldMap},
                        {"assetcontainer_vantor", &EnterTheThreeCampWar, &LeaveTheSeasonsWindow}}) {
        Folders::SetContent(installed);
        ExpectTheSceneRefusedNaming(way.bundle, way.enter, way.back);
    }
}

// A battle's replay, watched from the city, whose general's or soldiers' figures, or the battle's
// own effects or places where its units stand, or the lists of these, are damaged in one entry of
// their bundle: the lord is told once which, and stays in his city.
void WatchABattle() {
    const sandbox::GeneratedBattle battle = OneGeneralOnEachSide();
    battle::GameplayController::PlayRecord(
        Share(wire::BattleRecord{.initData = battle.init,
                                 .ticks = battle.ticks,
                                 .end = Share(wire::FightEnd{.win = battle.winner}),
                                 .battleType = 1}));
}

TEST(DamagedBundle, AnEntryOfWhatABattleShowsKeepsThePlayerInHisCity) {
    TestLog::AllowErrors();
    const std::filesystem::path installed = Folders::Content();
    for (const std::string bundle :
         {"cha_guanyu", "cha_soldier", "battle_effect", "battlestandfiles", "assetcontainer_battle",
          "assetcontainer_battlestandfiles"}) {
        Folders::SetContent(installed);
        ExpectTheSceneRefusedNaming(bundle, &WatchABattle, nullptr);
    }
}

// The other ways a scene's bundle or one that it draws from is damaged: cut in half, or a folder in
// its place.
TEST(DamagedBundle, CutOrAFolderInItsPlaceKeepsThePlayerWhereHeWasAndIsNamedOnce) {
    TestLog::AllowErrors();
    const std::filesystem::path installed = Folders::Content();
    for (const auto& [way, damage] : List<std::pair<SceneWay, BundleDamage>>{
             {{"scene_harem_6", &EnterTheHarem}, BundleDamage::Folder},
             {{"ui_harem", &EnterTheHarem}, BundleDamage::Cut},
             {{"scene_worldmap", &EnterTheWorldMap}, BundleDamage::Cut},
             {{"worldmap", &EnterTheWorldMap}, BundleDamage::Cut},
             {{"scene_vantorwarmap", &EnterTheThreeCampWar, &LeaveTheSeasonsWindow},
              BundleDamage::Folder},
             {{"ui_campaign_map", &EnterTheFirstScenario, &LeaveTheScenariosCards},
              BundleDamage::Folder},
             {{"cha_guanyu", &WatchABattle}, BundleDamage::Cut},
             {{"assetcontainer_battle", &WatchABattle}, BundleDamage::Cut},
             {{"battlestandfiles", &WatchABattle}, BundleDamage::Folder},
             {{"assetcontainer_worldmap", &EnterTheWorldMap}, BundleDamage::Cut},
             {{"assetcontainer_vantor", &EnterTheThreeCampWar, &LeaveTheSeasonsWindow},
              BundleDamage::Folder}}) {
        Folders::SetContent(installed);
        ExpectTheSceneRefusedNaming(way.bundle, way.enter, way.back, damage);
    }
}

// The city's scene damaged in one entry: the lord who enters the game from the servers' window
// cannot reach his city, and the login has closed its windows. The game ends with one notice that
// names the bundle, as a damaged bundle of the start does. (A city's bundle that does not open, or
// one that it draws from, such as its buildings', ends the start itself.)
TEST(DamagedBundle, AnEntryOfTheCityEndsTheSignInWithOneNoticeNamingIt) {
    TestLog::AllowErrors();
    CopyContentWithADamagedBundle(Folders::Content(), TestFolder() / "content", "scene_mycity",
                                  BundleDamage::Entry);
    Folders::SetContent(TestFolder() / "content");
    LiveClient::SetUp({.data = TestFolder() / "data"});
    ASSERT_TRUE(Pilot::Await(LiveClient::Launch()));
    Pilot::Type("LoginWindow/accountInput", "demo");
    Pilot::Type("LoginWindow/pwdInput", "demo");
    Pilot::Tap("LoginWindow/loginBtn");
    Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
    Pilot::Tap("ServerWindow/startBtn");
    ExpectTheSignInToEndNaming("scene_mycity");
}

// A bundle with the bytes of another opens, and its entries are sound, but it lacks what it should
// hold: the harem's scene, which the switch finds missing before the city is left, or the world
// map's data, which its step reads once the map has been entered, and from which the lord is
// brought back to his city. Either way he is told once, and stands in his city.
TEST(DamagedBundle, WithAnothersBytesKeepsOrBringsThePlayerBackToHisCity) {
    TestLog::AllowErrors();
    const std::filesystem::path installed = Folders::Content();
    for (const auto& [way, other] : List<std::pair<SceneWay, std::string>>{
             {{"scene_harem_6", &EnterTheHarem}, "scene_pathexporter"},
             {{"worldmap", &EnterTheWorldMap}, "vantor"}}) {
        SCOPED_TRACE(way.bundle);
        Folders::SetContent(installed);
        const std::string bytes =
            Files::Read(installed / AssetBundleManager::AssetBundlesFolderName /
                        std::string(other).append(AssetBundleManager::AssetBundleFileExtension));
        ASSERT_TRUE(Pilot::Await(LaunchWithADamaged(way.bundle, bytes)));
        ExpectTheStartedSceneRefusedNaming(way.bundle, way.enter, way.back);
        EXPECT_TRUE(Select("WorldMapUIWindow").IsEmpty());
    }
}

}  // namespace
}  // namespace r47
