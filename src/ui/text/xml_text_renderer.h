// Lays out a document of text and picture nodes as a column under a new root: the long help texts.
//
//     <xml>
//       <node type="text" textValue="..." color="1,1,1,1" fontSize="20" marginTop="10"/>
//       <node type="img" src="help_map" width="400" height="200"/>
//     </xml>
#pragma once

#include "base/strings.h"
#include "engine/scene/node.h"

namespace r47 {

class XmlTextUIReanderer {
public:
    // Keeps a line from breaking at a blank.
    static constexpr std::string_view no_breaking_space = NoBreakSpace;

    // The new root, which the caller destroys before it renders again. A node that lacks a value
    // it needs throws, and leaves nothing behind.
    static Handle<Node> Render(std::string_view xml, const Handle<Node>& rectTransform,
                               float viewWidth);

    Handle<Node> RenderText(std::string_view xml, const Handle<Node>& parent, float viewWidth);
    static std::string SpaceChange(std::string_view xml);
    // Four numbers from 0 to 1, separated by commas or blanks; a grey when they are not.
    static Color String2Color(std::string_view text);
    // Puts a text into an attribute value between apostrophes, as it stands.
    static std::string EscapeAttribute(std::string_view text);
};

}  // namespace r47
