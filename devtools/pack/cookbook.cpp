#include "devtools/pack/cookbook.h"

#include "devtools/pack/maker.h"
#include "devtools/pack/xml.h"

namespace r47::pack {
namespace {

constexpr const char* LoginAtlas = "LoginAtlas";
// The `atlas` of a sprite that stands on a page of its own.
constexpr const char* AlonePage = "alone";
// A family's atlas that would be smaller than this stays in a larger one.
constexpr long long SmallAtlasArea = 512 * 512;
constexpr const char* LoginAtlasPath = "Assets/StaticAssets/Login/LoginAtlas.spriteAtlas";

Item ItemFor(const Plan& plan, const Recipe& recipe, const std::string& extension) {
    const std::string feature = recipe.place.file.parent_path().filename();
    return plan.ItemFor(recipe.container, feature, recipe.name, extension, recipe.place);
}

// `count` numbers, or one for all.
List<float> Spread(const Recipe& recipe, const std::string& option, int count) {
    const List<float> numbers = recipe.Numbers(option);
    if (numbers.Count() != 1 && numbers.Count() != count) {
        throw ContentError(recipe.place, Format("{0} takes one number or {1}", option, count));
    }
    return numbers.Count() == 1 ? List<float>::Repeat(numbers[0], count) : numbers;
}

bool HasChinese(std::string_view text) {
    for (const char32_t c : Utf8::Decode(text)) {
        if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
            (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3134F)) {
            return true;
        }
    }
    return false;
}

// The language that a picture's name is for: "" for the Chinese player's, whose name has no
// suffix, else the digit of "name__1".
std::string LanguageOf(std::string_view name) {
    const bool suffixed = name.size() > 3 && name.substr(name.size() - 3, 2) == "__" &&
                          name.back() >= '0' && name.back() <= '9';
    return suffixed ? std::string(1, name.back()) : "";
}

}  // namespace

Cookbook::Cookbook(const Path& content, Cache cache, const Path& drawings)
    : cache_(std::move(cache)),
      palette_(ReadPalette(content)),
      shapes_(content, palette_, drawings) {
    for (const Path& folder : FeatureFiles(content, "stencils")) {
        for (const Path& file : FilesBelow(folder)) {
            if (const std::string name = file.filename(); !stencils_.TryAdd(name, file)) {
                throw ContentError({file}, "this name is taken by " + stencils_[name].string());
            }
        }
    }
    for (const Path& file : FeatureFiles(content, "recipes.txt")) {
        recipes_.AddRange(ReadRecipes(file, palette_));
    }
    for (const Recipe& recipe : recipes_) {
        names_.Add(recipe.container + "/" + recipe.name);
    }
}

void Cookbook::AddTo(Plan& plan) {
    // The client loads this atlas by its path, whether or not a sprite asks for it.
    atlases_.Add(LoginAtlas, {.item = {.container = "UI",
                                       .name = LoginAtlas,
                                       .bundle = Bundles::Login,
                                       .path = LoginAtlasPath}});
    for (const Recipe& recipe : recipes_) {
        if (!shapes_.Has(recipe.kind) && !stencils_.ContainsKey(recipe.kind) &&
            !FindMaker(recipe.kind)) {
            throw ContentError(recipe.place,
                               Format("there is no shape, stencil or maker \"{0}\"", recipe.kind));
        }
        if (!recipe.IsPattern()) {
            Add(plan, recipe);
        }
    }
    AddStandIns(plan);
    AddAtlases(plan);
}

void Cookbook::Add(Plan& plan, const Recipe& recipe) {
    if (shapes_.Has(recipe.kind)) {
        const Recipe filled = recipe.WithDefaults(shapes_.Defaults(recipe.kind));
        CheckLettering(filled);
        AddPicture(plan, filled);
    } else if (stencils_.ContainsKey(recipe.kind)) {
        AddFromStencil(plan, recipe);
    } else {
        AddFromMaker(plan, recipe);
    }
}

// The sample speaks English: Chinese characters in a picture are the theme's ornaments, as on a
// seal or a hall's name plate, or the Chinese player's, whose picture then has an English one that
// the window shows in its place.
void Cookbook::CheckLettering(const Recipe& recipe) const {
    if (!HasChinese(recipe.options.GetOr("glyph")) || recipe.Text("ornament") == "true") {
        return;
    }
    const std::string language = LanguageOf(recipe.name);
    // Traditional Chinese and Japanese are written in them too.
    if (language == "2" || language == "3") {
        return;
    }
    if (!language.empty()) {
        throw ContentError(recipe.place, Format("the picture {0} of a language not written in "
                                                "Chinese characters carries them",
                                                recipe.name));
    }
    if (!names_.Contains(recipe.container + "/" + recipe.name + "__1")) {
        throw ContentError(recipe.place,
                           Format("{0} shows Chinese characters to every player: write its text "
                                  "in English, give it an English picture {0}__1 where its window "
                                  "looks for one, or draw an icon; a seal or a name plate is "
                                  "ornament=true",
                                  recipe.name));
    }
}

void Cookbook::AddStandIns(Plan& plan) {
    List<Recipe> patterns = recipes_.Where(std::mem_fn(&Recipe::IsPattern));
    patterns.SortBy([](const Recipe& pattern) { return -pattern.FixedCharacters(); });
    for (const Recipe& pattern : patterns) {
        // This refuses a container that does not exist.
        ItemFor(plan, pattern, "");
        for (const auto& [name, kind] : plan.catalogs()[pattern.container]) {
            if (kind == pattern.serves && !plan.Has(pattern.container, name) &&
                !atlases_.ContainsKey(name) && pattern.Matches(name)) {
                Add(plan, pattern.For(name, TurnOf(name)));
            }
        }
    }
}

void Cookbook::AddPicture(Plan& plan, const Recipe& recipe) {
    const std::string signature = recipe.Signature();
    if (!filled_.ContainsKey(signature)) {
        filled_.Add(signature, shapes_.Fill(recipe));
    }
    const Picture& picture = filled_[signature];
    drawn_.Add({recipe.name, signature});
    if (recipe.Text("as") == "sprite") {
        AddSprite(plan, recipe, picture);
    } else if (recipe.Text("as") == "texture") {
        plan.Add(ItemFor(plan, recipe, ".png"),
                 {.key = picture.key,
                  .make = [picture, cache = cache_] { return picture.ToPng(cache); }});
    } else {
        throw ContentError(recipe.place, "`as` is sprite or texture");
    }
}

// A sprite goes to an atlas of the families of windows that draw it (docs/art.md), so that a
// window brings no pages of others' sprites to the graphics card; `atlas` chooses one by name, and
// "alone" gives the sprite a page of its own, for pictures of which a scene draws one among others
// that it does not, as the city draws each building at one of its levels.
void Cookbook::AddSprite(Plan& plan, const Recipe& recipe, const Picture& picture) {
    Item item = ItemFor(plan, recipe, "");
    const SpriteSource sprite{.name = recipe.name,
                              .picture = picture,
                              .border = Spread(recipe, "border", 4),
                              .pivot = Spread(recipe, "pivot", 2),
                              .pixelsPerUnit = recipe.Number("unit")};
    if (const std::string atlas = recipe.Text("atlas"); !atlas.empty() || item.container != "UI") {
        plan.AddItem(item);
        PlaceSprite(plan, item, sprite,
                    atlas.empty()        ? item.bundle + "_atlas"
                    : atlas == AlonePage ? Format("{0}_{1}", item.bundle, recipe.name)
                                         : atlas);
        return;
    }
    // Held by its name, so that no pattern stands in for it.
    plan.AddItem(item);
    loose_.Add({item, sprite});
}

void Cookbook::PlaceSprite(Plan& plan, Item item, const SpriteSource& sprite,
                           const std::string& atlas) {
    if (!atlases_.ContainsKey(atlas)) {
        // An atlas lies in the bundle of its first sprite, and takes the others there.
        Item own = item;
        own.name = atlas;
        own.atlas = "";
        own.path = Path(item.path).replace_filename(atlas + ".atlas");
        atlases_.Add(atlas, {.item = own});
    }
    Atlas& chosen = atlases_[atlas];
    item.atlas = atlas;
    item.bundle = chosen.item.bundle;
    item.path = chosen.item.path;
    plan.ReplaceItem(item);
    chosen.sprites.Add(sprite);
}

void Cookbook::AddFromStencil(Plan& plan, const Recipe& recipe) const {
    const Path& file = stencils_[recipe.kind];
    std::string text = Files::Read(file);
    for (const auto& [option, value] : recipe.options) {
        const std::string gap = "{" + option + "}";
        if (!Contains(text, gap)) {
            throw ContentError(recipe.place, Format("{0} has no {1}", recipe.kind, gap));
        }
        text = Replace(text, gap, value);
    }
    Entry entry = Entry::Of("", text);
    entry.mentions = NamesInXml(text, file);
    plan.Add(ItemFor(plan, recipe, file.extension()), entry);
}

void Cookbook::AddFromMaker(Plan& plan, const Recipe& given) {
    const Maker& maker = *FindMaker(given.kind);
    Recipe recipe = given.WithDefaults(maker.defaults);
    // A maker sees its recipe alone: the drawings that its `art` names, separated by commas, come
    // to it drawn, one a line, a unit wide and centred on the origin.
    if (recipe.options.ContainsKey("art")) {
        List<std::string> drawn;
        for (const std::string& name : Split(recipe.Text("art"), ',')) {
            drawn.Add(name.empty() ? "" : shapes_.Drawing(name, 1, recipe.place));
        }
        recipe.options["art"] = Join("\n", drawn);
    }
    const std::string signature = recipe.Signature();
    made_.TryAdd(signature, std::make_shared<Made>());
    const auto make = [&maker, recipe, made = made_[signature]] {
        std::call_once(made->once, [&] { made->bytes = maker.make(recipe); });
        return made->bytes;
    };
    Entry entry{.key = signature, .make = make};
    if (maker.namesAssets) {
        entry.mentions = NamesIn(Join(" ", recipe.options.Values()) + " " + recipe.kind);
    }
    plan.Add(ItemFor(plan, recipe, maker.extension), entry);
}

void Cookbook::AddAtlases(Plan& plan) {
    const Dict<std::string, List<std::string>> families = FamiliesDrawing(plan);
    const auto atlasFor = [](const std::string& bundle, const List<std::string>& drawing) {
        return drawing.IsEmpty() ? bundle + "_atlas"
                                 : Format("{0}_for_{1}", bundle, Join("_", drawing));
    };
    Dict<std::string, long long> areas;
    for (const Loose& loose : loose_) {
        const Picture& picture = loose.sprite.picture;
        areas.GetOrAdd(atlasFor(loose.item.bundle, families.GetOr(loose.item.name))) +=
            static_cast<long long>(picture.width) * picture.height;
    }
    // A page of their own would cost the windows that draw them more calls than it saves: those
    // of one family join the bundle's own atlas, those of a few that of the largest of them.
    const auto small = [&](const std::string& atlas) {
        return areas.GetOr(atlas) < SmallAtlasArea;
    };
    for (const Loose& loose : loose_) {
        const List<std::string> drawing = families.GetOr(loose.item.name);
        std::string atlas = atlasFor(loose.item.bundle, drawing);
        if (!drawing.IsEmpty() && small(atlas)) {
            long long most = 0;
            atlas = atlasFor(loose.item.bundle, {});
            for (const std::string& family : drawing) {
                const std::string own = atlasFor(loose.item.bundle, {family});
                if (drawing.Count() > 1 && !small(own) && areas[own] > most) {
                    most = areas[own];
                    atlas = own;
                }
            }
        }
        PlaceSprite(plan, loose.item, loose.sprite, atlas);
    }
    for (const auto& [name, atlas] : atlases_) {
        // Only a catalogued atlas is asked for by name.
        if (plan.catalogs()[atlas.item.container].ContainsKey(name)) {
            plan.AddItem(atlas.item);
        }
        for (const Entry& entry : AtlasEntries(atlas.item.path, atlas.sprites, cache_)) {
            plan.AddEntry(atlas.item.bundle, entry);
        }
    }
}

std::string Cookbook::Sheet(const std::string& pattern) const {
    constexpr Pixel Backdrop = {84, 76, 70, 255};
    List<Picture> pictures;
    for (const auto& [name, signature] : drawn_) {
        if (Recipe{.name = pattern}.Matches(name)) {
            pictures.Add(filled_[signature]);
        }
    }
    if (pictures.IsEmpty()) {
        throw Error("no picture is called " + pattern);
    }
    const List<Page> pages = LayOut(pictures);
    int width = 0;
    for (const Page& page : pages) {
        width = std::max(width, page.width);
    }
    Bitmap sheet(width, pages.Sum(std::mem_fn(&Page::height)));
    int top = 0;
    for (const Page& page : pages) {
        sheet.Paste(page.Draw(cache_), 0, std::exchange(top, top + page.height), 0);
    }
    sheet.Flatten(Backdrop);
    return sheet.ToPng();
}

}  // namespace r47::pack
