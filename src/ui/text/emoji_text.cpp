/*
 * Draws text with emoji pictures and tappable links. ShownText first turns link mark-up into
 * coloured text and notes each link's vertices; PopulateMesh then lets Label lay that text out,
 * copies the quads while swapping tags for squares, and measures and underlines the links.
 * OnPointerClick tests the boxes measured there. All of it rests on a character owning four
 * vertices, so vertex 4 * k begins character k of the laid text. The emoji table and sheet texture
 * are loaded once and shared, and the picker lists the same table.
 */
#include "ui/text/emoji_text.h"

#include "base/pattern.h"
#include "catalog/ac_ui.h"
#include "engine/assets/text_asset.h"
#include "engine/canvas/canvas.h"
#include "engine/render/texture.h"

namespace r47 {

R47_RECORD(EmojiText::EmojiInfo, Fields(x, y, size, len));
R47_COMPONENT(EmojiText, Label);
R47_COMPONENT(EmojiPanel, Component, Fields(listView), Methods(Show, ToggleActive));
R47_COMPONENT(EmojiItem, BaseListViewItem, Fields(emojiText), Methods(Pick));

namespace {

// Group 1 is the content and group 2 the shown text. The lazy groups keep two links in one text
// from merging into one, and singleLine lets a link run across line breaks.
const Pattern HrefPattern("\\{a href=(.*?)\\}(.*?)\\{/a\\}", {.singleLine = true});
const Pattern TagPattern("\\[[a-z0-9A-Z]+\\]");

constexpr std::string_view LinkColor = "<color=#33ff33>";
constexpr Color UnderlineColor{0, 1, 0, 1};

struct EmojiSheet {
    std::optional<EmojiText::Table> table;
    Ref<Texture> texture;
};

EmojiSheet& Sheet() { return AppState<EmojiSheet>(); }

}  // namespace

EmojiText::Table EmojiText::ReadEmojiTable(std::string_view text) {
    Table table;
    const List<std::string> lines = Split(text, '\n');
    for (int i = 1; i < lines.Count(); ++i) {
        if (Trim(lines[i]).empty()) {
            continue;
        }
        const List<std::string> columns = Split(lines[i], '\t');
        table.Set(columns[1], {.x = ParseFloat(columns[3]),
                               .y = ParseFloat(columns[4]),
                               .size = ParseFloat(Trim(columns[5]))});
    }
    return table;
}

const EmojiText::Table& EmojiText::EmojiIndex() {
    EmojiSheet& sheet = Sheet();
    if (!sheet.table) {
        // The chat manager reads the same rows for its picker.
        sheet.table = ReadEmojiTable(AC_UI::GetAssetFromUI<TextAsset>("emojiData")->Text());
    }
    return *sheet.table;
}

EmojiText::VoidOnHrefClick& EmojiText::LinkRunner() {
    // A type of its own keeps this action apart from other app state of the same Action type.
    struct Runner : Object {
        VoidOnHrefClick action;
    };
    return AppState<Runner>().action;
}

// The text must be a raycast target for taps on its links to reach OnPointerClick.
EmojiText::EmojiText() { raycastTarget = true; }

Ref<Texture> EmojiText::MainTexture() const {
    EmojiSheet& sheet = Sheet();
    if (!sheet.texture) {
        sheet.texture = AC_UI::GetAssetFromUI<Texture>("EmojiAtlas");
    }
    return sheet.texture;
}

void EmojiText::SetLinks(bool links) {
    if (links_ != links) {
        links_ = links;
        // The output text and the link list are only rebuilt along with the shown text, so a
        // change of the switch has to mark it dirty.
        SetTextDirty();
    }
}

std::string EmojiText::ShownText() {
    // The result is kept because PlaceEmoji searches it for tags, and the matches' positions must
    // agree with the characters that were laid out.
    m_OutputText = GetOutputText(Text());
    return m_OutputText;
}

std::string EmojiText::GetOutputText(std::string_view outputText) {
    // Cleared before the early return, so that a text whose links were switched off keeps no
    // tappable ones.
    m_HrefInfos.Clear();
    if (!links_) {
        return std::string(outputText);
    }
    std::string builder;
    int length = 0;
    int read = 0;
    for (const PatternMatch& match : HrefPattern.Matches(outputText)) {
        const std::string before = Substring(outputText, read, match.index - read);
        builder += before;
        length += Length(before);
        builder += LinkColor;
        length += Length(LinkColor);
        const std::string& shown = match.groups[2];
        // length counts the output so far, colour tags included, as their characters own vertices
        // too. For "ab{a href=X}cd{/a}" it is 2 + 15 = 17 here, so the link runs from vertex 68 to
        // 75, its last one.
        m_HrefInfos.Add({.startIndex = length * 4,
                         .endIndex = (length + Length(shown)) * 4 - 1,
                         .content = match.groups[1]});
        builder += shown;
        builder += "</color>";
        length += Length(shown) + Length("</color>");
        read = match.index + match.length;
    }
    builder += Substring(outputText, read);
    return builder;
}

void EmojiText::HrefInfosIndexAdjust(int imgIndex, int tagLength) {
    // The tag's characters became one picture: the links after it move back by the rest.
    const int removed = 4 * (tagLength - 1);
    // Both ends move by the same amount, so a link keeps its length. A tag of 7 characters has 28
    // vertices, of which the picture keeps 4, so removed is 24.
    for (HrefInfo& href : m_HrefInfos) {
        if (href.startIndex > imgIndex) {
            href.startIndex -= removed;
            href.endIndex -= removed;
        }
    }
}

void EmojiText::PopulateMesh(GraphicMesh& mesh) {
    // The layout goes into a mesh of its own, as PlaceEmoji emits fewer quads than it reads. The
    // link boxes come last because they need the final positions and indexes.
    GraphicMesh laid;
    Label::PopulateMesh(laid);
    PlaceEmoji(laid, mesh);
    AddLinkBoxes(mesh);
}

void EmojiText::PlaceEmoji(const GraphicMesh& laid, GraphicMesh& mesh) {
    const TextLayout& layout = Arranged();
    const int count = layout.Lines().Last().end;
    // Where each tag of the table starts, by character.
    Dict<int, EmojiInfo> emoji;
    if (RichText()) {
        const Table& table = EmojiIndex();
        for (const PatternMatch& match : TagPattern.Matches(m_OutputText)) {
            if (const EmojiInfo* info = table.Find(match.groups[0])) {
                EmojiInfo placed = *info;
                placed.len = match.length;
                emoji.Set(match.index, placed);
            }
        }
    }
    const List<GraphicVertex>& v = laid.vertices;
    // Copies a character's quad, moved left by shift. The corners run top left, top right, bottom
    // right, bottom left.
    const auto quadAt = [&](int character, float shift) {
        std::array<GraphicVertex, 4> quad{};
        for (int corner = 0; corner < 4; ++corner) {
            quad[corner] = v[4 * character + corner];
            quad[corner].position.x -= shift;
        }
        return quad;
    };

    // shift is how far the glyphs of the current line move left to close the gaps behind pictures;
    // nextShift gathers the same for the next line when a tag wraps.
    float shift = 0;
    float nextShift = 0;
    int line = 0;
    for (int k = 0; k < count;) {
        if (layout.LineOf(k) != line) {
            line = layout.LineOf(k);
            shift = nextShift;
            nextShift = 0;
        }
        const EmojiInfo* info = emoji.Find(k);
        // A tag that runs past the last laid character is drawn as plain characters.
        if (!info || k + info->len > count) {
            mesh.AddQuad(quadAt(k, shift));
            ++k;
            continue;
        }
        HrefInfosIndexAdjust(4 * k, info->len);
        // A square as high as the opening bracket, at its left edge.
        std::array<GraphicVertex, 4> square = quadAt(k, shift);
        const float side = square[0].position.y - square[3].position.y;
        square[1].position.x = square[2].position.x = square[0].position.x + side;

        // How much of the tag stood on this line, and how much on the next.
        float newShift = shift;
        int last = 0;
        for (int j = info->len - 1; j >= 1; --j) {
            if (layout.LineOf(k + j) == line) {
                // The text after the tag closes up to the picture. With a bracket at x 10, a side
                // of 20 and the tag's last glyph ending at 80, the shift becomes 80 - 30 = 50, and
                // a glyph laid at 80 is drawn at 30.
                newShift = shift + (v[4 * (k + j) + 1].position.x - shift - square[1].position.x);
                last = j;
                break;
            }
        }
        if (last < info->len - 1 && k + info->len < count) {
            // What follows the wrapped rest of the tag moves to where that rest began: if the rest
            // starts at 0 and the next character at 35, the next line shifts by 35. The check
            // above keeps the index within the laid characters.
            nextShift = v[4 * (k + info->len)].position.x - v[4 * (k + last + 1)].position.x;
        }

        // Trims 1/64 of the square on every side, so that sampling at the edge stays off the
        // neighbouring pictures. A size of 0.125 leaves about 0.1211.
        const float inset = info->size * 0.03125F * 0.5F;
        const Rect atlas{info->x + inset, info->y + inset, info->size - 2 * inset,
                         info->size - 2 * inset};
        const Vector2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int corner = 0; corner < 4; ++corner) {
            square[corner].uv = square[corner].effectUv =
                atlas.Min() + atlas.Size() * corners[corner];
            square[corner].paint = Paint::Texture;
            // Emoji keep their own colours; only the text's fading reaches them.
            square[corner].color = Color{1, 1, 1, color().a};
        }
        mesh.AddQuad(square);
        k += info->len;
        shift = newShift;
    }
    // Further glyphs of characters, such as marks, follow all the characters.
    for (int i = 4 * count; i + 3 < v.Count(); i += 4) {
        mesh.AddQuad({v[i], v[i + 1], v[i + 2], v[i + 3]});
    }
}

void EmojiText::AddLinkBoxes(GraphicMesh& mesh) {
    // Counted before any underline is added, so underline vertices never enter a box.
    const int vertices = mesh.vertices.Count();
    for (HrefInfo& href : m_HrefInfos) {
        href.boxes.Clear();
        // A link whose text did not make it into the mesh gets no box, and so can't be tapped.
        if (href.startIndex >= vertices) {
            continue;
        }
        Vector2 min = mesh.vertices[href.startIndex].position;
        Vector2 max = min;
        for (int i = href.startIndex; i < href.endIndex && i < vertices; ++i) {
            const Vector2 position = mesh.vertices[i].position;
            // A character that starts left of the one before it begins another line, also when
            // the link began at the start of a line.
            if (i % 4 == 0 && i > href.startIndex && position.x < mesh.vertices[i - 4].position.x) {
                href.boxes.Add(Rect::FromCorners(min, max));
                min = max = position;
            } else {
                min = glm::min(min, position);
                max = glm::max(max, position);
            }
        }
        href.boxes.Add(Rect::FromCorners(min, max));
    }
    for (const HrefInfo& href : m_HrefInfos) {
        for (const Rect& box : href.boxes) {
            // The line starts 6 left of the box and 5 below its bottom edge, and ends 4 past its
            // right edge, as -6 + 10 = 4.
            const Vector2 start{box.x - 6, box.y - 5};
            AddUnderlineQuad(mesh, start, start + Vector2{box.width + 10, 0});
        }
    }
}

void EmojiText::AddUnderlineQuad(GraphicMesh& mesh, Vector2 start, Vector2 end) const {
    const float thickness = static_cast<float>(FontSize()) * 0.1F;
    // The thickness is a tenth of the font size, 2.4 at size 24, and the line fades along with the
    // text.
    mesh.AddRect(Rect::FromCorners(start, end + Vector2{0, thickness}),
                 UnderlineColor.WithAlpha(color().a));
}

void EmojiText::OnPointerClick(const PointerEvent& event) {
    const std::optional<Vector2> point = Canvases::ScreenToLocal(node(), event.position);
    if (!point) {
        return;
    }
    for (const HrefInfo& href : m_HrefInfos) {
        for (const Rect& box : href.boxes) {
            if (box.Contains(*point)) {
                // The text's own handler runs before the shared one. Returning afterwards means a
                // tap runs one link at most, even where boxes overlap.
                onHrefClick(href.content);
                if (const VoidOnHrefClick& run = LinkRunner()) {
                    run(href.content);
                }
                return;
            }
        }
    }
}

// EmojiPanel

void EmojiPanel::Show() { listView->UpdateList(EmojiText::EmojiIndex().Keys()); }

void EmojiPanel::ToggleActive() { SetActive(!node()->ActiveSelf()); }

void EmojiItem::Pick() {
    // The panel is found through the item's parents; an item outside a panel does nothing when
    // picked.
    if (const Handle<EmojiPanel> panel = node()->GetComponentInParent<EmojiPanel>()) {
        panel->onPick.Invoke(Tag());
    }
}

void EmojiItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    SetActive(true);
    // The tag is set as ordinary text, which the emoji text draws as its picture and Tag() later
    // reads back.
    emojiText->SetText(data.As<std::string>());
}

}  // namespace r47
