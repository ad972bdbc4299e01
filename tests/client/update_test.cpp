// The client brings itself up to the published version at start-up, and quits when a newer one is
// published while it runs. The patches are made by the packer, from a copy of the sample content.
#include <cstdlib>

#include "app/language_manager.h"
#include "app/update/local_patch.h"
#include "devtools/drive/live_client.h"
#include "devtools/drive/pilot.h"
#include "engine/host/files.h"
#include "engine/scene/application.h"
#include "game/common/player/game_setting_manager.h"
#include "tests/support/project.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

namespace fs = std::filesystem;

constexpr int ChangedText = 10422;
constexpr std::string_view NewWording = "Changed by the patch";

fs::path ProgramFolder() { return fs::canonical("/proc/self/exe").parent_path(); }

// The packed content that the client was built with, and so the one that players have.
fs::path InstalledContent() { return ProgramFolder().parent_path() / "content"; }

fs::path ContentSources() { return ProjectFolder() / "content"; }

void Replace(const fs::path& file, std::string_view from, std::string_view to) {
    std::string text = Files::Read(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    Files::Write(file, text);
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct UpdateTest : testing::Test {
    fs::path patches = TestFolder() / "patches";
    fs::path data = TestFolder() / "data";

    // Lays out a version on the update server: the sample content with a text of the language
    // file changed, and a template of the start-up changed too when `twoBundles` is set.
    void Publish(std::string_view version, std::string_view wording, bool twoBundles = false) {
        const fs::path sources = TestFolder() / "sources";
        const fs::path packed = TestFolder() / "packed";
        fs::remove_all(sources);
        fs::copy(ContentSources(), sources, fs::copy_options::recursive);
        if (!fs::exists(packed)) {
            fs::copy(InstalledContent(), packed, fs::copy_options::recursive);
        }
        Replace(sources / "ui/texts.tsv", "\tSigning in…", Format("\t{0}", wording));
        if (twoBundles) {
            Replace(sources / "app/StartUpDialog.xml", "minHeight=\"150\"", "minHeight=\"160\"");
        }
        const std::string command = Format(
            "{0} --content {1} --out {2} --installed {3} --patch {4} --publish {5} >/dev/null",
            Quoted(ProgramFolder() / "r47-pack"), Quoted(sources), Quoted(packed),
            Quoted(InstalledContent()), version, Quoted(patches / "internal"));
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    void Launch(const SettingOverrides& settings = {}) {
        LiveClient::SetUp({.data = data, .patches = patches, .settings = settings});
        started = LiveClient::Launch();
    }

    void ExpectStarted() {
        ASSERT_TRUE(Pilot::Await(started));
        EXPECT_FALSE(Application::IsQuitting());
    }

    // The names of the files that the client has asked the update server for since the last call.
    List<std::string> Requests() { return LiveClient::Servers().patchHost->TakeRequests(); }

    List<std::string> PatchFiles() {
        return VersionFlow::LoadBundleListItem(VersionFlow::PatchBundleLocalFolder())
            .Select([](const BundleFileItem& item) { return item.FileName; });
    }

    Task<bool> started;
};

TEST_F(UpdateTest, APublishedPatchChangesATextAndOnlyADamagedFileIsFetchedAgain) {
    Publish("1.0.1.0", NewWording, true);
    Launch();
    ExpectStarted();
    EXPECT_EQ(LanguageManager::ToLanguage(ChangedText), NewWording);
    const List<std::string> fetched = Requests();
    EXPECT_TRUE(fetched.Contains("languagebytes.bundle")) << Join(", ", fetched);
    EXPECT_TRUE(fetched.Contains("ui_app.bundle")) << Join(", ", fetched);

    LiveClient::Stop();
    Files::Write(VersionFlow::PatchBundleLocalFolder() / "ui_app.bundle", "damaged");
    started = LiveClient::Launch();
    ExpectStarted();
    EXPECT_EQ(Requests(), (List<std::string>{"version.txt", "Patch.json", "ui_app.bundle"}));
    EXPECT_EQ(LanguageManager::ToLanguage(ChangedText), NewWording);

    // Nothing is amiss now, so the next start asks for the version alone.
    LiveClient::Stop();
    started = LiveClient::Launch();
    ExpectStarted();
    EXPECT_EQ(Requests(), List<std::string>{"version.txt"});
}

// The packer packs the content that programs of the build made as the build does, so that a patch
// holds the bundles that the change touched and no others.
TEST_F(UpdateTest, APatchHoldsTheBundlesThatTheChangeTouchedAndNoOthers) {
    Publish("1.0.1.0", NewWording, true);
    List<std::string> published =
        VersionFlow::LoadBundleListItem(patches / "internal/android/1.0.1.0")
            .Select([](const BundleFileItem& item) { return item.FileName; });
    published.Sort();
    // The text is in the language file, and the start-up's template in the start's bundle and the
    // interface's.
    EXPECT_EQ(published,
              (List<std::string>{"languagebytes.bundle", "login.bundle", "ui_app.bundle"}));
}

TEST_F(UpdateTest, ADownloadCutOffMidwayIsCompletedAtTheNextStart) {
    Publish("1.0.1.0", NewWording, true);
    TestLog::ExpectError("transfer closed");
    Launch();
    LiveClient::Servers().patchHost->CutShort("ui_app.bundle");
    // The client tries the cut file again and again, until it is killed.
    Pilot::WaitUntil([&] { return Requests().Contains("ui_app.bundle"); }, "the cut file");
    Pilot::Wait(3);
    EXPECT_FALSE(started.IsCompleted());
    EXPECT_TRUE(PatchFiles().Contains("languagebytes.bundle"));
    EXPECT_FALSE(Files::Exists(VersionFlow::LocalPatchPath()));

    LiveClient::Stop();
    LiveClient::Servers().patchHost->CutShort("");
    Requests();
    started = LiveClient::Launch();
    ExpectStarted();
    const List<std::string> fetched = Requests();
    EXPECT_TRUE(fetched.Contains("ui_app.bundle"));
    EXPECT_FALSE(fetched.Contains("languagebytes.bundle"));
    EXPECT_EQ(LanguageManager::ToLanguage(ChangedText), NewWording);
}

TEST_F(UpdateTest, AForcedUpdateWhilePlayingShowsItsTextAndQuits) {
    Publish("1.0.1.0", NewWording);
    Launch({{"VersionCheckInterval", "5"}});
    ExpectStarted();
    Pilot::Wait(6);
    EXPECT_FALSE(Application::IsQuitting());

    Publish("1.0.2.0", "Changed again");
    Pilot::Wait(5);
    Pilot::Expect(Format("\"{0}\"", LanguageManager::ToLanguage(12530)));
    EXPECT_FALSE(Application::IsQuitting());
    Pilot::Tap("OkButton");
    Pilot::WaitUntil([] { return Application::IsQuitting(); }, "the client to quit");
}

// Whatever the update server holds, the player is told, and the installed game is never harmed.
struct BadServer {
    std::string name;
    std::function<void(UpdateTest&)> damage;
    // A part of the dialog's text, and the button that answers it.
    std::string dialog;
    std::string button = "OkButton";
    // A part of the error that is logged, if one is.
    std::string error;
    // What a player who chose Chinese reads instead: a part of the dialog's text, its button's
    // label, and the step of the update below it.
    std::string chinese;
    std::string chineseButton;
    std::string chineseStep;
};

void PrintTo(const BadServer& server, std::ostream* out) { *out << server.name; }

fs::path Published(UpdateTest& test, std::string_view file) {
    return test.patches / "internal/android" / file;
}

struct UpdateFromABadServer : UpdateTest, testing::WithParamInterface<BadServer> {};

TEST_P(UpdateFromABadServer, ShowsItsDialogAndLeavesTheInstalledGame) {
    Publish("1.0.1.0", NewWording);
    GetParam().damage(*this);
    if (!GetParam().error.empty()) {
        TestLog::ExpectError(GetParam().error);
    }
    Launch();
    Pilot::Expect(Format("~\"{0}\"", GetParam().dialog));
    Pilot::Tap(GetParam().button);
    Pilot::WaitUntil([] { return Application::IsQuitting(); }, "the client to quit");

    // With the server mended, the installed game starts as it is.
    LiveClient::Stop();
    Files::Write(Published(*this, "version.txt"), "1.0.0.0");
    started = LiveClient::Launch();
    ExpectStarted();
    EXPECT_NE(LanguageManager::ToLanguage(ChangedText), NewWording);
}

// A player who chose Chinese reads the whole dialog in it, and the step that it stopped at.
TEST_P(UpdateFromABadServer, TellsAPlayerWhoChoseChineseInChinese) {
    Publish("1.0.1.0", NewWording);
    const std::string published = Files::Read(Published(*this, "version.txt"));
    Files::Write(Published(*this, "version.txt"), "1.0.0.0");
    Launch();
    ExpectStarted();
    GameSettingManager::GetInstance().SetLanguange(static_cast<int>(LanguageType::Ch));
    Pilot::Tap("MsgWindow/ConfirmBtn");
    LiveClient::Stop();
    Files::Write(Published(*this, "version.txt"), published);
    GetParam().damage(*this);
    if (!GetParam().error.empty()) {
        TestLog::ExpectError(GetParam().error);
    }
    started = LiveClient::Launch();
    Pilot::Expect(Format("~\"{0}\"", GetParam().chinese));
    Pilot::Expect("\"提示\"");
    Pilot::Expect(Format("{0}/\"{1}\"", GetParam().button, GetParam().chineseButton));
    Pilot::Expect(Format("~\"{0}\"", GetParam().chineseStep));
    Pilot::Tap(GetParam().button);
    Pilot::WaitUntil([] { return Application::IsQuitting(); }, "the client to quit");
}

INSTANTIATE_TEST_SUITE_P(
    Update, UpdateFromABadServer,
    testing::Values(
        BadServer{"AVersionOfThreeParts",
                  [](UpdateTest& test) { Files::Write(Published(test, "version.txt"), "1.0.1"); },
                  "The version file could not be read pending:False", "OkButton", "parse failed",
                  "version文件解析失败 pending:False", "确定", "正在获取新版本信息…"},
        BadServer{
            "APatchListThatIsNoJson",
            [](UpdateTest& test) { Files::Write(Published(test, "1.0.1.0/Patch.json"), "<html>"); },
            "list of changes is damaged", "OkButton", "Patch.json: FormatError", "补丁列表已损坏。",
            "确定", "正在解析补丁列表…"},
        BadServer{"AFileNameWithAFolder",
                  [](UpdateTest& test) {
                      Replace(Published(test, "1.0.1.0/Patch.json"), "\"languagebytes.bundle\"",
                              "\"../languagebytes.bundle\"");
                  },
                  "could not be downloaded", "CancelButton", "cannot be the name of a patch file",
                  "更新下载失败，是否重试？", "取消", "正在解析补丁列表…"},
        BadServer{"AFileWithTheWrongHash",
                  [](UpdateTest& test) {
                      Files::Write(Published(test, "1.0.1.0/languagebytes.bundle"), "wrong");
                  },
                  "update to version 1.0.1.0 failed", "OkButton", "VersionFlow failed!",
                  "更新到版本1.0.1.0失败", "确定", "正在完成更新…"}),
    [](const auto& info) { return info.param.name; });

TEST_F(UpdateTest, ADamagedRecordIsIgnoredAndThePatchIsFetchedAgain) {
    Publish("1.0.1.0", NewWording);
    Launch();
    ExpectStarted();
    LiveClient::Stop();

    Files::Write(VersionFlow::LocalPatchPath(), "{\"Version\": ");
    Requests();
    started = LiveClient::Launch();
    ExpectStarted();
    EXPECT_TRUE(Requests().Contains("Patch.json"));
    EXPECT_EQ(LanguageManager::ToLanguage(ChangedText), NewWording);
}

}  // namespace
}  // namespace r47
