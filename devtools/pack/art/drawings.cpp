/*
 * Loads an icon set from JSON once and hands out single drawings as SVG groups. The constructor
 * fills a dictionary by name, with aliases stored as copies of their parents, and ToSvg looks
 * names up there and scales the body.
 */
#include "devtools/pack/art/drawings.h"

#include <algorithm>

#include "engine/host/json.h"

namespace r47::pack {

Drawings::Drawings(const Path& file) : file_(file) {
    if (file.empty()) {
        return;
    }
    if (!std::filesystem::exists(file)) {
        throw Error(
            Format("there is no icon set at {0}: devtools/setup installs it", file.string()));
    }
    const Json set = Json::Parse(Files::Read(file));
    const float width = set["width"].AsFloat(16);
    const float height = set["height"].AsFloat(16);
    // An icon's own size wins over the set's, which in turn falls back to 16.
    for (const auto& [name, icon] : set["icons"].Members()) {
        // The drawings paint in the colour of the text; here they take the fill around them.
        drawings_.Set(name, {.body = Replace(icon["body"].AsString(), " fill=\"currentColor\"", ""),
                             .width = icon["width"].AsFloat(width),
                             .height = icon["height"].AsFloat(height)});
    }
    // Runs after the icons so that parents can be found. An alias whose parent is not stored by
    // then is left out.
    for (const auto& [name, alias] : set["aliases"].Members()) {
        if (const Drawing* parent = drawings_.Find(alias["parent"].AsString())) {
            drawings_.Set(name, *parent);
        }
    }
}

std::string Drawings::ToSvg(const std::string& name, float size) const {
    const Drawing* drawing = drawings_.Find(name);
    if (!drawing) {
        throw Error(file_.empty()
                        ? Format("there is no icon set to draw \"{0}\" from", name)
                        : Format("the icon set {0} has no \"{1}\"", file_.string(), name));
    }
    // The longer side becomes `size`. A 24x16 drawing at size 48 is scaled by 2 and moved by -24
    // and -16, which puts its middle on the origin.
    const float scale = size / std::max(drawing->width, drawing->height);
    return Format("<g transform='translate({0} {1}) scale({2})'>{3}</g>",
                  -drawing->width * scale / 2, -drawing->height * scale / 2, scale, drawing->body);
}

}  // namespace r47::pack
