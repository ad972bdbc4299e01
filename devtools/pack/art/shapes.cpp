/*
 * Reads shape templates from the features' folders and fills them with a recipe's options to make
 * pictures. A shape is SVG text with formulas in braces; the text is filled first, then parsed,
 * then its parts, drawings and repeats are replaced with plain groups, in that order. Parts are
 * filled by the same routine, recursively, and one Filler serves a whole picture so that ids stay
 * distinct. What leaves is a Picture holding plain SVG apart from <glyph> elements, which are
 * resolved when it is drawn.
 */
#include "devtools/pack/art/shapes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "devtools/pack/xml.h"

namespace r47::pack {
namespace {

constexpr std::string_view ParameterPrefix = "data-";
// The outermost shape has depth 0, so parts can nest eight deep before Fill refuses.
constexpr int DeepestPart = 8;
constexpr int LargestSide = 4096;

// Mixes in a percentage of white, or of black when it is negative.
std::string Shade(const std::string& color, float percent) {
    // Expects "#" and six hexadecimal digits.
    const unsigned long rgb = std::stoul(color.substr(1), nullptr, 16);
    std::string shaded = "#";
    for (const int shift : {16, 8, 0}) {
        const float channel = rgb >> shift & 255;
        // "#804020" with 50 gives "#c0a090", as 128 goes to 191.5 and rounds to 192; with -50 it
        // gives "#402010".
        const float mixed = std::lerp(channel, percent < 0 ? 0.f : 255.f, std::abs(percent) / 100);
        shaded += ToString(Clamp(RoundHalfAwayToInt(mixed), 0, 255), "x2");
    }
    return shaded;
}

// Works on a colour when the value starts with '#', where the operand is a percentage of white or,
// after a minus, of black. Otherwise the value must be a number.
std::string Apply(const std::string& value, char sign, float operand) {
    if (value.starts_with('#')) {
        return Shade(value, sign == '-' ? -operand : operand);
    }
    const float number = ParseFloat(value);
    return ToString(sign == '+'   ? number + operand
                    : sign == '-' ? number - operand
                    : sign == '*' ? number * operand
                                  : number / operand);
}

std::string Escape(const std::string& value) {
    // The ampersand goes first, or the entities made by the other two would be escaped again.
    return Replace(Replace(Replace(value, "&", "&amp;"), "<", "&lt;"), "\"", "&quot;");
}

// Keeps the ids of a part apart from those of its other uses.
std::string PrefixIds(std::string text, const std::string& prefix) {
    // With the prefix "p1-", id="shine" becomes id="p1-shine" and url(#shine) becomes
    // url(#p1-shine), so definitions and references still match. Ids must be in double quotes to
    // be found.
    for (const std::string lead : {" id=\"", "url(#", "href=\"#"}) {
        text = Replace(text, lead, lead + prefix);
    }
    return text;
}

// A recipe's pictures are drawn: an emoji of the font would stand out of the set of drawn icons.
bool IsEmoji(std::string_view text) {
    // One such character anywhere in the text is enough, and an empty text has none.
    for (const char32_t c : Utf8::Decode(text)) {
        if (c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
            (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2190 && c <= 0x21FF) || c == 0x25B6 ||
            c == 0xFE0F) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Does the work for one picture. Its counter of uses runs through all nested parts, so each gets
// its own id prefix.
class Shapes::Filler {
public:
    explicit Filler(const Shapes& shapes) : shapes_(shapes) {}

    // Returns the filled shape as a document. A part goes through this whole method before it is
    // inserted, so the later passes here meet only elements of this shape.
    pugi::xml_document Fill(const Recipe& recipe, int depth) {
        const Shape& shape = shapes_.shapes_[recipe.kind];
        // A shape that includes itself would recurse without end; the count of levels stops it.
        if (depth > DeepestPart) {
            throw ContentError({shape.file}, "this shape is a part of itself");
        }
        // The emoji of a shape's own, such as the sheet of chat's emoji, are drawn as they are.
        if (IsEmoji(recipe.options.GetOr("glyph"))) {
            throw ContentError(recipe.place,
                               "an emoji stands for a picture: draw it from the icon set with "
                               "art=NAME");
        }
        // Prefixes go on after filling, so references that arrive inside option values are covered
        // too.
        const std::string text = PrefixIds(Substitute(shape, recipe), Format("p{0}-", uses_++));
        pugi::xml_document document = ParseXml(text, shape.file);
        for (const pugi::xpath_node& part : document.select_nodes("//part")) {
            // The offset is in the filled text, so the line agrees with the file as long as no
            // value contains a line break.
            InsertPart(part.node(), {shape.file, LineAt(text, part.node().offset_debug())}, depth);
        }
        for (const pugi::xpath_node& drawing : document.select_nodes("//drawing")) {
            InsertDrawing(drawing.node(),
                          {shape.file, LineAt(text, drawing.node().offset_debug())});
        }
        // Innermost first, so that an outer one copies what the inner has become.
        pugi::xpath_node_set repeats = document.select_nodes("//repeat");
        // Reverse document order puts every nested repeat before the one around it. Parts and
        // drawings are already in place, so the copies include them.
        repeats.sort(true);
        for (const pugi::xpath_node& repeat : repeats) {
            Repeat(repeat.node());
        }
        return document;
    }

private:
    // A name, then steps such as "/2" and "-4", taken from left to right.
    std::string Evaluate(std::string_view formula, const Options& options) const {
        constexpr std::string_view Signs = "+-*/";
        // A minus always ends a name, so an option whose name has a hyphen cannot be used in a
        // formula.
        std::size_t at = formula.find_first_of(Signs);
        const std::string name(formula.substr(0, at));
        if (!options.ContainsKey(name) && !shapes_.palette_.ContainsKey(name)) {
            throw Error("there is no such option or colour");
        }
        // A recipe's option hides a palette colour of the same name.
        std::string value = options.GetOr(name, shapes_.palette_.GetOr(name));
        while (at != formula.npos) {
            // The operand may begin with a minus of its own.
            const std::size_t next = formula.find_first_of(Signs, at + 2);
            const std::string operand(formula.substr(at + 1, next - at - 1));
            // An operand is the value of an option if one has that name, else a number as written.
            // The palette is not consulted.
            value = Apply(value, formula[at], ParseFloat(options.GetOr(operand, operand)));
            at = next;
        }
        return value;
    }

    std::string Substitute(const Shape& shape, const Recipe& recipe) const {
        const std::string& text = shape.text;
        std::string filled;
        std::size_t done = 0;
        // Copies the text between formulas as it stands. Inserted values are not scanned again, so
        // braces inside them stay literal.
        for (std::size_t open; (open = text.find('{', done)) != text.npos;) {
            // An unclosed brace takes in the rest of the text instead of reaching past its end.
            const std::size_t close = std::min(text.find('}', open), text.size() - 1);
            const std::string formula = text.substr(open + 1, close - open - 1);
            try {
                // Values go into XML source that is parsed later, so they are escaped here.
                filled +=
                    text.substr(done, open - done) + Escape(Evaluate(formula, recipe.options));
            } catch (const std::exception& error) {
                // The error points at the recipe, and its message names the formula and its line
                // in the shape.
                throw ContentError(recipe.place,
                                   Format("{{{0}}} at {1}: {2}", formula,
                                          Place{shape.file, LineAt(text, open)}, error.what()));
            }
            done = close + 1;
        }
        return filled + text.substr(done);
    }

    void InsertPart(pugi::xml_node part, const Place& place, int depth) {
        // The place is the part's own in the enclosing shape, so errors further down point there.
        Recipe recipe{.kind = part.attribute("shape").value(), .place = place};
        if (!shapes_.Has(recipe.kind)) {
            throw ContentError(place, Format("there is no shape \"{0}\"", recipe.kind));
        }
        // Inserted in front of the part, which is removed at the end, so that the painting order
        // is kept.
        pugi::xml_node group = part.parent().insert_child_before("g", part);
        // Transform and opacity belong to the whole group; every other attribute except "shape"
        // becomes an option of the part.
        for (const pugi::xml_attribute attribute : part.attributes()) {
            const std::string name = attribute.name();
            if (name == "transform" || name == "opacity") {
                group.append_copy(attribute);
            } else if (name != "shape") {
                recipe.options.Set(name, attribute.value());
            }
        }
        const pugi::xml_document filled =
            Fill(recipe.WithDefaults(shapes_.Defaults(recipe.kind)), depth + 1);
        // Only the children are copied. The part's root element is dropped along with its viewBox,
        // so the part draws in the units of the shape around it.
        for (const pugi::xml_node child : filled.document_element()) {
            group.append_copy(child);
        }
        part.parent().remove_child(part);
    }

    // `<drawing name="sword" x="36" y="36" size="60" fill="..."/>` draws the icon set's drawing
    // centred on the point; its other attributes paint it. An empty name draws nothing.
    void InsertDrawing(pugi::xml_node drawing, const Place& place) const {
        const std::string name = drawing.attribute("name").value();
        if (!name.empty()) {
            pugi::xml_node group = drawing.parent().insert_child_before("g", drawing);
            group.append_attribute("transform") =
                Format("translate({0} {1})", drawing.attribute("x").as_float(),
                       drawing.attribute("y").as_float())
                    .c_str();
            for (const pugi::xml_attribute attribute : drawing.attributes()) {
                const std::string_view key = attribute.name();
                // The rest, such as fill, goes on the group, from which the drawing inherits it.
                if (key != "name" && key != "x" && key != "y" && key != "size") {
                    group.append_copy(attribute);
                }
            }
            std::string svg;
            try {
                svg = shapes_.drawings_.ToSvg(name, drawing.attribute("size").as_float());
            } catch (const Error& error) {
                throw ContentError(place, error.what());
            }
            group.append_buffer(svg.data(), svg.size());
        }
        drawing.parent().remove_child(drawing);
    }

    // Copy n is moved n times. A count of 3 with the step "rotate(120)" gives no transform, then
    // one rotation, then two. A missing or zero count leaves nothing.
    static void Repeat(pugi::xml_node repeat) {
        std::string transform;
        for (int i = repeat.attribute("count").as_int(); i > 0; --i) {
            pugi::xml_node group = repeat.parent().insert_child_before("g", repeat);
            group.append_attribute("transform") = transform.c_str();
            for (const pugi::xml_node child : repeat) {
                group.append_copy(child);
            }
            transform += (transform.empty() ? "" : " ");
            transform += repeat.attribute("step").value();
        }
        repeat.parent().remove_child(repeat);
    }

    const Shapes& shapes_;
    int uses_ = 0;
};

// Keeps each shape's raw text for filling later, and reads its defaults from the root element.
Shapes::Shapes(const Path& content, Palette palette, const Path& drawings)
    : palette_(std::move(palette)), drawings_(drawings) {
    for (const Path& folder : FeatureFiles(content, "shapes")) {
        for (const Path& file : FilesBelow(folder)) {
            Shape shape{.file = file, .text = Files::Read(file)};
            // Parsed with the formulas still in it, so they may stand only where XML allows any
            // text, such as in attribute values.
            const pugi::xml_document document = ParseXml(shape.text, file);
            for (const pugi::xml_attribute attribute : document.document_element().attributes()) {
                const std::string name = attribute.name();
                // A default may name a palette colour; any other value is kept as written.
                const std::string value = palette_.GetOr(attribute.value(), attribute.value());
                if (name.starts_with(ParameterPrefix)) {
                    // data-rim="gold" declares an option "rim", while width and height become "w"
                    // and "h".
                    shape.defaults.Set(name.substr(ParameterPrefix.size()), value);
                } else if (name == "width" || name == "height") {
                    shape.defaults.Set(name.substr(0, 1), value);
                }
            }
            // Shapes of all features share one set of names, taken from the file name without its
            // extension.
            if (const Shape* other = shapes_.Find(file.stem().string())) {
                throw ContentError({file}, "this name is taken by " + other->file.string());
            }
            shapes_.Add(file.stem().string(), shape);
        }
    }
}

// Draws an icon directly, without a shape around it, and reports a missing one at the caller's
// place.
std::string Shapes::Drawing(const std::string& name, float size, const Place& place) const {
    try {
        return drawings_.ToSvg(name, size);
    } catch (const Error& error) {
        throw ContentError(place, error.what());
    }
}

Options Shapes::Defaults(const std::string& name) const {
    Options defaults = {{"w", "0"},      {"h", "0"},           {"scale", "2"},
                        {"border", "0"}, {"pivot", "0.5,0.5"}, {"unit", "100"},
                        {"atlas", ""},   {"as", "sprite"},     {"ornament", ""}};
    // Applied last, so a shape can override the common defaults above, such as the scale.
    for (const auto& [option, value] : shapes_[name].defaults) {
        defaults.Set(option, value);
    }
    return defaults;
}

Picture Shapes::Fill(const Recipe& recipe) const {
    // A misspelt colour would otherwise come out black.
    for (const auto& [option, fallback] : shapes_[recipe.kind].defaults) {
        if (fallback.starts_with('#')) {
            recipe.Color(option);
        }
    }
    // Sizes are in designed units and the scale is pixels per unit: a w of 100 at scale 2 gives
    // 200 pixels.
    const float density = recipe.Number("scale");
    const int width = RoundHalfAwayToInt(recipe.Number("w") * density);
    const int height = RoundHalfAwayToInt(recipe.Number("h") * density);
    // This also stops a shape without a size, since w and h default to 0.
    if (std::min(width, height) < 1 || std::max(width, height) > LargestSide) {
        throw ContentError(recipe.place, Format("a side has 1 to {0} pixels", LargestSide));
    }

    // A new Filler for each picture starts the id prefixes at p0- again. Equal recipes thus give
    // the same SVG text, and so the same picture key.
    const pugi::xml_document document = Filler(*this).Fill(recipe, 0);
    pugi::xml_node root = document.document_element();
    // Read before the attributes are cleared. The fallback is in designed units while the
    // picture's size is in pixels, so rendering scales the shape up by the density.
    const std::string viewBox = root.attribute("viewBox").as_string(
        Format("0 0 {0} {1}", recipe.Text("w"), recipe.Text("h")).c_str());
    // Drops the declared defaults and the size, but also anything else on the root, so a fill set
    // there has no effect.
    root.remove_attributes();
    root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    root.append_attribute("viewBox") = viewBox.c_str();
    // SVG filters work in linear light by default, which would change how blurs and blends look.
    root.append_attribute("color-interpolation-filters") = "sRGB";
    std::ostringstream svg;
    root.print(svg, "", pugi::format_raw);
    return Picture(svg.str(), width, height, density, recipe.place);
}

}  // namespace r47::pack
