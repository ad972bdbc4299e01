// Finds things on the screen the way a person would describe them.
//
// A selector is a chain of steps joined by '/', each looked for at any depth below the one before:
//
//     nameInput                  a node of that name (a field's name, a template's, a part's)
//     "Confirm"                  a label with exactly that text, mark-up aside
//     ~"too long"                a label whose text contains that
//     BackPackWindow/cell[2]     the third of them, in tree order
#pragma once

#include "engine/scene/node.h"

namespace r47 {

// Only what is visible: active, not scaled away or faded out.
List<Handle<Node>> Select(std::string_view selector);

bool IsVisible(const Handle<Node>& node);

// The middle of a widget, or where the main camera sees a node of the world.
Vector2 ScreenPointOf(const Handle<Node>& node);

// What the node's own label shows, without mark-up; nothing when it has no label.
std::optional<std::string> ShownTextOf(const Handle<Node>& node);

// The visible nodes of all scenes, a line each, with their texts and places.
std::string DescribeScreen();

// Splits at `separator` wherever it stands outside double quotes, and drops empty pieces.
List<std::string> SplitOutsideQuotes(std::string_view text, char separator);
std::string Unquote(std::string_view text);

}  // namespace r47
