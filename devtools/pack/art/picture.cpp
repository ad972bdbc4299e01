/*
 * Renders a filled SVG to PNG, with the cache in front. A picture's key is fixed when it is
 * constructed, so that equal drawings can be recognised before any rendering. On a request to the
 * cache, <glyph> elements are replaced with SVG from the font code, librsvg paints onto a cairo
 * surface, and the result is converted, bled and encoded.
 */
#include "devtools/pack/art/picture.h"

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <memory>
#include <sstream>

#include "devtools/pack/art/glyphs.h"

namespace r47::pack {
namespace {

// Raise it with any change here, in the glyphs or in Bitmap that alters how pictures come out.
constexpr int DrawingVersion = 1;

// Replaces each <glyph> with a group at its x and y. A missing width reads as 0, which GlyphsToSvg
// takes as no limit.
std::string WithGlyphs(const std::string& svg) {
    pugi::xml_document document;
    document.load_string(svg.c_str());
    for (const pugi::xpath_node& found : document.select_nodes("//glyph")) {
        pugi::xml_node node = found.node();
        const std::string glyphs =
            Format("<g transform='translate({0} {1})'>{2}</g>", node.attribute("x").as_float(),
                   node.attribute("y").as_float(),
                   GlyphsToSvg(node.attribute("text").value(), node.attribute("size").as_float(),
                               node.attribute("width").as_float()));
        // Renamed in place, so a fill or stroke on the glyph element stays and applies to what is
        // put inside.
        node.set_name("g");
        node.append_buffer(glyphs.data(), glyphs.size());
    }
    std::ostringstream text;
    document.print(text, "", pugi::format_raw);
    return text.str();
}

Bitmap Draw(const std::string& svg, int width, int height) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(void*)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
        g_object_unref);
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    // Without a handle the parser has set the error, which is thrown below together with rendering
    // errors.
    if (handle) {
        cairo_t* context = cairo_create(surface.get());
        const RsvgRectangle area{0, 0, static_cast<double>(width), static_cast<double>(height)};
        rsvg_handle_render_document(handle.get(), context, &area, &error);
        cairo_destroy(context);
    }
    if (error) {
        // Runs while the throw unwinds, after the message has gone into the Error.
        const ScopeExit release([&] { g_error_free(error); });
        throw Error(error->message);
    }
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(surface.get());
    return Bitmap::FromPremultiplied(cairo_image_surface_get_data(surface.get()), width, height,
                                     cairo_image_surface_get_stride(surface.get()));
}

}  // namespace

// The key hashes what shapes the pixels: the drawing version, librsvg's version, the size and the
// SVG. Density and place are left out, so they can differ between pictures with equal keys. It
// reads this->svg because the parameter has been moved from, and it relies on svg being declared
// before key.
Picture::Picture(std::string svg, int width, int height, float density, Place place)
    : svg(std::move(svg)),
      width(width),
      height(height),
      density(density),
      place(std::move(place)),
      key(Md5Hex(Format("{0} {1} {2}x{3} {4}", DrawingVersion, LIBRSVG_VERSION, width, height,
                        this->svg))) {}

std::string Picture::ToPng(const Cache& cache) const {
    return cache.GetOrMake(key, [&] {
        try {
            Bitmap bitmap = Draw(WithGlyphs(svg), width, height);
            // Must come before encoding, while clear pixels are still black.
            bitmap.BleedColors();
            return bitmap.ToPng();
        } catch (const Error& error) {
            // Gives a drawing error the place in the content that asked for this picture.
            throw ContentError(place, error.what());
        }
    });
}

}  // namespace r47::pack
