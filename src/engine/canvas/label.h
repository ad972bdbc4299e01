// The graphic that shows a text.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/layout.h"

namespace r47 {

// In its mesh character k, mark-up and line breaks counted, owns the vertices 4k to 4k + 3: upper
// left, upper right, lower right, lower left. A character's further glyphs follow after all those.
// Unlike other graphics it starts as no raycast target.
class Label : public Graphic, public ILayoutContent {
public:
    Label();

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    Font font() const { return style_.font; }
    void SetFont(Font font) { Restyle(style_.font, font); }
    int FontSize() const { return style_.size; }
    void SetFontSize(int size) { Restyle(style_.size, size); }
    bool Bold() const { return style_.bold; }
    void SetBold(bool bold) { Restyle(style_.bold, bold); }
    bool Italic() const { return style_.italic; }
    void SetItalic(bool italic) { Restyle(style_.italic, italic); }
    bool RichText() const { return style_.richText; }
    void SetRichText(bool rich) { Restyle(style_.richText, rich); }

    TextAnchor Alignment() const { return box_.anchor; }
    void SetAlignment(TextAnchor anchor) { Rearrange(box_.anchor, anchor); }
    float LineSpacing() const { return box_.lineSpacing; }
    void SetLineSpacing(float spacing) { Rearrange(box_.lineSpacing, spacing); }
    // A label without any width never wraps.
    bool Wrap() const { return box_.wrap; }
    void SetWrap(bool wrap) { Rearrange(box_.wrap, wrap); }
    // Whether lines that stick out below are dropped.
    bool Truncate() const { return box_.truncate; }
    void SetTruncate(bool truncate) { Rearrange(box_.truncate, truncate); }

    // Shrinks the text, down to the least size, until it has room in the rectangle.
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool fit) { Rearrange(bestFit_, fit); }
    int MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(int size) { Rearrange(minFontSize_, size); }

    // All of these answer at once, also on a label that is not active.

    // Without wrapping.
    float PreferredWidth();
    // At the present width.
    float PreferredHeight();
    // Whether the text sticks out of the rectangle, or has lost lines.
    bool Overflows() { return Arranged().Overflows(); }
    // Lines, characters and carets, in the node's space.
    const TextLayout& Arranged();

    void FetchContent() const override;

    float LayoutWidth() override { return PreferredWidth(); }
    float LayoutHeight(float width) override;

protected:
    // What is set in place of the text, for subclasses with mark-up of their own.
    virtual std::string ShownText() { return text_; }
    // Has ShownText asked again.
    void SetTextDirty();

    void PopulateMesh(GraphicMesh& mesh) override;

private:
    template <class T>
    void Restyle(T& member, T value) {
        if (Change(member, value)) {
            SetTextDirty();
        }
    }

    template <class T>
    void Rearrange(T& member, T value) {
        if (Change(member, value)) {
            SetArrangementDirty();
        }
    }

    void SetArrangementDirty();
    TextLayout& Shaped();
    float FittingScale(const TextBox& box);

    std::string text_;
    TextStyle style_;
    TextBox box_{.anchor = TextAnchor::MiddleLeft};
    bool bestFit_ = false;
    int minFontSize_ = 10;

    TextLayout layout_;
    bool shaped_ = false;
    bool arranged_ = false;
};

}  // namespace r47
