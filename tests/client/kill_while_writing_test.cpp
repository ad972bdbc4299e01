// A client killed while it writes a lasting file starts again with the old content or the new one.
// A child process writes one kind of file over and over, each generation of it whole and different,
// and is killed with SIGKILL at a random moment; the test then reads the file as the client does on
// its next start. R47_KILLS sets how many kills each kind gets (a few by default), and
// R47_KILL_SEED repeats a run.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include "app/build_config.h"
#include "app/update/local_patch.h"
#include "base/app_state.h"
#include "base/numbers.h"
#include "engine/host/credentials.h"
#include "engine/host/crypto.h"
#include "engine/host/files.h"
#include "engine/host/json_records.h"
#include "engine/host/settings.h"
#include "game/tools/famousmap/famous_data_manager.h"
#include "game/tools/famousmap/famous_map_window_editor.h"
#include "game/tools/warmap/war_map_file_editor.h"
#include "net/protobuf_local_doc.h"
#include "net/wire/login.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

namespace fs = std::filesystem;

// Large enough that a kill often lands in the middle of writing one.
constexpr std::size_t PayloadBytes = 192 * 1024;
// A kill comes at a random moment within about three generations' time, which is measured as the
// test goes since it depends on the disk.
constexpr int FirstWindowMicroseconds = 4000;
constexpr int LongestWindowMicroseconds = 500'000;

std::string Payload(int generation) {
    return Format("generation {0}\n", generation) +
           std::string(PayloadBytes, static_cast<char>('a' + generation % 26));
}

// The generation of a whole payload, 0 for none at all, and -1 for anything else.
int GenerationOf(const std::optional<std::string>& text) {
    if (!text) {
        return 0;
    }
    const std::size_t end = text->find('\n');
    const std::optional<int> generation =
        end == std::string::npos ? std::nullopt : TryParseInt(text->substr(11, end - 11));
    return generation && *text == Payload(*generation) ? *generation : -1;
}

struct Kind {
    std::string name;
    // In the child: writes one generation as the client does.
    std::function<void(int generation)> write;
    // In the test, as on a fresh start: the generation that the client's reader finds.
    std::function<int()> read;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

const List<std::string> PatchFiles = {"ui.bundle", "city.bundle", "all.manifest"};

std::string PatchFileBytes(const std::string& name, int generation) {
    return name + Payload(generation);
}

// As the updater does: every file in place, then the record.
void WritePatch(int generation) {
    BundlePatch record{.Version = Format("1.0.0.{0}", generation)};
    for (const std::string& name : PatchFiles) {
        const std::string bytes = PatchFileBytes(name, generation);
        Files::Write(VersionFlow::PatchBundleLocalFolder() / name, bytes);
        record.Items.Add({name, Md5Hex(bytes), static_cast<std::int64_t>(bytes.size()),
                          name.ends_with(".bundle")});
    }
    Files::Write(VersionFlow::LocalPatchPath(), ToJson(record).ToString());
}

// The record's generation. Files are written before the record that names them, so each is of the
// record's generation or of the next one, and those of the next are what a start fetches again.
int ReadPatch() {
    if (!Files::Exists(VersionFlow::LocalPatchPath())) {
        return 0;
    }
    const BundlePatch record = VersionFlow::ReadLocalPatchList();
    const int generation = TryParseInt(Split(record.Version, '.').Last()).value_or(-1);
    List<std::string> newer;
    for (const std::string& name : PatchFiles) {
        const std::string bytes = Files::Read(VersionFlow::PatchBundleLocalFolder() / name);
        if (bytes == PatchFileBytes(name, generation + 1)) {
            newer.Add(name);
        } else if (bytes != PatchFileBytes(name, generation)) {
            ADD_FAILURE() << name << " is of neither generation " << generation << " nor the next";
        }
    }
    EXPECT_EQ(
        VersionFlow::CalculateMismatchedBundle(record.Items).Select([](const BundleFileItem& item) {
            return item.FileName;
        }),
        newer);
    return generation;
}

// The editors write their maps twice, the game server's copy and then the client's. After a kill
// each copy is some whole generation, and the editor opens the newer of the two, or the one that
// the stopped save was writing: a kill loses at most that save. Once the editor has opened, both
// copies hold what it opened, as the game reads the client's alone.
void UseEditorFolder() {
    BuildConfig::Override("EditorOutputFolder", (Folders::Data() / "editors").string());
}

int GenerationOfCopy(const fs::path& file,
                     const std::function<std::string(std::string_view)>& name) {
    return Files::Exists(file) ? GenerationOf(name(Files::Read(file))) : 0;
}

// The generation that `open` finds, opening the editor's document.
int CheckedOpen(const fs::path& server, const fs::path& client,
                const std::function<std::string(std::string_view)>& name,
                const std::function<int()>& open) {
    const int serverBefore = GenerationOfCopy(server, name);
    const int clientBefore = GenerationOfCopy(client, name);
    EXPECT_TRUE(serverBefore >= 0 && clientBefore >= 0)
        << "the server's copy is of generation " << serverBefore << ", the client's of "
        << clientBefore;
    const int opened = open();
    EXPECT_GE(opened, std::max(serverBefore, clientBefore))
        << "the editor opened generation " << opened << " where the server's copy held "
        << serverBefore << " and the client's " << clientBefore;
    EXPECT_EQ(GenerationOfCopy(server, name), opened) << "the server's copy, once opened";
    EXPECT_EQ(GenerationOfCopy(client, name), opened) << "the client's copy, once opened";
    return opened;
}

void WriteWarMaps(int generation) {
    UseEditorFolder();
    WarMapFileEditor::data() = Share(WarMapDictionary());
    WarMapFileEditor::data()->Maps.Add(1, Share(WarMap{.id = 1, .MapName = Payload(generation)}));
    WarMapFileEditor::SaveToFile();
}

int ReadWarMaps() {
    UseEditorFolder();
    const auto name = [](std::string_view text) {
        return WarMapDictionary::Parse(text).Maps[1]->MapName;
    };
    return CheckedOpen(WarMapFileEditor::SvrOutputPath(), WarMapFileEditor::ClientOutputPath(),
                       name, [] {
                           WarMapFileEditor::OpenFromServer();
                           const Dict<int, Ref<WarMap>>& maps = WarMapFileEditor::data()->Maps;
                           return maps.IsEmpty() ? 0 : GenerationOf(maps[1]->MapName);
                       });
}

void WriteFamousMaps(int generation) {
    UseEditorFolder();
    FamousDataManager::data() = New<FamousData>();
    FamousDataManager::data()->maps.Add(
        1, Share(FamousData::FamousMapData{.id = 1, .mapName = Payload(generation)}));
    FamousDataManager::WriteToServer();
}

int ReadFamousMaps() {
    UseEditorFolder();
    const auto name = [](std::string_view text) {
        return FamousData::Parse(text)->maps[1]->mapName;
    };
    return CheckedOpen(
        FamousDataManager::SvrOutputPath(), FamousDataManager::ClientOutputPath(), name, [] {
            FamousDataManager::OpenFromServer();
            const Dict<int, Ref<FamousData::FamousMapData>>& maps = FamousDataManager::data()->maps;
            return maps.IsEmpty() ? 0 : GenerationOf(maps[1]->mapName);
        });
}

const List<Kind>& Kinds() {
    static const List<Kind> kinds = {
        {"Settings",
         [](int generation) {
             StoredSettings::SetString("payload", Payload(generation));
             StoredSettings::SetInt("generation", generation);
             if (!StoredSettings::Save()) {
                 throw Error("the settings were not saved");
             }
         },
         [] {
             const int generation =
                 GenerationOf(StoredSettings::HasKey("payload")
                                  ? std::optional(StoredSettings::GetString("payload"))
                                  : std::nullopt);
             EXPECT_EQ(StoredSettings::GetInt("generation"), generation);
             return generation;
         }},
        {"Credentials", [](int generation) { CredentialStore::Write("pass", Payload(generation)); },
         [] { return GenerationOf(CredentialStore::Read("pass")); }},
        {"LocalDocument",
         [](int generation) {
             ProtobufLocalDoc::Save(wire::CS_CreateRole{.name = Payload(generation)});
         },
         [] {
             const std::string name = ProtobufLocalDoc::Load<wire::CS_CreateRole>()->name;
             return GenerationOf(name.empty() ? std::nullopt : std::optional(name));
         }},
        {"Patch", &WritePatch, &ReadPatch},
        {"WarMaps", &WriteWarMaps, &ReadWarMaps},
        {"FamousMaps", &WriteFamousMaps, &ReadFamousMaps},
        {"FamousMapPicture",
         [](int generation) { FamousMapWindowEditor::WriteScreenShot(Payload(generation)); },
         [] {
             const fs::path file = FamousMapWindowEditor::ScreenShotPath();
             return GenerationOf(Files::Exists(file) ? std::optional(Files::Read(file))
                                                     : std::nullopt);
         }},
    };
    return kinds;
}

int KillsOfEachKind() {
    const char* kills = std::getenv("R47_KILLS");
    return kills ? TryParseInt(kills).value_or(10) : 10;
}

unsigned Seed() {
    const char* seed = std::getenv("R47_KILL_SEED");
    return seed ? static_cast<unsigned>(TryParseInt(seed).value_or(0)) : std::random_device()();
}

// Shared by the test and its child.
struct Progress {
    std::atomic<bool> writing;
    std::atomic<int> finished;
};

// Writes generations from `first` on until it is killed.
[[noreturn]] void WriteUntilKilled(const Kind& kind, int first, Progress& progress) {
    alarm(60);
    try {
        ResetAppState();
        progress.writing.store(true);
        for (int generation = first;; ++generation) {
            kind.write(generation);
            progress.finished.store(generation);
        }
    } catch (...) {
        _exit(3);
    }
}

class KillWhileWriting : public testing::TestWithParam<Kind> {};

TEST_P(KillWhileWriting, LeavesTheOldOrTheNewContent) {
    const Kind& kind = GetParam();
    const unsigned seed = Seed();
    SCOPED_TRACE(Format("R47_KILL_SEED={0}", seed));
    std::mt19937 random(seed);
    int window = FirstWindowMicroseconds;

    void* shared =
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto& progress = *new (shared) Progress();

    int stored = 0;
    int progressed = 0;
    for (int kill = 0; kill < KillsOfEachKind(); ++kill) {
        progress.writing.store(false);
        progress.finished.store(stored);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteUntilKilled(kind, stored + 1, progress);
        }
        int status = 0;
        while (!progress.writing.load()) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the writer ended before it began";
            std::this_thread::yield();
        }
        // Every other kill waits for a write to have finished first, so that a loaded machine, on
        // which the writer may not finish one before any random kill, still proves the kills
        // that come in the middle of later writes.
        while (kill % 2 == 1 && progress.finished.load() == stored) {
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the writer ended before it wrote";
            std::this_thread::yield();
        }
        const auto start = std::chrono::steady_clock::now();
        usleep(std::uniform_int_distribution<int>(0, window)(random));
        ::kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, with " << status;

        const int done = progress.finished.load();
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        window = done > stored ? static_cast<int>(3 * elapsed / (done - stored)) : 2 * window;
        window = std::clamp(window, 100, LongestWindowMicroseconds);
        ResetAppState();
        const int found = kind.read();
        ASSERT_TRUE(found == done || found == done + 1)
            << "after kill " << kill << " the reader found generation " << found << ", but " << done
            << " was the last one finished";
        progressed += found > stored ? 1 : 0;
        stored = found;
    }
    munmap(shared, sizeof(Progress));
    // The writer finished something before some of the kills, or they proved little.
    EXPECT_GT(progressed, 0);

    // The next write clears away what the killed ones left half done.
    kind.write(stored + 1);
    EXPECT_TRUE(Files::ListAll(Folders::Data()).All([](const fs::path& file) {
        return !file.filename().string().starts_with('.');
    })) << testing::PrintToString(Files::ListAll(Folders::Data()));
}

INSTANTIATE_TEST_SUITE_P(EveryLastingFile, KillWhileWriting, testing::ValuesIn(Kinds()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace r47
