/*
 * Checks containers that give assets by name out of bundles, from opening the files to closing
 * them again. A container looks a name up in its configuration, has the manager open the bundle
 * and the bundles it depends on, and then caches the asset or makes an instance of it. Instances
 * may be registered as holders of their bundle, and the collector closes bundles without holders.
 * The fixture writes small real bundles and installs them, and since much of the work is spread
 * over frames, the tests move time on with Step.
 */
#include "bundles/asset_bundle_manager.h"
#include "bundles/asset_bundle_ref_checker.h"
#include "bundles/bundle_asset_container.h"
#include "bundles/resources_container.h"
#include "bundles/scene_object_pool.h"
#include "engine/assets/text_asset.h"
#include "engine/canvas/image.h"
#include "engine/host/files.h"
#include "engine/host/json_records.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "engine/templates/template.h"
#include "tests/support/bundles/test_content.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

namespace Manager = AssetBundleManager;
using State = AssetBundleWrapper::State;
using Names = List<std::string>;

// Takes a frame over each bundle.
class SlowLoader : public DefaultAssetBundleLoader {
public:
    Task<Ref<Bundle>> LoadAsync(std::string bundleName) override {
        // Noted before the wait, so the list shows the order of asking even for loads that have
        // not finished.
        asked.Add(bundleName);
        co_await Wait::NextFrame();
        co_return givesNothing ? nullptr : Load(bundleName);
    }

    Names asked;
    bool givesNothing = false;
};

class BundlesTest : public testing::Test {
protected:
    // Builds a chain of three bundles: Bag in ui_bag uses Cell from ui_uicommon, Cell uses Badge
    // from the theme, and Badge draws the sprite "seal" from an atlas there. Making a Bag
    // therefore needs all three bundles open.
    BundlesTest() {
        const std::string picture = Bitmap(8, 8).EncodePng();
        content.Add("", "theme", "Badge.xml", R"(<Image sprite="seal"/>)");
        content.Add("", "theme", "page.png", picture);
        content.Add(
            "", "theme", "Art.atlas",
            R"(<Atlas><Page texture="page"><Sprite name="seal" rect="0 0 4 4"/></Page></Atlas>)");
        content.Add("", "theme", "index.json", R"({"Art.atlas": ["seal"]})");
        // Both names point at the same atlas, but the atlas defines "seal" alone; "lost" is there
        // to fail when its sprite is looked for.
        for (const char* name : {"seal", "lost"}) {
            content.containers.GetOrAdd("UI").Items.Add(
                {.ItemName = name, .AssetPath = "Art.atlas", .AssetBundleName = "theme"});
        }
        content.Add("UI", "ui_uicommon", "Cell.xml", "<Badge/>");
        content.Add("UI", "ui_uicommon", "title.png", picture);
        content.Add("UI", "ui_bag", "Bag.xml", R"(<Node><Cell name="cell"/></Node>)");
        content.Add("UI", "ui_bag", "note.txt", "note");
        content.Add("UI", "ui_large", "large.txt", std::string(1 << 20, 'x'));
        content.manifest.bundles = {{"ui_uicommon", {"theme"}}, {"ui_bag", {"ui_uicommon"}}};
        content.Install();
        ui = New<BundleAssetContainer>("UI");
        // Reads the member at each call, so a test that replaces the container is served with the
        // new one.
        AssetContainer::Lookups().GetContainerByName =
            Unowned([this](std::string_view name) { return name == "UI" ? ui : nullptr; });
    }

    // Sorted, so the expected lists do not depend on the order in which the bundles were opened.
    static Names Open() {
        Names names = Manager::GetLoadedBundleList().Select(
            [](const auto& wrapper) { return wrapper->BundleName; });
        names.Sort();
        return names;
    }

    static Ref<SlowLoader> SlowDown() {
        const Ref<SlowLoader> loader = New<SlowLoader>();
        Manager::SetupLoader(loader);
        return loader;
    }

    static void Step(int frames = 1) {
        while (frames-- > 0) {
            FrameLoop::Step(0.1F);
        }
    }

    // Makes an instance and registers it as a holder of its bundle. GetAsset alone does not do
    // that, so a test about closing bundles must come through here.
    Handle<Node> Hold(const std::string& name) {
        const Handle<Node> instance = ui->GetAsset<Node>(name);
        ui->SetSceneObjectBundleRef(instance, ui->GetBundleName(name), name);
        return instance;
    }

    TestContent content;
    Ref<BundleAssetContainer> ui;
};

TEST_F(BundlesTest, ATemplateFindsPartsAndSpritesInItsDependenciesEvenOnceTheyAreClosed) {
    const Handle<Node> bag = ui->GetAsset<Node>("Bag");
    EXPECT_EQ(bag->Find("cell")->GetComponent<Image>()->sprite(), ui->GetAsset<Sprite>("seal"));
    EXPECT_EQ(Open(), (Names{"theme", "ui_bag", "ui_uicommon"}));

    for (const Handle<AssetBundleWrapper>& wrapper : Manager::GetLoadedBundleList()) {
        wrapper->UnLoad();
    }
    // With the bundles closed and no way left to look up a template's text, the second Bag can
    // come only from what the first one left in memory.
    Templates::SetTextLookup(nullptr);
    EXPECT_EQ(ui->GetAsset<Node>("Bag")->GetComponentInChildren<Image>()->sprite()->name, "seal");
    EXPECT_EQ(Manager::SceneContent("Bag")->name, "Bag");
    EXPECT_THAT([] { Manager::SceneContent("Login"); }, Fails("Login"));
}

TEST_F(BundlesTest, CyclesEndAndIllegalReferencesAreOnlyLogged) {
    // Drops the manifest that the fixture installed, so that opening a bundle too early can be
    // seen to fail.
    ResetAppState();
    EXPECT_THAT([] { Manager::CacheAssetBundle("theme"); }, Fails("Call LoadManifest before"));
    // Closes the circle from theme to ui_bag to ui_uicommon and back to theme. Opening must stop
    // at a bundle it has already met.
    content.manifest.bundles.Add("theme", {"ui_bag"});
    content.Install();
    AssetBundleRefChecker::Install();
    Manager::CacheAssetBundle("theme");
    // The first list holds what the bundle depends on, directly or through others, and the second
    // what depends on it; the bundle itself is left out of both.
    EXPECT_EQ(Manager::GetAssetBundleWrapper("theme")->ReportInfo(),
              "theme: Loaded \n--->[ui_bag, ui_uicommon]\n<---[ui_uicommon, ui_bag]");
    TestLog::ExpectError("-> ui_bag, ");
    EXPECT_TRUE(AssetBundleRefChecker::AssetBundleRefCheck("a", "cha_k005_k006"));
    EXPECT_FALSE(AssetBundleRefChecker::AssetBundleRefCheck("a", "cha_lvbu"));
    EXPECT_THAT([] { Manager::CacheAssetBundle("../theme"); }, Fails("../theme"));
}

TEST_F(BundlesTest, TwoCallersShareOneOpenAndOthersAreRefusedMeanwhile) {
    const Ref<SlowLoader> loader = SlowDown();
    const auto first = ui->GetAssetAsync<TextAsset>("note");
    const auto second = ui->GetAssetAsync<TextAsset>("note");
    EXPECT_TRUE(ui->IsBusy());
    // A call that wants its asset at once cannot wait for the open under way, so it is refused,
    // and so is closing a bundle that is still loading.
    EXPECT_THAT([&] { ui->CacheAsset("Bag"); }, Fails("when loading bundle -> ui_bag"));
    EXPECT_THAT([] { Manager::GetAssetBundleWrapper("ui_bag")->UnLoad(); },
                Fails("AssetBundleWrapper::UnLoad failed, ui_bag, Loading"));
    // The loader takes a frame for a bundle and the three are opened one after another. The list
    // of names below shows that the second caller caused no further open.
    Step(3);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(loader->asked, (Names{"ui_bag", "ui_uicommon", "theme"}));
    EXPECT_FALSE(ui->IsBusy());
    EXPECT_TRUE(ui->GetAssetAsync<TextAsset>("note").IsCompleted());
}

TEST_F(BundlesTest, AnAssetUnderWayIsRefusedAndALostParentGetsNoInstance) {
    ui->CacheAsset("large");
    const Handle<Node> parent = Node::Create("parent");
    const auto load = ui->GetAssetAsync<Node>("Cell", parent);
    EXPECT_THAT([&] { ui->CacheAsset("Cell"); }, Fails("when loading asset -> Cell"));
    // The load is still under way, so the loss of the parent is noticed only when the instance is
    // due. It must then fail without leaving a stray node among the roots of the scene.
    DestroyImmediate(parent);
    Step();
    EXPECT_THROW(load.Result(), DestroyedError);
    EXPECT_TRUE(Scenes::Roots().IsEmpty());
}

TEST_F(BundlesTest, ABundleThatCannotBeOpenedFailsTheLoadOnceAndCanBeMended) {
    Files::Write(TestContent::FileOf("ui_bag"), "rubbish");
    EXPECT_THAT([&] { ui->GetAssetAsync<Node>("Bag").Result(); }, Fails("ui_bag.bundle"));

    const Ref<SlowLoader> loader = SlowDown();
    // The loader now finishes without an error but with no bundle, which must count as a failure
    // too.
    loader->givesNothing = true;
    const auto load = ui->GetAssetAsync<Node>("Bag");
    // Leaves time for the dependencies or a second attempt to be asked for; the count of one shows
    // that neither was.
    Step(3);
    EXPECT_THAT([&] { load.Result(); }, Fails("ui_bag"));
    EXPECT_EQ(loader->asked.Count(), 1);
    EXPECT_FALSE(ui->IsBusy());
    // Back in its first state, the bundle is not stuck as loading and can be opened again.
    EXPECT_EQ(Manager::GetAssetBundleState("ui_bag"), State::Unloaded);

    // Writes good bundles over the rubbish.
    content.Install();
    EXPECT_TRUE(ui->GetAsset<Node>("Bag"));
}

// The bag's template, and an atlas of the bag's own, draw a picture of the theme, whose entry is
// damaged while the theme still opens: each failure names the theme, and the theme alone is told,
// not the bag's own bundle.
TEST_F(BundlesTest, APictureOfADamagedDependencyNamesThatBundleAndNotTheOneThatDrawsIt) {
    TestLog::AllowErrors();
    content.Add(
        "UI", "ui_bag", "BagArt.atlas",
        R"(<Atlas><Page texture="page"><Sprite name="bagseal" rect="0 0 4 4"/></Page></Atlas>)");
    // The entry just added for the atlas is renamed to the sprite inside it, so asking for
    // "bagseal" leads to that atlas.
    content.containers["UI"].Items.Last().ItemName = "bagseal";
    content.Install();
    // A new container reads the changed configuration and starts with nothing cached.
    ui = New<BundleAssetContainer>("UI");
    std::string bytes = Files::Read(TestContent::FileOf("theme"));
    // Must encode to the same bytes as the picture in the fixture, because they are searched for
    // in the bundle file.
    const std::string picture = Bitmap(8, 8).EncodePng();
    const std::size_t middle = bytes.find(picture) + picture.size() / 2;
    ASSERT_NE(bytes.find(picture), std::string::npos);
    // Turns over 16 bytes in the middle of the picture. The rest of the file stays as it was, so
    // the bundle opens and only reading this entry fails.
    for (std::size_t at = middle - 8; at < middle + 8; ++at) {
        bytes[at] = static_cast<char>(~bytes[at]);
    }
    Files::Write(TestContent::FileOf("theme"), bytes);
    Names told;
    Manager::OnUnreadableBundle() = Unowned([&](const std::string& bundle) { told.Add(bundle); });
    const List<std::pair<std::string, std::function<void()>>> uses = {
        {"the bag, at once", [&] { ui->GetAsset<Node>("Bag"); }},
        {"the bag, in frames", [&] { ui->GetAssetAsync<Node>("Bag").Result(); }},
        {"the bag's sprite, in frames", [&] { ui->GetAssetAsync<Sprite>("bagseal").Result(); }}};
    for (const auto& [what, use] : uses) {
        SCOPED_TRACE(what);
        told.Clear();
        try {
            use();
            ADD_FAILURE() << "it was made";
        } catch (const DamagedBundleError& error) {
            EXPECT_EQ(error.bundle, "theme");
            EXPECT_THAT(error.what(), testing::HasSubstr("page.png"));
        }
        EXPECT_FALSE(told.IsEmpty());
        EXPECT_FALSE(told.Contains("ui_bag")) << testing::PrintToString(told);
    }
}

TEST_F(BundlesTest, GivesInstancesPrototypesComponentsAndEachFormOfAPicture) {
    Names told;
    ui->SetGetAssetCallback(Unowned([&](const auto&, const std::string& name, bool shared) {
        told.Add(Format("{0} {1}", name, shared));
    }));
    const Handle<Node> parent = Node::Create("parent");
    // Asking for a component makes an instance of the template under the parent and gives the
    // component on it.
    EXPECT_EQ(ui->GetAsset<Image>("Cell", parent)->node()->Parent(), parent);
    // The last argument asks for the shared prototype, which is not put under the parent; hence
    // the single child counted below.
    EXPECT_EQ(ui->GetAsset<Node>("Cell", parent, true)->name, "Cell");
    // An empty name gives nothing and does not reach the callback.
    EXPECT_FALSE(ui->GetAsset<Node>(""));
    EXPECT_EQ(told, (Names{"Cell False", "Cell True"}));
    EXPECT_EQ(parent->ChildCount(), 1);

    EXPECT_EQ(ui->GetAsset<Sprite>("title")->texture, ui->GetAsset<Texture>("title"));
    // A sprite or a node asked of a text asset is merely empty, while a texture asked of a
    // template throws.
    EXPECT_FALSE(ui->GetAsset<Sprite>("note"));
    EXPECT_FALSE(ui->GetAsset<Node>("note"));
    EXPECT_THAT([&] { ui->GetAsset<Texture>("Cell"); }, Fails("Texture"));
    EXPECT_THAT([&] { ui->GetAsset<Sprite>("lost"); }, Fails("AddToCache: lost"));
}

TEST_F(BundlesTest, FallsBackToTheBaseLanguageAndThenToTheDefaultOfTheType) {
    ui->SetDefaultAsset<Sprite>("seal");
    // The part from the double underscore on is dropped when the full name is not found, so
    // "title" is used.
    EXPECT_EQ(ui->GetAsset<Sprite>("title__4")->name, "title");
    TestLog::ExpectError("title__4 can't find");
    // A single underscore marks no language, so the name has no base to fall back to and the
    // default sprite steps in.
    EXPECT_EQ(ui->GetAsset<Sprite>("title_4")->name, "seal");
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "title_4 not found in UI, use default asset seal"));
    EXPECT_THAT([&] { ui->GetAsset<Node>("Shop"); }, Fails("Shop not found in UI, and haven't"));
    // A type takes one default; a second is refused and the message names the first.
    EXPECT_THAT([&] { ui->SetDefaultAsset<Sprite>("title"); }, Fails("already exist: seal"));
}

TEST_F(BundlesTest, APreloadCountsAcrossRequestsAndOutlastsAFailure) {
    // The bundle's name is matched without regard to case, and the request covers the two assets
    // of ui_bag.
    List<PreloadRequest> requests = AssetContainer::CreateRequestsByBundleList({"UI_Bag"}, {ui});
    requests.Add(PreloadRequest(FromJson<PreloadRequestConfig>(
        Json::Parse(R"({"ContainerName": "UI", "AssetList": ["missing", "title"]})"))));
    Names seen;
    const auto note = [&](float done, const auto& name) {
        seen.Add(Format("{0} {1}", done, name));
    };
    AssetContainer::PreLoadContainers(Unowned(note), requests).Result();
    // The number is the share done before the named asset: four assets in two requests give steps
    // of 0.25. The missing one counts as done too, so the progress still moves on.
    EXPECT_EQ(seen, (Names{"0 Bag", "0.25 note", "0.5 missing", "0.75 title"}));
    EXPECT_EQ(ui->GetAllCachedAssets(), (Names{"Bag", "note", "title"}));
    TestLog::ExpectError("preload missing failed");
}

TEST_F(BundlesTest, ABundleClosesTheFrameAfterItsLastHolderUnlessItIsNeeded) {
    ui->SetAutoGC(true).EnableSceneObjectPool();
    const Handle<Node> first = Hold("Bag");
    const Handle<Node> second = Hold("Bag");
    // The node already holds this bundle, so the second registration adds no holder: once the
    // first node is gone, the report shows a count of 1.
    ui->SetSceneObjectBundleRef(second, "ui_bag", "again");
    // Registered with no bundle and put into the pool, so it does not keep ui_bag open; it is gone
    // once that bundle closes.
    const Handle<Node> unheld = ui->GetAsset<Node>("Bag");
    ui->ReleaseToSceneObjectPool(unheld);
    // Leaves ui_uicommon with no holder, yet it must stay open because the held Bag depends on it.
    Destroy(Hold("Cell"));
    Destroy(first);
    Step(2);
    EXPECT_EQ(ui->ReportDetailInfo(),
              "ui_bag:1:[Bag]\n\nui_uicommon:0:[]\n\n\n-> theme <-\n\nIsBusy:False\n");

    Destroy(second);
    // The holder is gone after this frame but the bundle closes in the next, so the asset is still
    // cached in between.
    Step();
    EXPECT_TRUE(ui->HasCached("Bag"));
    Step();
    // With ui_bag closed nothing needs ui_uicommon, and both go in the same frame. The theme is no
    // bundle of this container and stays.
    EXPECT_EQ(Open(), Names{"theme"});
    EXPECT_TRUE(ui->GetAllCachedAssets().IsEmpty());
    EXPECT_FALSE(unheld);
}

TEST_F(BundlesTest, TheCollectorWaitsForLoadsAndSparesTheWhiteList) {
    ui->SetGCWhiteList({"ui_uicommon"});
    Destroy(Hold("Bag"));
    Destroy(Hold("Cell"));
    // Lets the destroyed holders be counted out. Automatic collection was not switched on, so the
    // bundles stay open.
    Step(2);
    SlowDown();
    ui->CacheAssetAsync("large");
    // Asked for while a load is under way, the collection is put off; it runs by itself once the
    // load has finished.
    ui->ExecuteAssetBundleGC();
    EXPECT_TRUE(Open().Contains("ui_bag"));
    Step(2);
    EXPECT_EQ(Open(), (Names{"theme", "ui_large", "ui_uicommon"}));

    // Releasing what is not held is logged and does not throw, with one message for a closed
    // bundle and another for an open one without that key.
    ui->ReleaseAssetBundle("ui_bag", "Bag");
    ui->ReleaseAssetBundle("ui_uicommon", "Cell");
    TestLog::ExpectError("bundleName not found! ui_bag Bag");
    TestLog::ExpectError("keyInfo not found! ui_uicommon Cell");
}

TEST_F(BundlesTest, ABadConfigurationNamesItsFile) {
    // Three ways to be bad: a name listed twice, a text that breaks off, and a bundle without the
    // configuration in it.
    content.containers.GetOrAdd("Twice").Items = {{.ItemName = "a"}, {.ItemName = "a"}};
    content.Add("", "assetcontainer_torn", AssetItemConfig::GetConfigAssetPath("Torn"), "{");
    content.Add("", "assetcontainer_absent", "other.txt", "");
    content.Install();
    for (const char* name : {"Twice", "Torn", "Absent"}) {
        // Made at once, it reads its configuration when first asked, and again at each question.
        const auto container = New<BundleAssetContainer>(name);
        // The second question shows that a failed read is not remembered as an empty table.
        for (int question = 0; question < 2; ++question) {
            EXPECT_THAT([&] { container->IsInContainer("a"); }, Fails(Format("/{0}.asset", name)));
        }
    }
}

TEST_F(BundlesTest, BuiltInResourcesCanBeAContainerToo) {
    // A path below Assets/Resources is read from the Resources folder of the content, with no
    // bundle named.
    content.containers.GetOrAdd("Res").Items = {
        {.ItemName = "terms", .AssetPath = "Assets/Resources/Legal/eula.txt"}};
    content.Install();
    Files::Write(Folders::Content() / "Resources/Legal/eula.txt", "be good");
    EXPECT_EQ(New<ResourcesContainer>("Res")->GetAsset<TextAsset>("terms")->bytes, "be good");
    // A second container has nothing cached, so the asynchronous form has to read the file itself.
    EXPECT_TRUE(New<ResourcesContainer>("Res")->GetAssetAsync<TextAsset>("terms").Result());
}

}  // namespace
}  // namespace r47
