/*
 * Parses an XML string and builds one child node for each text or picture element, stacked by a
 * vertical layout under a fresh root. RenderText creates and sizes the root first, then parses,
 * then has LoopNodes pass each element to RenderTextNode or RenderImageNode. Text goes through
 * LineText on its way into the label, and its colour through String2Color. The renderer has no
 * fields, so nothing is carried from one call to the next, and the caller owns the root it gets
 * back.
 */
#include "ui/text/xml_text_renderer.h"

#include <pugixml.hpp>

#include "app/language_handler.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/text/line_breaks.h"
#include "engine/widgets/linear_layout.h"

namespace r47 {
namespace {

// What String2Color returns for a colour it can't read. Channels run from 0 to 1, so 193 / 255 is
// about 0.76.
constexpr Color FallbackGrey{193 / 255.0F, 195 / 255.0F, 195 / 255.0F, 1};

// Next takes the character it returns off the front of `text`, which is what ends the loop. Stops
// at the first ideograph; an empty text has none.
bool HasIdeographs(std::string_view text) {
    while (!text.empty()) {
        if (IsIdeographic(Utf8::Next(text))) {
            return true;
        }
    }
    return false;
}

// Chinese and Japanese break between any two characters, and there a blank is kept from ending a
// line. A text of words written with blanks between them breaks at those blanks, where no-break
// spaces would leave it only the breaks inside its words.
std::string LineText(std::string_view text) {
    return HasIdeographs(text) ? XmlTextUIReanderer::SpaceChange(text) : std::string(text);
}

// Tells a missing attribute from one whose value is 0, since the exception is thrown before
// anything is parsed. RenderText catches it on the way out to remove the root.
int RequiredInt(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        throw FormatError(Format("the node lacks {0}", name));
    }
    return ParseInt(attribute.value());
}

void RenderTextNode(const pugi::xml_node& xml, const Handle<Node>& root, int index, float width) {
    const Handle<Node> node = Node::Create(Format("node{0}", index), root);
    const Handle<Label> label = node->AddComponent<Label>();
    label->SetText(LineText(xml.attribute("textValue").value()));
    const pugi::xml_attribute color = xml.attribute("color");
    label->SetColor(color ? XmlTextUIReanderer::String2Color(color.value()) : Color{0, 0, 0, 0});
    if (const pugi::xml_attribute size = xml.attribute("fontSize")) {
        label->SetFontSize(ParseInt(size.value()));
    }
    // Read only to be checked: the label's height follows from its text.
    RequiredInt(xml, "marginTop");
    label->SetLineSpacing(1.2F);
    label->SetAlignment(TextAnchor::UpperLeft);
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetSize({width, 0});
    node->AddComponent<LanguageHandler>();
}

// All three attributes are read before the node is created, so a picture that lacks one throws
// without having added anything to the root.
void RenderImageNode(const pugi::xml_node& xml, const Handle<Node>& root, int index) {
    const int width = RequiredInt(xml, "width");
    const int height = RequiredInt(xml, "height");
    const pugi::xml_attribute src = xml.attribute("src");
    if (!src) {
        throw FormatError("the picture lacks src");
    }
    const Handle<Node> node = Node::Create(Format("node_img_{0}", index), root);
    node->AddComponent<Image>()->SetSprite(AC_UI::GetAssetFromUI<Sprite>(src.value()));
    node->SetSize({static_cast<float>(width), static_cast<float>(height)});
}

void LoopNodes(const pugi::xml_node& xml, const Handle<Node>& root, float width, bool countIndex) {
    int index = 0;
    for (const pugi::xml_node child : xml.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view type = child.attribute("type").value();
        // RenderText passes false for `countIndex`, so its nodes are all numbered 0 and their
        // names repeat: tell them apart by order, not by name. When counting, an element of
        // another type still uses up a number: text, other, img gives node0 and node_img_2.
        const int shown = countIndex ? index++ : 0;
        if (type == "text") {
            RenderTextNode(child, root, shown, width);
        } else if (type == "img") {
            RenderImageNode(child, root, shown);
        }
    }
}

}  // namespace

Handle<Node> XmlTextUIReanderer::Render(std::string_view xml, const Handle<Node>& rectTransform,
                                        float viewWidth) {
    XmlTextUIReanderer renderer;
    return renderer.RenderText(xml, rectTransform, viewWidth);
}

Handle<Node> XmlTextUIReanderer::RenderText(std::string_view xml, const Handle<Node>& parent,
                                            float viewWidth) {
    const Handle<Node> root = Node::Create("root", parent);
    const Handle<VerticalLayout> column = root->AddComponent<VerticalLayout>();
    column->SetGap(14);
    column->SetPadding({.top = 20});
    column->SetAlign(Align::Start);
    root->SetAnchors({0, 1}, {0, 1});
    root->SetPivot({0, 1});
    root->SetSize({viewWidth, 0});

    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    // The text as given is tried first, so a document that parses keeps its apostrophes. The
    // replacement works on a copy, and load_buffer copies what it is given, so `mended` need not
    // outlive this block.
    if (!parsed) {
        // Apostrophes of English inside attributes that apostrophes delimit.
        const std::string mended = Replace(Replace(xml, "'s", "`s"), "'t", "`t");
        parsed = document.load_buffer(mended.data(), mended.size());
        if (!parsed) {
            Log::Error("{0} (at {1})", parsed.description(), parsed.offset);
            // Text that can't be parsed is logged rather than thrown, and the caller still gets a
            // root, with an empty column.
            document.load_string("<xml></xml>");
        }
    }
    try {
        LoopNodes(document.child("xml"), root, viewWidth, false);
    } catch (...) {
        // A broken document leaves no half-made layout behind.
        DestroyImmediate(root);
        throw;
    }
    if (parent) {
        root->SetLocalScale(parent->LocalScale());
    }
    return root;
}

std::string XmlTextUIReanderer::SpaceChange(std::string_view xml) {
    // Replaces the plain blank alone; tabs and line feeds stay as they are.
    return Replace(xml, " ", no_breaking_space);
}

Color XmlTextUIReanderer::String2Color(std::string_view text) {
    // Commas are tried first and blanks only when those give fewer than four parts. "1, 0.5, 0, 1"
    // splits at the commas and Trim drops the blanks; "1 0.5 0 1" is one part at first and four at
    // the second try. Parts after the fourth are ignored.
    List<std::string> parts = Split(text, ",");
    if (parts.Count() < 4) {
        parts = Split(text, " ");
    }
    std::optional<float> channels[4];
    for (int i = 0; i < 4 && i < parts.Count(); ++i) {
        channels[i] = TryParseFloat(Trim(parts[i]));
    }
    if (parts.Count() < 4 || !channels[0] || !channels[1] || !channels[2] || !channels[3]) {
        Log::Error("这个问好的颜色配置错误了！");
        return FallbackGrey;
    }
    return {*channels[0], *channels[1], *channels[2], *channels[3]};
}

std::string XmlTextUIReanderer::EscapeAttribute(std::string_view text) {
    std::string escaped;
    // One pass over the input, so the ampersand of an entity just written is not escaped again, as
    // it would be with one replacement after another. Bytes of multi-byte UTF-8 characters match
    // no case and are copied unchanged.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace r47
