/*
 * Packs small content folders written for the purpose and reads the bundles back to check what
 * came out. The fixture lays down the lists of names and one shape before each test; a test then
 * adds files with Write, packs with Run and looks at the result through Read, Items, ReadItem or
 * Sprite, which build on one another. Content, cache and output lie in one test folder and last
 * from one Run to the next, so a test can also check what a later pack redoes, drops or leaves
 * alone. Faulty content comes out of Run as a ContentError.
 */
#include "devtools/pack/packer.h"

#include <protozero/pbf_reader.hpp>

#include "devtools/pack/art/bitmap.h"
#include "devtools/pack/texts/texts.h"
#include "devtools/pack/xml.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/host/json.h"
#include "tests/support/test.h"

namespace r47::pack {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Texts = Dict<std::string, std::string>;

// The data attributes declare the options a recipe may set, with their defaults, and width and
// height stand in for w and h. A recipe of just "x square" therefore gives a red block of 4 by 3
// units, which becomes 8 by 6 pixels unless the recipe says scale=1.
constexpr const char* Square = R"(<svg width="4" height="3" data-color="#ff0000" data-glyph="">
  <rect width="{w}" height="{h}" fill="{color}"/>
  <glyph text="{glyph}" x="{w/2}" y="{h/2}" size="{h}"/>
</svg>)";

// Copies the list into a standard container for the matchers.
std::vector<std::string> Vector(const List<std::string>& list) {
    return {list.begin(), list.end()};
}

// The values of one field of a message, which are all messages or texts.
List<std::string> Field(const std::string& message, int number) {
    // The values are the raw bytes of each occurrence, in the order of the message, so a value
    // that is itself a message can be passed to Field again. A field that does not occur gives an
    // empty list.
    List<std::string> values;
    // next(number) skips the fields with other numbers, and each value it stops at has to be taken
    // before the next call.
    for (protozero::pbf_reader reader(message); reader.next(number);) {
        values.Add(reader.get_string());
    }
    return values;
}

class PackerTest : public testing::Test {
protected:
    // Each line of a list gives a name and its kind, and the name of the file is that of the
    // container. Listing a name does not create it: Bag is a window here, yet it is no item of UI
    // until a test writes a Bag.xml.
    PackerTest() {
        Files::Write(names / "UI.txt", "Head01 sprite\nHead02 sprite\nflag sprite\nBag window\n");
        Files::Write(names / "Scenes.txt", "Login scene\nMyCity scene\n");
        Files::Write(names / "ConfigBytes.txt", "Item text\nGlobalConfig text\nRank text\n");
        Files::Write(names / "WorldMap.txt", "a text\nx text\ny text\nz text\n");
        Files::Write(names / "Audio.txt", "");
        Write({{"theme/shapes/square.svg", Square}});
    }

    // Adds files or replaces those at the same paths; whatever else an earlier call wrote stays in
    // the content and is packed again.
    void Write(const Texts& files) const {
        for (const auto& [path, text] : files) {
            Files::Write(content / path, text);
        }
    }

    // Packs with the same cache and output folder each time and returns the names of the bundles
    // that this run wrote, so an empty result means that everything was up to date.
    std::vector<std::string> Run() const {
        return Vector(Pack({.content = content,
                            .names = names,
                            .schema = R47_DESCRIPTOR_SET,
                            .cache = root / "cache",
                            .drawings = drawings},
                           root / "out"));
    }

    Path BundlePath(const std::string& bundle) const {
        return root / "out/AssetBundles" / (bundle + ".bundle");
    }

    // Opens the bundle anew on each call, so it shows the state after the latest Run.
    std::string Read(const std::string& bundle, const std::string& path) const {
        return BundleFile(BundlePath(bundle)).Read(path);
    }

    // The configuration of a container is packed too. Its bundle has the name in lower case while
    // the asset keeps the case: for UI, the bundle assetcontainer_ui holds
    // Assets/Etc/AssetContainer_Auto/UI.asset. Items are added in the order of the configuration,
    // which some tests compare through Keys().
    Dict<std::string, Json> Items(const std::string& container) const {
        const Json configuration =
            Json::Parse(Read("assetcontainer_" + ToLower(container),
                             Format("Assets/Etc/AssetContainer_Auto/{0}.asset", container)));
        Dict<std::string, Json> items;
        for (const Json& item : configuration["Items"].Items()) {
            items.Add(item["ItemName"].AsString(), item);
        }
        return items;
    }

    // Goes the way from a name to its bytes: the container tells the bundle and the path within
    // it, and a test need not know which feature supplied the item.
    std::string ReadItem(const std::string& container, const std::string& name) const {
        const Json item = Items(container)[name];
        return Read(item["AssetBundleName"].AsString(), item["AssetPath"].AsString());
    }

    // Cuts a sprite out of its atlas page.
    Bitmap Sprite(const std::string& name) const {
        // The item of a sprite leads to its atlas, an XML file, and not to the picture. The atlas
        // tells the page and the rectangle, so this works on whichever page the sprite landed.
        const Json item = Items("UI")[name];
        const pugi::xml_document atlas = ParseXml(ReadItem("UI", name), "atlas");
        const pugi::xml_node sprite =
            atlas.select_node(Format("//Sprite[@name='{0}']", name).c_str()).node();
        // The page lies beside the atlas in the same bundle, and its texture attribute lacks the
        // extension: Assets/theme/theme_atlas.atlas with the texture theme_atlas_0 leads to
        // Assets/theme/theme_atlas_0.png.
        const Path page = Path(item["AssetPath"].AsString())
                              .replace_filename(sprite.parent().attribute("texture").value());
        const Bitmap pixels =
            Bitmap::FromPng(Read(item["AssetBundleName"].AsString(), page.string() + ".png"));
        // The rectangle is "x y width height" in pixels of the page.
        const List<int> rect = Split(sprite.attribute("rect").value(), ' ').Select(&ParseInt);
        Bitmap cut(rect[2], rect[3]);
        // Walks the cut row by row: with a width of 8, i = 10 is column 2 of row 1, read from the
        // page at rect[0] + 2, rect[1] + 1.
        for (int i = 0; i < std::ssize(cut.pixels); ++i) {
            cut.pixels[i] = pixels.At(rect[0] + i % cut.width, rect[1] + i / cut.width);
        }
        return cut;
    }

    // The root has to be declared first: members are initialized in the order of their
    // declaration, and content and names are made from it before the constructor writes into them.
    const Path root = TestFolder();
    const Path content = root / "content";
    const Path names = root / "names";
    // Stays empty except in the tests that need an icon set, which assign it before they call Run.
    Path drawings;
};

// A run has to rewrite a bundle when its input changed or its output is gone, and has to leave it
// alone otherwise.
TEST_F(PackerTest, RepacksOnlyWhatHasChanged) {
    Write({{"items/Bag.xml", "<Node/>"},
           {"mail/Mail.xml", "<Node/>"},
           {"mail/Resources/a.txt", "a"}});
    Run();
    EXPECT_THAT(Run(), IsEmpty());
    // A file below a feature's Resources folder goes loose into the output, without the name of
    // the feature and outside the bundles.
    EXPECT_EQ(Files::Read(root / "out/Resources/a.txt"), "a");

    Write({{"items/Bag.xml", "<!-- kept -->\n<Node size='2'/>"}});
    EXPECT_THAT(Run(), ElementsAre("ui_items"));
    // The XML is shipped as written: the comment, the line break and the single quotes are still
    // there.
    EXPECT_EQ(Read("ui_items", "Assets/items/Bag.xml"), "<!-- kept -->\n<Node size='2'/>");

    // The content is unchanged here, so this fails if the packer trusts its cache without looking
    // whether the bundle still exists.
    Files::Delete(BundlePath("ui_items"));
    EXPECT_THAT(Run(), ElementsAre("ui_items"));

    // When a feature goes, its bundle and its loose files have to go from the output as well, or
    // stale assets would ship.
    std::filesystem::remove_all(content / "mail");
    Run();
    EXPECT_FALSE(Files::Exists(BundlePath("ui_mail")));
    EXPECT_FALSE(Files::Exists(root / "out/Resources/a.txt"));
}

// The bag uses Cell, which draws the coin, whose atlas belongs to the shop; hence ui_shop is among
// its dependencies although Bag.xml does not mention it. The name 'Mail' on a node is mere text
// and brings no dependency on ui_mail.
TEST_F(PackerTest, BundlesDependOnWhatTheyNameAndStartUpCarriesCopies) {
    Write({{"theme/Button.xml", "<Node/>"},
           {"common/Cell.xml", "<Image sprite='coin'/>"},
           {"shop/recipes.txt", "coin square"},
           {"mail/Mail.xml", "<Node/>"},
           {"items/Bag.xml", "<Node name='Mail'><Cell/></Node>"},
           {"app/Login.xml", "<Cell/>"}});
    Run();
    const BundleManifest manifest = BundleManifest::Parse(Read("AssetBundles", "manifest.json"));
    EXPECT_THAT(Vector(manifest.AllDependencies("ui_items")),
                UnorderedElementsAre("theme", "ui_uicommon", "ui_shop"));
    // The login uses the same Cell, yet depends on neither ui_uicommon nor ui_shop, because the
    // login bundle holds copies of what it needs.
    EXPECT_THAT(Vector(manifest.AllDependencies("loginscene")),
                UnorderedElementsAre("login", "font"));
    // The copies keep the paths of their originals. The coin brings the whole atlas of the shop
    // along, with its page.
    EXPECT_THAT(Vector(BundleFile(BundlePath("login")).EntryNames()),
                UnorderedElementsAre("Assets/StaticAssets/Login/LoginAtlas.spriteAtlas",
                                     "Assets/theme/Button.xml", "Assets/common/Cell.xml",
                                     "Assets/shop/ui_shop_atlas.atlas",
                                     "Assets/shop/ui_shop_atlas_0.png", "index.json"));
}

// Both "*" and "Head*" fit Head01, and all three recipes fit Head02: the longer pattern wins over
// the star, and the exact name wins over both, even from another feature. The star fills in listed
// sprites and so makes nothing of the window Bag, whereas the range adds two names that no list
// holds and keeps their leading zero.
TEST_F(PackerTest, RecipesFillShapesAndTheMostExactPatternStandsIn) {
    Write({{"theme/palette.txt", "sky #0000c8"},
           {"theme/shapes/pair.svg",
            "<svg width='8' height='3' data-color='sky'>"
            "<repeat count='2' step='translate(4 0)'>"
            "<part shape='square' color='{color-50}'/></repeat></svg>"},
           {"theme/recipes.txt", "* square color=#111111\nHead* square color=#222222|#333333"},
           {"heroes/recipes.txt", "Head02 pair\nrank_{09..10} square color=sky|#00ff00 scale=1"}});
    Run();
    EXPECT_THAT(Vector(Items("UI").Keys()),
                ElementsAre("Head01", "Head02", "flag", "rank_09", "rank_10"));
    // Sizes are doubled unless scale=1 is given: the pair of 8 units is 16 pixels wide, the ranks
    // stay at 4. The shade {color-50} halves the blue of the sky, 0xc8 = 200, to 100. The
    // alternatives after color= are dealt out along a range, the sky to rank_09 and green to
    // rank_10.
    const struct {
        std::string name;
        int width;
        Pixel color;
    } cases[] = {{"flag", 8, {0x11, 0x11, 0x11, 255}},
                 {"Head01", 8, {0x33, 0x33, 0x33, 255}},
                 {"Head02", 16, {0, 0, 100, 255}},
                 {"rank_09", 4, {0, 0, 200, 255}},
                 {"rank_10", 4, {0, 255, 0, 255}}};
    for (const auto& [name, width, color] : cases) {
        const Bitmap sprite = Sprite(name);
        EXPECT_EQ(sprite.width, width) << name;
        // Testing every pixel also shows that the two squares of the pair meet without a gap and
        // that nothing of a neighbour on the page bleeds in.
        EXPECT_THAT(sprite.pixels, testing::Each(color)) << name;
    }

    // Only the palette changes, not the shape or the recipe that use it, so a cached drawing of
    // Head02 would be stale. The new blue is 0x20 = 32, halved to 16.
    Write({{"theme/palette.txt", "sky #000020"}});
    Run();
    EXPECT_EQ(Sprite("Head02").At(0, 0), (Pixel{0, 0, 16, 255}));
}

TEST_F(PackerTest, SpritesSpillOntoFurtherPages) {
    // At scale=1 each picture takes 1100 by 1100 pixels, and the red of 1 or 2 tells them apart.
    Write({{"map/recipes.txt", "land{1..2} square w=1100 h=1100 scale=1 color=#010101|#020202"}});
    Run();
    // The last corner shows that the picture is there in full and was not cut off at the edge of a
    // page.
    EXPECT_EQ(Sprite("land1").At(1099, 1099).r, 1);
    EXPECT_EQ(Sprite("land2").At(1099, 1099).r, 2);
}

TEST_F(PackerTest, SpritesGoToAtlasesOfTheFamiliesOfWindowsThatDrawThem) {
    // Replaces the list of the fixture, so that the sprites below are the ones the recipes name
    // outright.
    Files::Write(names / "UI.txt", "Bag window\nMail window\nShop window\nMap window\n");
    // The sizes decide here: star becomes 640 by 600 pixels, stamp 600 by 600 and big 1200 by
    // 1200, which is enough for atlases of their own, while the plain squares of 8 by 6 are not.
    Write({{"theme/recipes.txt",
            "bell square\nloose square\nstar square w=320 h=300\nstamp square w=300 h=300\n"
            "coin square\nbig square w=600 h=600\ntiny square\nbanner square atlas=banners"},
           {"theme/Button.xml", "<Image sprite='bell'/>"},
           {"common/Cell.xml", "<Image sprite='coin'/>"},
           {"items/Bag.xml",
            "<Node><Cell/><Button/><Image sprite='star'/><Node open='Mail'/></Node>"},
           {"mail/Mail.xml", "<Node><Cell/><Button/><Image sprite='stamp'/></Node>"},
           {"shop/Shop.xml",
            "<Node><Button/><Image sprite='big'/><Image sprite='tiny'/><Image "
            "sprite='banner'/></Node>"},
           {"map/Map.xml", "<Node><Button/><Image sprite='big'/></Node>"}});
    Run();
    const Dict<std::string, Json> items = Items("UI");
    // The coin is drawn by the bag and the mail window and joins the star, since 640 * 600 =
    // 384000 pixels outweigh the 360000 of the stamp. The shop alone draws tiny, and no atlas is
    // the shop's alone, so it goes to the common one and not to the one shared with the map. An
    // atlas named in the recipe overrides all of this and gets no prefix.
    const struct {
        const char* sprite;
        const char* atlas;
        int width;
    } cases[] = {
        // Every window draws the theme's button, and only code names the loose one.
        {"bell", "theme_atlas", 8},
        {"loose", "theme_atlas", 8},
        {"star", "theme_for_items", 640},
        // The bag names the mail window, which it opens and does not draw.
        {"stamp", "theme_for_mail", 600},
        {"big", "theme_for_map_shop", 1200},
        // Too few pixels for a page of their own: with the largest family that draws them, or
        // with everybody's.
        {"coin", "theme_for_items", 8},
        {"tiny", "theme_atlas", 8},
        {"banner", "banners", 8},
    };
    for (const auto& [sprite, atlas, width] : cases) {
        EXPECT_EQ(items[sprite]["SpriteAtlasName"].AsString(), atlas) << sprite;
        // Wherever its windows live, an atlas stays with the feature whose recipes made the
        // sprites, here the theme.
        EXPECT_EQ(items[sprite]["AssetPath"].AsString(), Format("Assets/theme/{0}.atlas", atlas));
        EXPECT_EQ(Sprite(sprite).width, width) << sprite;
    }
}

TEST_F(PackerTest, ASpriteAloneStandsOnAPageOfItsOwnWithNoOtherPictureOnIt) {
    Write({{"theme/recipes.txt",
            "hall_{1..2} square w=300 h=200 color=#010101|#020202 atlas=alone\nbell square"}});
    Run();
    const Dict<std::string, Json> items = Items("UI");
    for (const std::string name : {"hall_1", "hall_2"}) {
        const Json& item = items[name];
        // With atlas=alone the atlas is named after the feature and the sprite, so each picture of
        // the range gets its own.
        EXPECT_EQ(item["SpriteAtlasName"].AsString(), "theme_" + name);
        const pugi::xml_document atlas = ParseXml(ReadItem("UI", name), "atlas");
        EXPECT_EQ(atlas.select_nodes("//Page").size(), 1U) << name;
        EXPECT_EQ(atlas.select_nodes("//Sprite").size(), 1U) << name;
        // The picture and the margin around it.
        const Bitmap page = Bitmap::FromPng(Read(item["AssetBundleName"].AsString(),
                                                 Path(item["AssetPath"].AsString())
                                                     .replace_filename("theme_" + name + "_0.png")
                                                     .string()));
        // The picture of 300 by 200 units is 600 by 400 pixels, and 2 pixels on each side make 604
        // by 404.
        EXPECT_EQ(page.width, 604) << name;
        EXPECT_EQ(page.height, 404) << name;
    }
    // Sprite has to allow for that margin through the rectangle: the far corner still has the
    // colour of the second picture.
    EXPECT_EQ(Sprite("hall_2").At(599, 399).r, 2);
    EXPECT_EQ(items["bell"]["SpriteAtlasName"].AsString(), "theme_atlas");
}

TEST_F(PackerTest, DrawingsTakeTheFillAroundThemAndEmojiAreRefused) {
    // A set of one drawing, a block in the left half of its 16 by 16 square.
    drawings = root / "icons.json";
    // The path takes currentColor, so the fill of the drawing element decides its colour. The
    // alias left has no body and leads to the drawing of its parent.
    Files::Write(drawings, R"({"width": 16, "height": 16, "icons": {"half": {"body":
        "<path fill=\"currentColor\" d=\"M0 0h8v16H0z\"/>"}}, "aliases": {"left": {"parent": "half"}}})");
    Write({{"theme/shapes/icon.svg",
            R"(<svg width="20" height="20" data-art="" data-glyph="" data-color="#00ff00">
                 <drawing name="{art}" x="{w/2}" y="{h/2}" size="{h}" fill="{color}"/>
                 <glyph text="{glyph}" x="{w/2}" y="{h/2}" size="{h}"/></svg>)"},
           {"theme/recipes.txt",
            "block icon art=half\nother icon art=left color=#0000ff\n"
            "one square w=20 h=20 glyph=■"}});
    Run();
    // The icon of 20 units is 40 pixels wide. The block fills its left half, so x = 10 is painted
    // and x = 30 is transparent.
    EXPECT_EQ(Sprite("block").At(10, 20), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(Sprite("block").At(30, 20).a, 0);
    EXPECT_EQ(Sprite("other").At(10, 20), (Pixel{0, 0, 255, 255}));
    // The glyph sets no fill and comes out black in the middle, over the red square that still
    // shows at the corner. The sign ■ is an ordinary character of a font and passes, unlike the
    // emoji below.
    EXPECT_EQ(Sprite("one").At(20, 20), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(Sprite("one").At(0, 0), (Pixel{255, 0, 0, 255}));

    const std::pair<std::string, std::string> refused[] = {
        {"dot square w=20 h=20 glyph=🟢", "recipes.txt:1: an emoji stands for a picture"},
        {"dot square w=20 h=20 glyph=⚔️", "recipes.txt:1: an emoji stands for a picture"},
        {"dot icon art=whole", "the icon set " + drawings.string() + " has no \"whole\""}};
    for (const auto& [recipe, problem] : refused) {
        Write({{"theme/recipes.txt", recipe}});
        EXPECT_THAT([&] { Run(); }, Fails<ContentError>(problem)) << recipe;
    }
}

// A banner's animation draws the icon set's drawing that its `art` names in the place of its
// glyph, and an empty entry keeps the glyph: two animations alike but for a drawing are two cloths.
TEST_F(PackerTest, ABannersArtDrawsInThePlaceOfItsGlyph) {
    drawings = root / "icons.json";
    Files::Write(drawings, R"({"width": 16, "height": 16, "icons": {"half": {"body":
        "<path fill=\"currentColor\" d=\"M0 0h8v16H0z\"/>"}}})");
    // Counts the Picture elements of the skeleton: a text split at n occurrences falls into n + 1
    // pieces.
    const auto pictures = [&](const std::string& art) {
        Write({{"theme/recipes.txt",
                "pennant banner animations=a,b color=#aa0000 glyph=A,A art=" + art}});
        Run();
        const std::string skeleton = ReadItem("UI", "pennant");
        return Split(skeleton, "<Picture ").Count() - 1;
    };
    // The entries of art belong to the animations a and b in order. With both empty the two are
    // alike and share a cloth; with "half," a is drawn and b keeps its letter, which makes one
    // more.
    EXPECT_EQ(pictures(","), 2) << "one cloth for both, and the pole";
    EXPECT_EQ(pictures("half,"), 3) << "the drawn cloth, the lettered one, and the pole";
    Write({{"theme/recipes.txt", "pennant banner art=whole"}});
    EXPECT_THAT([&] { Run(); },
                Fails<ContentError>("the icon set " + drawings.string() + " has no \"whole\""));
}

TEST_F(PackerTest, ChineseLetteringNeedsAnEnglishPictureOrIsAnOrnament) {
    // The two shapes differ in the ornament mark alone, so the seal passes below because of it and
    // not because of its look.
    Write({{"theme/shapes/plate.svg", Square},
           {"theme/shapes/seal.svg", Replace(Square, "<svg ", "<svg data-ornament=\"true\" ")}});
    // The suffix __1 marks the English picture of a name and __2 the traditional Chinese one,
    // which may show Chinese characters itself.
    const std::pair<std::string, std::string> passed[] = {
        {"title plate glyph=天下\ntitle__1 plate glyph=Realm", "with an English picture"},
        {"title plate glyph=天下\ntitle__1 plate glyph=Realm\ntitle__2 plate glyph=天下",
         "traditional Chinese"},
        {"title seal glyph=主", "a seal"},
        {"title plate glyph=主 ornament=true", "an ornament by its recipe"},
        {"title plate glyph=Realm", "in English"}};
    for (const auto& [recipe, why] : passed) {
        Write({{"theme/recipes.txt", recipe}});
        EXPECT_NO_THROW(Run()) << why;
    }
    const std::pair<std::string, std::string> refused[] = {
        {"title plate glyph=天下", "recipes.txt:1: title shows Chinese characters to every player"},
        {"title plate glyph=天下\n[Battle]\ntitle__1 plate glyph=Realm",
         "recipes.txt:1: title shows Chinese characters"},
        {"title plate glyph=天下\ntitle__1 plate glyph=天下",
         "recipes.txt:2: the picture title__1 of a language not written in Chinese"}};
    for (const auto& [recipe, problem] : refused) {
        Write({{"theme/recipes.txt", recipe}});
        EXPECT_THAT([&] { Run(); }, Fails<ContentError>(problem)) << recipe;
    }
}

TEST_F(PackerTest, FurtherNamesOfTheWorldMapGoBeforeItsLastThree) {
    // A folder with the name of a container adds its files as items, named without the extension.
    // The star with for=text covers the listed texts, and {what} in the stencil is filled from the
    // recipe.
    Write({{"map/stencils/note.txt", "made of {what}"},
           {"map/recipes.txt", "[WorldMap]\n* note.txt for=text what=air"},
           {"map/WorldMap/extra.txt", ""}});
    Run();
    // The list holds a, x, y and z, so the further name goes in after a; appended at the end it
    // would shift the last three.
    EXPECT_THAT(Vector(Items("WorldMap").Keys()), ElementsAre("a", "extra", "x", "y", "z"));
    EXPECT_EQ(ReadItem("WorldMap", "y"), "made of air");
}

TEST_F(PackerTest, ALayoutThatTheEditorSavedShipsBesideTheListedOnes) {
    // This container has no list in the fixture, so the test has to write one.
    Files::Write(names / "BattleStandFiles.txt", "BakedMaps text\ndrawn text\nring text\n");
    // One point at (0.5, 0.5), as the stand-position editor writes it.
    const std::string drawn("\x1a\x0a\x0d\x00\x00\x00\x3f\x15\x00\x00\x00\x3f", 12);
    // The list expects drawn, but layouts.txt does not describe it: the file in the folder
    // supplies it, byte for byte.
    Write({{"battle/layouts.txt", "BakedMaps\nring circle 3\n"},
           {"battle/BattleStandFiles/drawn.bytes", drawn}});
    Run();
    EXPECT_EQ(ReadItem("BattleStandFiles", "drawn"), drawn);
    // A layout without any shapes is a valid, empty message, while "circle 3" gives three points.
    EXPECT_EQ(ReadItem("BattleStandFiles", "BakedMaps"), "");
    EXPECT_EQ(Field(ReadItem("BattleStandFiles", "ring"), 3).Count(), 3);
}

TEST_F(PackerTest, TablesGatherRowsFromAllFeatures) {
    // Plain tables collect rows, so both features add to Item. A file ending in .row.txtpb gives
    // some fields of a single row, which the features fill together.
    Write({{"army/tables/Item.txtpb", "item { id: 1 }"},
           {"items/tables/Item.txtpb", "item { id: 2 }\nitem { id: 3 }"},
           {"army/tables/GlobalConfig.row.txtpb", "recallId: 7"},
           {"city/tables/GlobalConfig.row.txtpb", "migratedCityId: 5"}});
    Run();
    EXPECT_THAT(Vector(Field(ReadItem("ConfigBytes", "Item"), 1)),
                ElementsAre("\x08\x01", "\x08\x02", "\x08\x03"));
    // One row and not two. The 5 of the city comes before the 7 of the army although the army is
    // read first by name, so fields must not simply be strung together file by file.
    EXPECT_THAT(Vector(Field(ReadItem("ConfigBytes", "GlobalConfig"), 1)),
                ElementsAre("\x18\x05\x20\x07"));
}

TEST_F(PackerTest, EnglishStandsInForMissingLanguages) {
    Write({{"items/texts.tsv", "# id\tname\n7\tBag\tA\\nbag \\\\n\t背包\t\t袋\n8\t-\t\n"}});
    Run();
    const List<std::string> rows = Field(Read("languagebytes", "Assets/Etc/language.bytes"), 1);
    const std::string english = "A\nbag \\n";
    ASSERT_EQ(rows.Count(), 2);
    // Each row ships eight texts, with English second although it is written first. The gaps take
    // the English text, even the one between two given languages.
    EXPECT_THAT(Vector(Field(rows[0], 2)),
                ElementsAre("背包", english, english, "袋", english, english, english, english));
    // With no English text there is nothing to stand in, but the row is still there with eight
    // empty texts.
    EXPECT_EQ(Field(rows[1], 2), List<std::string>::Repeat("", 8));
}

TEST_F(PackerTest, AHeaderOfTextIdsIsRewrittenOnlyWhenItsIdsChange) {
    const Path header = root / "texts/items.h";
    // Only reads the texts and writes the headers, without packing. The header is named after the
    // feature.
    const auto generate = [&](const std::string& rows) {
        Write({{"items/texts.tsv", rows}});
        WriteTextHeaders(ReadTexts(content), header.parent_path());
    };
    generate("7\tBag\tBag");
    // Sets the time back by an hour, so that a rewrite shows even if it happens at once or the
    // file system keeps coarse times.
    const auto longAgo = std::filesystem::last_write_time(header) - std::chrono::hours(1);
    std::filesystem::last_write_time(header, longAgo);

    // A new wording and a row named "-" change no constant, so the header must keep its time, or
    // all that includes it would be compiled again for nothing.
    generate("7\tBag\tSack\n8\t-\tUnnamed");
    EXPECT_TRUE(std::filesystem::last_write_time(header) == longAgo);
    generate("9\tBag\tSack");
    EXPECT_THAT(Files::Read(header), testing::HasSubstr("constexpr int Bag = 9;"));
}

TEST_F(PackerTest, FaultsNameTheirFileAndLine) {
    // Each case holds the files to write and a part of the expected message. Empty lines and
    // comments count as lines, hence the 2 in b/texts.tsv:2. Ranges include both ends, so one
    // ending at 200009 clashes with one starting there. A repeated teamId passes within one file
    // and is a fault across two features.
    const std::pair<Texts, std::string> cases[] = {
        {{{"a/texts.tsv", "1\tOne\tx"}, {"b/texts.tsv", "\n1\tTwo\tx"}},
         "b/texts.tsv:2: the id 1 is already used at " + (content / "a/texts.tsv:1").string()},
        {{{"a/texts.tsv", "1\tOne\tx\n2\tOne\tx"}}, "a/texts.tsv:2: the name One is already"},
        {{{"a/texts.tsv", "1 One x"}}, "a/texts.tsv:1: a row is"},
        {{{"a/texts.tsv", "200000\tOne\tx"}}, "a/texts.tsv:1: the id 200000 lies outside"},
        {{{"text_ranges.txt", "a 200000 200009"}, {"b/texts.tsv", "200005\tOne\tx"}},
         "b/texts.tsv:1: the id 200005 lies outside the range of b"},
        {{{"text_ranges.txt", "a 200000 200009\nb 200009 200019"}}, "text_ranges.txt:2: this"},
        {{{"text_ranges.txt", "a 100 200"}}, "text_ranges.txt:1: a line is a feature"},
        {{{"a/texts.tsv", "1\tOne\t\xff"}}, "a/texts.tsv:1: this is not UTF-8"},
        {{{"a/Bag.xml", "<Node>\n<Row>\n</Node>"}}, "a/Bag.xml:3: "},
        {{{"a/Bag.xml", "<Node/>"}, {"b/Bag.xml", "<Node/>"}}, "b/Bag.xml: UI already has Bag"},
        {{{"a/tables/Item.txtpb", "item {\n idd: 1 }"}}, "a/tables/Item.txtpb:2: "},
        {{{"a/tables/Itme.txtpb", ""}}, "Itme.txtpb: the schema has no table Itme"},
        {{{"a/tables/GlobalConfig.row.txtpb", "recallId: 1"},
          {"b/tables/GlobalConfig.row.txtpb", "recallId: 2"}},
         "b/tables/GlobalConfig.row.txtpb: another feature sets recallId too"},
        {{{"a/tables/DropGroup.txtpb", "dropGroup { teamId: 7 }\ndropGroup { teamId: 7 }"},
          {"b/tables/DropGroup.txtpb", "dropGroup { teamId: 7 items: \"1:1\" }"}},
         "b/tables/DropGroup.txtpb: teamId 7 is also given by "},
        {{{"a/recipes.txt", "#\nx circle"}}, "a/recipes.txt:2: there is no shape"},
        {{{"a/recipes.txt", "x square colour=#000000"}}, "recipes.txt:1: square has no option"},
        {{{"a/recipes.txt", "x square color=rde"}}, "recipes.txt:1: color=rde is not a colour"},
        {{{"a/recipes.txt", "x square w=0"}}, "recipes.txt:1: a side has"},
        {{{"a/recipes.txt", "x square glyph=ก"}}, "recipes.txt:1: no font has"},
        {{{"a/recipes.txt", "../x square"}}, "recipes.txt:1: \"../x\" cannot be"},
        {{{"a/recipes.txt", "[Ui]\nx square"}}, "recipes.txt:2: there is no container Ui"},
        {{{"a/recipes.txt", "[Audio]\nx sound notes=H4"}}, "recipes.txt:2: \"H4\" is not a note"},
        {{{"a/recipes.txt", "x loop"},
          {"a/shapes/loop.svg", "<svg width='1' height='1'><part shape='loop'/></svg>"}},
         "loop.svg: this shape is a part of itself"},
    };
    for (const auto& [files, message] : cases) {
        Write(files);
        EXPECT_THAT([&] { Run(); }, Fails<ContentError>(message));
        // Takes the case out again, since its fault would otherwise be met in the next one.
        // Removing what a case did not write is no error.
        std::filesystem::remove_all(content / "a");
        std::filesystem::remove_all(content / "b");
        std::filesystem::remove(content / "text_ranges.txt");
    }
}

TEST_F(PackerTest, ATextOfARangeOfItsFeaturePasses) {
    // 200009 is the last id of the range and still belongs to it. The feature may go on using ids
    // below the ranges, such as 95000, beside its own.
    Write({{"text_ranges.txt", "# a comment\na 200000 200009\n"},
           {"a/texts.tsv", "200009\tNine\tNine\n95000\tOld\tOld\n"}});
    EXPECT_THAT(ReadTexts(content)["a"].Select([](const TextRow& row) { return row.id; }),
                ElementsAre(200009, 95000));
}

}  // namespace
}  // namespace r47::pack
