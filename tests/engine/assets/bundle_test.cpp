/*
 * Packs small bundles into the test's folder, opens them and checks what loads, what is refused
 * and how damage is reported. Most tests go through Open, which writes always to the same path, so
 * a later call replaces the file that an earlier bundle or reader came from. Beyond whole loads,
 * the tests cover streams and readers that outlive their bundle, loads spread over frames, the
 * manifest of dependencies and the cache of loose resources.
 */
#include "engine/assets/bundle.h"

#include <thread>

#include "engine/assets/bundle_manifest.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/host/files.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using Entries = Dict<std::string, std::string>;

// A small record type for the tests: its size is read from text such as "2 3", and its motto from
// the name of another asset in the bundle.
struct Banner : Asset {
    Vector2 size;
    Ref<TextAsset> motto;
};

R47_CLASS(Banner, Asset, Fields(size, motto));

// Holds a text asset for each of its words.
List<Ref<Asset>> DecodeWords(const AssetFile& file) {
    return Split(file.bytes, ' ').Select([](const std::string& word) {
        Ref<Asset> asset = New<TextAsset>(word);
        // The name is what lets a single word be looked up, since one file here yields several
        // assets.
        asset->name = word;
        return asset;
    });
}

R47_ASSET_DECODER(".words", DecodeWords);

// Takes raw bytes, so that a test can damage a packed bundle before it is opened.
Ref<Bundle> Open(const std::string& bytes) {
    Files::Write(TestFolder() / "test.bundle", bytes);
    return New<Bundle>(TestFolder() / "test.bundle");
}

Ref<Bundle> Open(const Entries& entries) { return Open(BundleFile::Pack(entries)); }

TEST(BundleTest, FindsAssetsByNameAndTypeAndDecodesEachOnce) {
    const Ref<Bundle> bundle = Open({
        {"a/shu.asset", R"({"class": "Banner", "size": "2 3", "motto": "shu"})"},
        {"b/shu.txt", "\xEF\xBB\xBFvirtue"},
        {"路/all.words", "one two"},
        {"empty.bytes", ""},
        {"index.json", R"({"路/all.words": ["one", "two"]})"},
    });
    // Two files answer to "shu", and the type asked for picks between them. The motto is found the
    // same way.
    const Ref<Banner> banner = bundle->Load<Banner>("shu");
    EXPECT_EQ(banner->size, Vector2(2, 3));
    // The file starts with a UTF-8 byte order mark, which the text leaves out.
    EXPECT_EQ(banner->motto->Text(), "virtue");
    // Equal references, not just equal texts: the asset that the banner's motto loaded is handed
    // out again.
    EXPECT_EQ(bundle->Load<TextAsset>("shu"), banner->motto);
    // "two" is no file name; index.json tells which file holds it.
    EXPECT_EQ(bundle->Load<TextAsset>("two"), bundle->LoadFile("路/all.words")[1]);
    // An empty file is still an asset, unlike a missing one.
    EXPECT_EQ(bundle->Load<TextAsset>("empty")->bytes, "");
    EXPECT_FALSE(bundle->Find<Banner>("two"));
    EXPECT_TRUE(bundle->LoadFile("missing.txt").IsEmpty());
    EXPECT_TRUE(Open(Entries())->FilePaths().IsEmpty());
}

TEST(BundleTest, ARecordWithAMistakeNamesItsFile) {
    // In turn: broken JSON, a class that is no asset, a misspelt field, and a reference that finds
    // nothing. Each has to name the file that holds the mistake.
    for (const char* record : {"{", R"({"class": "Node"})", R"({"class": "Banner", "sise": "1 1"})",
                               R"({"class": "Banner", "motto": "missing"})"}) {
        EXPECT_THAT([&] { Open({{"wei.asset", record}})->Load<Banner>("wei"); },
                    Fails<AssetError>("wei.asset"));
    }
}

TEST(BundleTest, RefusesEntryNamesThatLeaveTheFolder) {
    EXPECT_THROW(BundleFile::Pack({{"../a.txt", ""}}), FileError);
    // Packing refuses such a name, so it is written into the finished bytes. Both spellings have
    // four characters, which leaves everything after them in its place.
    const std::string bytes = Replace(BundleFile::Pack({{"xx/a.txt", "text"}}), "xx/a", "../a");
    EXPECT_THAT([&] { Open(bytes); }, Fails<FileError>("test.bundle: the entry \"../a.txt\""));
}

TEST(BundleTest, DamageAnywhereGivesAnErrorOrTheRightBytes) {
    const std::string text = Join(",", List<int>::Repeat(1234, 40));
    const std::string whole = BundleFile::Pack({{"a.txt", text}});
    for (std::size_t i = 0; i < whole.size(); i += 2) {
        std::string changed = whole;
        // The mask has bits set, so the byte is certain to change, whatever it was.
        changed[i] ^= 0x55;
        // Each position is tried twice: with one byte altered, and with the file cut off just
        // before it.
        for (const std::string& bytes : {changed, whole.substr(0, i)}) {
            // One that does not open, or whose entry fails its check.
            try {
                EXPECT_EQ(Open(bytes)->ReadFile("a.txt"), text) << i;
            } catch (const Error& error) {
                EXPECT_TRUE(dynamic_cast<const FileError*>(&error) ||
                            dynamic_cast<const DamagedBundleError*>(&error))
                    << error.what();
                EXPECT_THAT(error.what(), testing::HasSubstr("test.bundle"));
            }
        }
    }
}

// A check of the entries finds what a read would: where it passes, every entry reads; and the list
// of a bundle whose entry is damaged in its middle reads, but the check names that entry.
TEST(BundleTest, CheckingTheEntriesFailsOnADamagedOneAndPassesOnlyWhereAllRead) {
    const std::string text = Join(",", List<int>::Repeat(1234, 40));
    // Multiplying by 7 gives 256 different bytes before the pattern repeats, so the picture can be
    // found again inside the packed file.
    std::string picture(300, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<char>(i * 7);
    }
    const std::string whole = BundleFile::Pack({{"a.txt", text}, {"b.png", picture}});
    EXPECT_NO_THROW(Open(whole)->CheckEntries());
    int caughtByTheCheck = 0;
    for (std::size_t i = 0; i < whole.size(); i += 3) {
        std::string changed = whole;
        changed[i] ^= 0x55;
        Ref<Bundle> bundle;
        try {
            bundle = Open(changed);
        } catch (const FileError&) {
            // Damage that already keeps the bundle from opening says nothing about the check of
            // entries.
            continue;
        }
        try {
            bundle->CheckEntries();
        } catch (const DamagedBundleError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("test.bundle"));
            ++caughtByTheCheck;
            continue;
        }
        for (const std::string& path : bundle->FilePaths()) {
            EXPECT_NO_THROW(bundle->ReadFile(path)) << i << " " << path;
        }
    }
    // Without this the loop could pass with the check never having caught anything.
    EXPECT_GT(caughtByTheCheck, 0);
    // The picture lies unchanged in the file, so its own bytes can be searched for. The 16 around
    // its middle are inverted, well away from the bundle's list and the other entry.
    const std::size_t middle = whole.find(picture) + picture.size() / 2;
    std::string inverted = whole;
    for (std::size_t i = middle - 8; i < middle + 8; ++i) {
        inverted[i] = static_cast<char>(~inverted[i]);
    }
    const Ref<Bundle> bundle = Open(inverted);
    int told = 0;
    bundle->onDamaged = Unowned([&] { ++told; });
    EXPECT_EQ(bundle->ReadFile("a.txt"), text);
    EXPECT_THAT([&] { bundle->CheckEntries(); }, Fails<DamagedBundleError>("test.bundle: b.png"));
    // A read of the entry fails as the check does, and names the bundle for the player.
    try {
        bundle->ReadFile("b.png");
        ADD_FAILURE() << "b.png was read";
    } catch (const DamagedBundleError& error) {
        EXPECT_EQ(error.bundle, "test");
        EXPECT_THAT(error.what(), testing::HasSubstr("b.png"));
    }
    // Once for the failed check and once for the failed read; reading the undamaged a.txt told
    // nobody.
    EXPECT_EQ(told, 2);
}

TEST(BundleTest, AFolderInItsPlaceIsSaidToBeOne) {
    std::filesystem::create_directories(TestFolder() / "test.bundle");
    EXPECT_THAT([] { New<Bundle>(TestFolder() / "test.bundle"); },
                Fails<FileError>("test.bundle: a folder stands in its place"));
}

// Reads in steps of an odd size, and back and forth, on another thread than the one that opened it.
std::string ReadAround(FileStream& stream) {
    // The stream must hold at least five bytes, since the first seek goes to Size() - 5. The
    // thread is joined before the text is returned, so the references it holds stay valid.
    std::string bytes;
    std::thread([&] {
        stream.Seek(stream.Size() - 5);
        char block[7];
        // Only five bytes are left for a block of seven: a read at the end is short rather than an
        // error.
        EXPECT_EQ(stream.Read(block), 5U);
        stream.Seek(3);
        stream.Seek(0);
        // A count of 0 marks the end; any shorter block before it is still appended by its own
        // count.
        for (std::size_t count; (count = stream.Read(block)) > 0;) {
            bytes.append(block, count);
        }
        EXPECT_EQ(stream.Position(), bytes.size());
    }).join();
    return bytes;
}

TEST(BundleTest, ReadersOfItsFilesReadThemAgainAfterTheBundleHasGone) {
    // Pictures are stored as they are, and other files compressed.
    const std::string text = Join(",", List<int>::Repeat(1234, 4000));
    const std::string picture = std::string("\x89PNG") + text;
    Ref<Bundle> bundle = Open({{"a.txt", text}, {"b.png", picture}});
    // The readers are taken while the bundle lives and must go on working without it.
    const Ref<FileReader> compressed = bundle->ReaderOf("a.txt");
    const Ref<FileReader> stored = bundle->ReaderOf("b.png");
    EXPECT_FALSE(bundle->ReaderOf("missing.txt"));
    std::unique_ptr<FileStream> stream = stored->Open();
    bundle = nullptr;
    // A stream keeps the file that it began with.
    Files::Delete(TestFolder() / "test.bundle");
    EXPECT_EQ(ReadAround(*stream), picture);
    // A seek past the end stops at the end.
    stream->Seek(picture.size() + 10);
    EXPECT_EQ(stream->Position(), picture.size());
    // While the stream is held, the other reader of that bundle still reads too, although the file
    // is deleted. Once the stream is let go, the same read fails.
    EXPECT_EQ(compressed->Read(), text);
    stream = nullptr;
    EXPECT_THROW(compressed->Read(), FileError);

    // Sounds too, so that a player can seek in them.
    const std::string sound(65536, '\0');
    Open({{"a.txt", text}, {"b.png", picture}, {"c.wav", sound}});
    // So many zeros would compress to almost nothing, and the other two entries together are much
    // shorter than the sound, so a file above its size shows that it was stored whole.
    EXPECT_GT(std::filesystem::file_size(TestFolder() / "test.bundle"), sound.size());

    // Packed again with other neighbours, the entries are the same.
    Open({{"a.txt", text}, {"b.png", picture}, {"c.txt", "new"}});
    // Readers made from the first bundle find their entries in the new file at the same path,
    // because those entries have kept their content.
    EXPECT_EQ(compressed->Read(), text);
    EXPECT_EQ(ReadAround(*compressed->Open()), text);
    EXPECT_EQ(ReadAround(*stored->Open()), picture);
    // A reader over bytes held in memory has to pass the same seeks and short reads.
    EXPECT_EQ(ReadAround(*New<HeldFile>(text)->Open()), text);
}

TEST(BundleTest, ReadersOpenFewBundlesAgainAndRefuseAnEntryThatHasChanged) {
    List<Ref<FileReader>> readers;
    for (int i = 0; i < 10; ++i) {
        const std::filesystem::path path = TestFolder() / Format("{0}.bundle", i);
        Files::Write(path, BundleFile::Pack({{"a.txt", Format("text {0}", i)}}));
        // The bundle is dropped straight away; the reader remembers enough to open it again.
        readers.Add(New<Bundle>(path)->ReaderOf("a.txt"));
    }
    // The second round returns to bundles that the first may have closed, and the limit holds
    // after every read.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(readers[i]->Read(), Format("text {0}", i));
            EXPECT_LE(AppState<ReopenedBundles>().Paths().Count(), ReopenedBundles::Capacity);
        }
    }
    // The bundle read last stands first in the list.
    EXPECT_EQ(AppState<ReopenedBundles>().Paths().First(), TestFolder() / "9.bundle");

    // Replaced: the one that is kept open still gives what it gave, the others refuse.
    Files::Write(TestFolder() / "9.bundle", BundleFile::Pack({{"a.txt", "other text"}}));
    Files::Write(TestFolder() / "0.bundle", BundleFile::Pack({{"a.txt", "other text"}}));
    // Number 9 was read last and is still open, so the new file at its path is not looked at.
    // Number 0 has been closed, is opened again, and its entry no longer matches.
    EXPECT_EQ(readers[9]->Read(), "text 9");
    try {
        readers[0]->Read();
        ADD_FAILURE() << "a changed entry was read";
    } catch (const FileError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("a.txt has changed"));
    }
    // The same content written anew is accepted, so it is the entry that counts and not the file
    // being the original one.
    Files::Write(TestFolder() / "0.bundle", BundleFile::Pack({{"a.txt", "text 0"}}));
    EXPECT_EQ(readers[0]->Read(), "text 0");
}

TEST(BundleTest, AsynchronousLoadsWaitOnlyOnceAFrameHasDoneItsShare) {
    const Ref<Bundle> bundle =
        Open({{"a.txt", "a"}, {"large.txt", std::string(1 << 20, 'x')}, {"b.txt", "b"}});
    EXPECT_TRUE(bundle->LoadFileAsync("a.txt").IsCompleted());
    // One mebibyte finishes at once but uses up the frame's share, so the next file has to wait
    // for a step.
    EXPECT_TRUE(bundle->LoadFileAsync("large.txt").IsCompleted());
    const auto late = bundle->LoadFileAsync("b.txt");
    EXPECT_FALSE(late.IsCompleted());
    // Already loaded, it costs nothing and completes even when the share is spent.
    EXPECT_TRUE(bundle->LoadFileAsync("a.txt").IsCompleted());
    FrameLoop::Step(0.1F);
    EXPECT_EQ(late.Result()[0]->name, "b");
}

TEST(BundleManifestTest, ListsIndirectDependenciesOnceAndSurvivesCycles) {
    const BundleManifest written = {{{"a", {"b", "c"}}, {"b", {"d", "a"}}, {"c", {"d"}}}};
    const BundleManifest manifest = BundleManifest::Parse(written.ToString());
    // Direct dependencies come before indirect ones: b and c, then d, which both lead to. The way
    // back from b to a does not list a itself.
    EXPECT_EQ(manifest.AllDependencies("a"), (List<std::string>{"b", "c", "d"}));
    EXPECT_TRUE(manifest.AllDependencies("unknown").IsEmpty());
    // No list of bundles, no object at all, and a dependency that would leave the folder.
    for (const char* text : {"{}", "[]", R"({"bundles": {"a": ["../b"]}})"}) {
        EXPECT_THROW(BundleManifest::Parse(text), FormatError) << text;
    }
}

TEST(ResourcesTest, LoadsByPathWithoutExtensionUntilUnloaded) {
    Folders::SetContent(TestFolder());
    Files::Write(TestFolder() / "Resources/Texts/intro.txt", "old");
    const Ref<TextAsset> text = Resources::Load<TextAsset>("Texts/intro");
    Files::Write(TestFolder() / "Resources/Texts/intro.txt", "new");
    // The file has changed, but the asset loaded first is handed out until it is unloaded.
    EXPECT_EQ(Resources::LoadAsync<TextAsset>("Texts/intro").Result()->bytes, "old");
    Resources::Unload(text);
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/intro")->bytes, "new");
    // The whole path below Resources is needed; the bare file name finds nothing, and neither does
    // the wrong type.
    EXPECT_FALSE(Resources::Load<TextAsset>("intro"));
    EXPECT_FALSE(Resources::Load<Banner>("Texts/intro"));
}

}  // namespace
}  // namespace r47
