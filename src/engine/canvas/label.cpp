/*
 * Shows a text in three steps, each kept until something it depends on changes: shaping the text
 * in its style, arranging it in the box, and placing its glyphs as quads. Setters only drop what
 * they make stale; the work waits until a mesh or a measure asks for it. Measuring needs the
 * shaping alone, so a layout can ask for sizes without arranging.
 */
#include "engine/canvas/label.h"

#include "engine/canvas/placed_mesh.h"
#include "engine/text/glyph_atlas.h"

namespace r47 {

R47_COMPONENT(Label, Graphic, Property(font, SetFont),
              Properties(Text, FontSize, Bold, Italic, RichText, Alignment, LineSpacing, Wrap,
                         Truncate, BestFit, MinFontSize));

namespace {

std::array<GraphicVertex, 4> CornersOf(const GlyphQuad& quad) {
    const auto corner = [&](Vector2 at) {
        return GraphicVertex{.position = quad.rect.Min() + quad.rect.Size() * at,
                             .color = quad.color,
                             .uv = quad.texels.Min() + quad.texels.Size() * at,
                             .paint = Paint::Glyph};
    };
    return {corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0})};
}

}  // namespace

// A text is mostly a caption, which must not take the taps meant for what it lies on.
Label::Label() { raycastTarget = false; }

void Label::SetText(std::string text) {
    if (Change(text_, std::move(text))) {
        SetTextDirty();
    }
}

void Label::SetTextDirty() {
    // Shaping replaces the whole layout, arrangement included, so both flags have to fall
    // together.
    shaped_ = false;
    SetArrangementDirty();
}

void Label::SetArrangementDirty() {
    arranged_ = false;
    SetMeshDirty();
    if (node()) {
        Layout::MarkDirty(*node());
    }
}

TextLayout& Label::Shaped() {
    if (!shaped_) {
        layout_ = TextLayout(ShownText(), style_);
        shaped_ = true;
    }
    return layout_;
}

float Label::PreferredWidth() { return std::ceil(Shaped().Measure(0, box_.lineSpacing).x); }

float Label::PreferredHeight() { return LayoutHeight(node()->Size().x); }

float Label::LayoutHeight(float width) {
    return std::ceil(Shaped().Measure(box_.wrap ? width : 0, box_.lineSpacing).y);
}

float Label::FittingScale(const TextBox& box) {
    const auto scaleOf = [&](int size) { return static_cast<float>(size) / style_.size; };
    int low = std::max(minFontSize_, 1);
    int high = style_.size;
    if (low >= high || Shaped().Fits(box, 1)) {
        return 1;
    }
    // Halves the range, keeping high at a size that does not fit. From 40 down to 10, with 29 the
    // largest that fits, it tries 25, 32, 28, 30 and 29. Low is the answer even if the least size
    // does not fit either.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (Shaped().Fits(box, scaleOf(middle)) ? low : high) = middle;
    }
    return scaleOf(low);
}

const TextLayout& Label::Arranged() {
    // The rectangle is compared first so that it is stored even when the arrangement is already
    // stale.
    if (Change(box_.rect, node()->LocalRect()) || !arranged_) {
        Shaped().Arrange(box_, bestFit_ ? FittingScale(box_) : 1);
        arranged_ = true;
    }
    return layout_;
}

void Label::FetchContent() const {
    FetchItems(layout_.Characters());
    FetchItems(layout_.Glyphs());
    FetchItems(layout_.Lines());
}

void Label::PopulateMesh(GraphicMesh& mesh) {
    const TextLayout& layout = Arranged();
    const int count = layout.Lines().Last().end;
    std::span<const TextGlyph> glyphs = layout.Glyphs().Span();
    List<GlyphQuad> further;
    for (int i = 0; i < count; ++i) {
        const Vector2 origin = layout.Characters()[i].origin;
        // Starts empty at the character's origin and is added even if no glyph fills it, so that
        // the numbering by four holds.
        GlyphQuad own{.rect = Rect::FromCorners(origin, origin), .color = color()};
        for (; !glyphs.empty() && glyphs.front().character <= i; glyphs = glyphs.subspan(1)) {
            const GlyphQuad quad =
                AppState<GlyphAtlas>().Place(layout, glyphs.front(), color(), PixelScale());
            if (own.rect.IsEmpty()) {
                own = quad;
            } else {
                // With five characters, a second glyph of character 2 gets the vertices 20 to 23,
                // while its first has 8 to 11.
                further.Add(quad);
            }
        }
        mesh.AddQuad(CornersOf(own));
    }
    for (const GlyphQuad& quad : further) {
        mesh.AddQuad(CornersOf(quad));
    }
}

}  // namespace r47
