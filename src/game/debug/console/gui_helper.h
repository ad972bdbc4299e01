// Places and prints the console's controls, in fractions of the screen: x and widths of its width,
// y and heights of its height. They draw in the pass of the console's host that is running.
#pragma once

#include "engine/widgets/immediate_gui.h"

namespace r47::GUIHelper {

// The pass running now; throws outside one.
ImmediateGui& Gui();
Vector2 ScreenSize();

GuiRect RatioRect(float x, float y, float widget, float heiht);
// The cell of `index` in a grid of `countPerRow` cells a row, 5 pixels apart.
GuiRect LayoutIndexRect(int index, int countPerRow, float itemRWidget, float itemRHeight,
                        float startRX, float startRY);
// White over a black copy 1.5 pixels right and down; the colour stays white.
void PrintShadowedText(std::string_view text, const GuiRect& rect, int fontSize = 16);
// The text in a black box that scrolls; the position is read and written back.
void PrintScrollText(std::string_view text, const GuiRect& rect, Vector2& scrollPosition);
bool DrawButton(const GuiRect& rect, std::string_view label, int fontSize, Color color);

// For the host: the pass that the helpers draw in.
void SetCurrent(ImmediateGui* gui);

// Puts a host's node over the windows: filling the interface's canvas, on a canvas of its own at
// `sortingOrder`. False, changing nothing, while the window stack has made no canvas yet.
bool PlaceOverTheWindows(Node& node, int sortingOrder);

}  // namespace r47::GUIHelper
