/*
 * Packs sprites into texture pages with an XML description, and works out which window families
 * draw each name. For an atlas, sprites are grouped by density, their pictures are laid out in
 * rows, and each page becomes an entry that is drawn only when its make function runs. The
 * description comes last, since it mentions the pages made before it. The family search is
 * separate: it reads a whole plan and spreads features along the mentions between templates until
 * nothing changes.
 */
#include "devtools/pack/art/atlas.h"

#include <pugixml.hpp>

#include <sstream>

namespace r47::pack {
namespace {

// Limits where LayOut starts a new row or page. It is not the size of every page: a page is as
// large as its contents, and a single picture beyond the limit still gets a place.
constexpr int PageSide = 2048;
// Around each picture, filled with its edge so that filtering never reaches a neighbour.
constexpr int Margin = 2;

void Describe(pugi::xml_node page, const SpriteSource& sprite, const Page::Spot& spot) {
    pugi::xml_node element = page.append_child("Sprite");
    const auto set = [&](const char* attribute, const std::string& value) {
        element.append_attribute(attribute) = value.c_str();
    };
    set("name", sprite.name);
    set("rect", Format("{0} {1} {2} {3}", spot.x, spot.y, spot.picture.width, spot.picture.height));
    set("border", Join(" ", sprite.border));
    set("pivot", Join(" ", sprite.pivot));
    set("pixelsPerUnit", ToString(sprite.pixelsPerUnit));
}

// The key comes from the layout alone, so it is known without drawing anything. The lambda copies
// the page, because the caller's page is gone once its loop moves on.
Entry PageEntry(const std::string& path, const Page& page, const Cache& cache) {
    const std::string key = page.Key();
    return {.path = path, .key = key, .make = [=] {
                return cache.GetOrMake(key, [&] { return page.Draw(cache).ToPng(); });
            }};
}

// The feature of an entry that comes from a feature's folder, else nothing.
std::string FeatureOf(const std::string& path) {
    // "Assets/Bag/Main.xml" gives "Bag", while "Assets/Main.xml" has too few steps and gives
    // nothing.
    const List<std::string> steps = Split(path, '/');
    return steps.Count() >= 3 && steps[0] == "Assets" ? steps[1] : "";
}

}  // namespace

// First each template starts with its own feature, then families flow from a template to the
// templates it mentions, and last every mentioned name, template or not, collects the families of
// those that mention it. If a Bag template mentions a Common one that mentions a sprite, the
// sprite ends up with Bag and Common.
Dict<std::string, List<std::string>> FamiliesDrawing(const Plan& plan) {
    List<const Entry*> templates;
    Dict<std::string, HashSet<std::string>> families;
    for (const auto& [bundle, entries] : plan.bundles()) {
        for (const auto& [path, entry] : entries) {
            if (const std::string feature = FeatureOf(path);
                !feature.empty() && !entry.mentions.IsEmpty()) {
                templates.Add(&entry);
                families.GetOrAdd(entry.Stem()).Add(feature);
            }
        }
    }
    const Catalog ui = plan.catalogs().GetOr("UI");
    // The sets only grow and the features are finite, so this ends even when templates mention
    // each other in a circle.
    for (bool spread = true; spread;) {
        spread = false;
        for (const Entry* entry : templates) {
            // A copy, because a template that mentions itself would otherwise add to the set being
            // walked.
            const HashSet<std::string> own = families[entry->Stem()];
            for (const std::string& name : entry->mentions) {
                // A window that another names is opened from there, not drawn inside it.
                if (ui.GetOr(name) == "window") {
                    continue;
                }
                if (HashSet<std::string>* theirs = families.Find(name)) {
                    for (const std::string& family : own) {
                        // Add stands first so that it still runs once spread is true.
                        spread = theirs->Add(family) || spread;
                    }
                }
            }
        }
    }
    Dict<std::string, HashSet<std::string>> drawnBy;
    for (const Entry* entry : templates) {
        for (const std::string& name : entry->mentions) {
            HashSet<std::string>& those = drawnBy.GetOrAdd(name);
            for (const std::string& family : families[entry->Stem()]) {
                those.Add(family);
            }
        }
    }
    Dict<std::string, List<std::string>> few;
    for (const auto& [name, those] : drawnBy) {
        // A name with four families is left out altogether, not given an empty list.
        if (those.Count() <= MaxFamilies) {
            few.Add(name, those.ToList()).Sort();
        }
    }
    return few;
}

// Covers the size, each picture's key and its position, which together settle the pixels. A change
// of Margin moves the positions and so changes the key too.
std::string Page::Key() const {
    std::string layout = Format("page {0}x{1}", width, height);
    for (const auto& [key, spot] : spots) {
        layout += Format(" {0} {1},{2}", key, spot.x, spot.y);
    }
    return Md5Hex(layout);
}

Bitmap Page::Draw(const Cache& cache) const {
    Bitmap bitmap(width, height);
    const List<Spot> all = spots.Values();
    // Spots can be pasted in parallel because LayOut keeps their areas apart, margins included, so
    // no two tasks write the same pixel.
    ParallelFor(all.Count(), [&](int index) {
        const Spot& spot = all[index];
        bitmap.Paste(Bitmap::FromPng(spot.picture.ToPng(cache)), spot.x, spot.y, Margin);
    });
    return bitmap;
}

// Fills rows from left to right. Pictures of 100x50 and 60x40 take cells of 104x54 and 64x44, so
// they land at 2,2 and 106,2 on a page of 168x54.
List<Page> LayOut(List<Picture> pictures) {
    pictures.SortBy([](const Picture& picture) { return -picture.height; });
    List<Page> pages;
    HashSet<std::string> placed;
    int x = 0;
    int y = 0;
    for (const Picture& picture : pictures) {
        // Pictures with equal keys share one spot; AtlasEntries still describes each sprite that
        // uses it.
        if (!placed.Add(picture.key)) {
            continue;
        }
        const int width = picture.width + 2 * Margin;
        const int height = picture.height + 2 * Margin;
        if (!pages.IsEmpty() && x + width > PageSide) {
            x = 0;
            // The page's height is the bottom of the current row, since the first picture in a row
            // is its tallest.
            y = pages.Last().height;
        }
        if (pages.IsEmpty() || y + height > PageSide) {
            pages.Add({});
            x = y = 0;
        }
        Page& page = pages.Last();
        page.spots.Add(picture.key, {picture, x + Margin, y + Margin});
        x += width;
        page.width = std::max(page.width, x);
        page.height = std::max(page.height, y + height);
    }
    return pages;
}

List<Entry> AtlasEntries(const std::string& path, const List<SpriteSource>& sprites,
                         const Cache& cache) {
    // A page states one density for all its sprites, and a picture's key does not include the
    // density, so the groups must be laid out apart.
    Dict<std::string, List<SpriteSource>> byDensity;
    for (const SpriteSource& sprite : sprites) {
        byDensity.GetOrAdd(ToString(sprite.picture.density)).Add(sprite);
    }
    List<Entry> entries;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Atlas");
    for (const auto& [density, group] : byDensity) {
        for (const Page& page : LayOut(group.Select(std::mem_fn(&SpriteSource::picture)))) {
            // Numbering runs on across densities: the pages of "ui.xml" are ui_0, ui_1 and so on.
            // It relies on entries holding nothing but pages until the loop ends.
            const std::string texture =
                Format("{0}_{1}", Path(path).stem().string(), entries.Count());
            entries.Add(PageEntry(Path(path).replace_filename(texture + ".png"), page, cache));
            pugi::xml_node element = root.append_child("Page");
            element.append_attribute("texture") = texture.c_str();
            element.append_attribute("density") = density.c_str();
            for (const SpriteSource& sprite : group) {
                // Sprites of the group that landed on another page have no spot here and are
                // described there.
                if (const Page::Spot* spot = page.spots.Find(sprite.picture.key)) {
                    Describe(element, sprite, *spot);
                }
            }
        }
    }
    std::ostringstream text;
    root.print(text, "  ");
    Entry atlas = Entry::Of(path, text.str());
    // Taken before the atlas joins the list, so that it does not mention itself.
    atlas.mentions = entries.Select(std::mem_fn(&Entry::Stem));
    atlas.holds = sprites.Select(std::mem_fn(&SpriteSource::name));
    entries.Add(atlas);
    return entries;
}

}  // namespace r47::pack
